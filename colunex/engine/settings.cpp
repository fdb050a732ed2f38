#include "colunex/engine/settings.h"

#include "shared/textio.h"

namespace vz::colunex {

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

bool recusa(MessageSink& msg, const char* texto) {
  msg.mostra(kTituloCritica, texto);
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
  for (int32_t* v : linhas) ok = ok && rd->readInt(*v);
  for (int i = 0; i < 10 && ok; ++i) ok = rd->readInt(c.BitolasPrincPilar[i]) && rd->readInt(c.BitolasSecunPilar[i]);
  if (!ok) return recusa(msg, "Arquivo de Materiais de Pilares incompleto ou com valor inválido.");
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
  bool ok = rd->readFloat(c.cobri_pp) && rd->readInt(c.esp_min_pp) && rd->readInt(c.esp_max_pp);
  float* reais[] = {&c.excent_ad,   &c.per_max_pp,     &c.rel_asy_asx,     &c.relmaxh_bw,  &c.deltabwbw,
                    &c.deltahhh,    &c.bwmultipla,     &c.hmultipla,       &c.percentualmuda,
                    &c.custo_conc,  &c.custo_forma,    &c.indice_ret,      &c.indice_te,   &c.indice_duplote,
                    &c.indice_circular, &c.indice_ele, &c.custo_ferro,     &c.bw_min,      &c.bw_max,
                    &c.h_min,       &c.h_max};
  for (float* v : reais) ok = ok && rd->readFloat(*v);
  ok = ok && rd->readInt(c.reduzcada);
  if (!ok) return recusa(msg, "Arquivo de Parâmetros de Pilares incompleto ou com valor inválido.");
  // The file's ratio of the two steel layers is not used: the design always takes 0.8.
  c.rel_asy_asx = 0.8f;
  c.custo_ferro = static_cast<float>(static_cast<double>(c.custo_ferro) / 1.2667716);
  c.custo_forma = c.custo_forma / 40.0f;
  cfg = c;
  return true;
}

bool verificaConfiguracao(const ConfiguracaoPilar& c, MessageSink& msg) {
  if (c.FckPilar <= 0) return recusa(msg, "Resistência do concreto dos Pilares deve ser maior que ZERO.");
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
