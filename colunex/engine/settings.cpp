/*
 * Loads the column material and parameter files into a ConfiguracaoPilar and checks the values.
 * Both readers fill a local copy in file order, stop at the first bad value and assign the copy
 * back only at the end, so a failed load leaves the caller's settings as they were. Range checks
 * are separate, in verificaConfiguracao, which needs the materials loaded first because FYCD is
 * derived there.
 */
#include "colunex/engine/settings.h"

#include "shared/textio.h"

namespace vz::colunex {

// The class matters only for grades 40 and 50: grade 50 gives 4.2 for class 0 and 3.555 for class
// 1. An unknown grade or class gives 0, which verificaConfiguracao later refuses.
float fycdDoAco(int32_t aco, int32_t classe) {
  switch (aco) {
    case 25: return 2.174f;
    case 32: return 2.783f;
    case 40: return classe == 0 ? 3.478f : classe == 1 ? 2.994f : 0.0f;
    case 50: return classe == 0 ? 4.2f : classe == 1 ? 3.555f : 0.0f;
    case 60: return 3.996f;
    default: return 0.0f;
  }
}

namespace {

// The result is false in every case, so callers can report and fail in one return statement.
bool recusa(MessageSink& msg, const std::string& texto) {
  msg.mostra(kTituloCritica, texto);
  return false;
}

// Integer lines of the settings files (grades, classes, bar flags, spacings,
// level counts) must read whole: "12.5" is not cut to 12. `erro` receives the
// text naming the file and the line of the first one that does not.
bool inteiroDoArquivo(TextReader& rd, int32_t& v, const std::filesystem::path& path, std::string& erro) {
  // Position and text are taken before the read, so the message can point at the value that
  // failed.
  const std::size_t antes = rd.position();
  const std::string valor(rd.peekValue().substr(0, 20));
  if (rd.readWholeInt(v)) return true;
  // A missing value leaves `erro` empty, and the caller then falls back to its general
  // "incompleto" text.
  if (erro.empty() && !valor.empty())
    erro = cformat("Arquivo %s danificado: linha %d, \"%s\" não é um número inteiro.",
                   path.filename().string().c_str(), rd.lineOfValueAt(antes), valor.c_str());
  return false;
}

}  // namespace

bool lerMateriaisPilar(const std::filesystem::path& path, ConfiguracaoPilar& cfg, MessageSink& msg) {
  auto rd = TextReader::open(path);
  if (!rd) return recusa(msg, "Arquivo de Materiais de Pilares não encontrado.");
  ConfiguracaoPilar c = cfg;
  int32_t* linhas[8] = {&c.FckPilar,      &c.UnitAcoPilar,   &c.AcoPrincPilar,  &c.TipoPrincPilar,
                        &c.AcoSecunPilar, &c.TipoSecunPilar, &c.CompPrincPilar, &c.CompSecunPilar};
  bool ok = true;
  std::string erro;
  // The order of `linhas` is the order of the file; after a failure `ok &&` skips the remaining
  // reads.
  for (int32_t* v : linhas) ok = ok && inteiroDoArquivo(*rd, *v, path, erro);
  // The flags alternate in the file: main bar, then secondary bar, for each of the ten sizes.
  for (int i = 0; i < 10 && ok; ++i)
    ok = inteiroDoArquivo(*rd, c.BitolasPrincPilar[i], path, erro) &&
         inteiroDoArquivo(*rd, c.BitolasSecunPilar[i], path, erro);
  if (!ok)
    return recusa(msg, erro.empty() ? "Arquivo de Materiais de Pilares incompleto ou com valor inválido." : erro);
  // The cast comes before the division to keep the fraction: 210 gives 0.15, not 0.
  c.FCKPilar = static_cast<float>(c.FckPilar) / 1400.0f;
  c.FYD = static_cast<float>(static_cast<double>(c.AcoPrincPilar) / 11.5);
  c.FYCD = fycdDoAco(c.AcoPrincPilar, c.TipoPrincPilar);
  cfg = c;
  return true;
}

bool lerParametrosPilar(const std::filesystem::path& path, ConfiguracaoPilar& cfg, MessageSink& msg) {
  auto rd = TextReader::open(path);
  if (!rd) return recusa(msg, "Arquivo de Parâmetros de Vigas não encontrado.");
  ConfiguracaoPilar c = cfg;
  std::string erro;
  bool ok = rd->readFloat(c.cobri_pp) && inteiroDoArquivo(*rd, c.esp_min_pp, path, erro) &&
            inteiroDoArquivo(*rd, c.esp_max_pp, path, erro);
  float* reais[] = {&c.excent_ad,   &c.per_max_pp,     &c.rel_asy_asx,     &c.relmaxh_bw,  &c.deltabwbw,
                    &c.deltahhh,    &c.bwmultipla,     &c.hmultipla,       &c.percentualmuda,
                    &c.custo_conc,  &c.custo_forma,    &c.indice_ret,      &c.indice_te,   &c.indice_duplote,
                    &c.indice_circular, &c.indice_ele, &c.custo_ferro,     &c.bw_min,      &c.bw_max,
                    &c.h_min,       &c.h_max};
  for (float* v : reais) ok = ok && rd->readFloat(*v);
  ok = ok && inteiroDoArquivo(*rd, c.reduzcada, path, erro);
  if (!ok)
    return recusa(msg, erro.empty() ? "Arquivo de Parâmetros de Pilares incompleto ou com valor inválido." : erro);
  // The file's ratio of the two steel layers is not used: the design always takes 0.8.
  c.rel_asy_asx = 0.8f;
  // Both costs were just read from the file, so loading again does not scale them twice.
  c.custo_ferro = static_cast<float>(static_cast<double>(c.custo_ferro) / 1.2667716);
  c.custo_forma = c.custo_forma / 40.0f;
  cfg = c;
  return true;
}

bool verificaConfiguracao(const ConfiguracaoPilar& c, MessageSink& msg) {
  if (c.FckPilar <= 0) return recusa(msg, "Resistência do concreto dos Pilares deve ser maior que ZERO.");
  // Grade 40 with class 2, for example, is positive but has FYCD 0 and is refused here.
  if (c.AcoPrincPilar <= 0 || c.FYCD <= 0.0f)
    return recusa(msg, "Aço principal dos Pilares desconhecido (categoria ou classe).");
  if (c.esp_min_pp <= 0 || c.esp_max_pp <= 0)
    return recusa(msg, "Espaçamentos mínimo e máximo das barras devem ser maiores que ZERO.");
  if (c.bwmultipla <= 0.0f || c.hmultipla <= 0.0f)
    return recusa(msg, "Múltiplos de Bw e H devem ser maiores que ZERO.");
  if (c.cobri_pp < 0.0f) return recusa(msg, "Cobrimento dos Pilares não pode ser negativo.");
  return true;
}

}  // namespace vz::colunex
