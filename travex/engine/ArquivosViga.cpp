/*
 * Builds the paths of a project's beam text files and moves beam data between memory and two of
 * them, the choice file and the saved sections. A path that cannot be built comes back empty, and
 * the readers and writers treat an empty path as refused or missing. Supports live in the record
 * as one packed float, so the choice file writer unpacks them and its reader packs them again.
 * Both must keep the same order of lines, since the file carries no labels and its length depends
 * on the span count.
 */
#include "travex/engine/ArquivosViga.h"

#include <cmath>
#include <string>
#include <system_error>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/textio.h"
#include "travex/engine/GravacaoCalculo.h"

namespace vz::travex {

namespace fs = std::filesystem;

namespace {
bool pisoValido(int piso) { return piso >= 1 && piso <= kMaxPisos; }
}  // namespace

fs::path caminhoEscolha(std::string_view obra, int piso, int32_t registro) {
  if (!isSafeProjectCode(obra) || !pisoValido(piso) || registro < 1) return {};
  // The view need not end in a zero byte, so its length goes with it to the format. Project CUR01,
  // floor 2 and record 7 give CUR012f.7.
  return obraFile(obra, cformat("%.*s%df.%d", int(obra.size()), obra.data(), piso, registro));
}

fs::path caminhoSecoes(std::string_view obra, int piso) {
  if (!isSafeProjectCode(obra) || !pisoValido(piso)) return {};
  return obraFile(obra, cformat("%.*sbwhvi%d.dim", int(obra.size()), obra.data(), piso));
}

fs::path caminhoOpcoes(std::string_view obra) {
  if (!isSafeProjectCode(obra)) return {};
  return obraFile(obra, "CalcViga.txt");
}

float empacotarApoio(double larguraCm, double posicaoCm) {
  const double s = posicaoCm < 0.0 ? -1.0 : 1.0;
  // A width of 20 cm at position -35 cm packs as -(200 + 0.035) = -200.035.
  return float(s * (10.0 * larguraCm + std::fabs(posicaoCm) / 1000.0));
}

ApoioDesempacotado desempacotarApoio(float x) {
  const double v = double(x);
  const double a = std::fabs(v);
  // The whole part is the width in tenths of a centimetre and the fraction is the position:
  // -200.035 gives 200, so 20 cm, then 200035 - 200000 = 35, signed back to -35 cm, within float
  // rounding.
  const double inteiro = std::floor(a);
  const double s = v < 0.0 ? -1.0 : 1.0;
  return {inteiro / 10.0, s * (std::fabs(1000.0 * v) - 1000.0 * inteiro)};
}

ResultadoSimples gravarArquivoEscolha(const fs::path& arquivo, const TVigaCalculo& viga,
                                      const EscalasDesenho& escalas) {
  if (arquivo.empty()) return falhou("Nome do arquivo de escolhas da viga inválido.");
  const int32_t n = viga.NumeroDeVaos;
  // The loops below index up to n + 1, so the count is checked before an array is touched.
  if (n < 0 || n > kMaxVaosViga)
    return falhou(cformat("Viga %d com %d vãos: arquivo %s não gravado.", viga.NumeroViga, n,
                          arquivo.filename().string().c_str()));
  TextWriter w;
  w.printf("%f\n", double(escalas.Esch));
  w.printf("%f\n", double(escalas.Escv));
  w.printf("%d\n", viga.Calculada);
  w.printf("%d\n", viga.CodigoAlinhamento);
  const int32_t ultimoApoio = std::max(n + 1, 1);
  for (int32_t e = 1; e <= ultimoApoio; ++e) {
    const ApoioDesempacotado a = desempacotarApoio(viga.Apoio[e]);
    w.printf("%.1lf\n", a.largura);
    w.printf("%.1lf\n", a.posicao);
  }
  // Entries 0 and n + 1, on either side of spans 1 to n, are written too. A beam of 3 spans takes
  // 4 opening lines, 8 for its supports, 15 here and 5 cambers, 32 in all.
  for (int32_t j = 0; j <= n + 1; ++j) {
    w.printf("%d\n", viga.BitolaEstriboVao[j]);
    w.printf("%d\n", viga.BitolaApoio[j]);
    w.printf("%d\n", viga.BitolaVao[j]);
  }
  for (int32_t j = 0; j <= n + 1; ++j) w.printf("%.2f\n", double(viga.Contraflecha[j]));
  return gravaArquivoDoCalculo(arquivo, w.str());
}

ResultadoSimples lerArquivoEscolha(const fs::path& arquivo, TVigaCalculo& viga, EscalasDesenho& escalas) {
  auto r = arquivo.empty() ? std::nullopt : TextReader::open(arquivo);
  if (!r) return ResultadoSimples::ausente("Arquivo " + arquivo.string() + " não encontrado");
  const int32_t n = viga.NumeroDeVaos;
  if (n < 0 || n > kMaxVaosViga)
    return falhou(cformat("Viga %d com %d vãos: arquivo %s não lido.", viga.NumeroViga, n,
                          arquivo.filename().string().c_str()));
  // Values go into copies that replace the caller's data only after the whole file has been
  // accepted, so a refusal halfway leaves both arguments as they were.
  TVigaCalculo v = viga;
  EscalasDesenho esc = escalas;
  int linha = 0;
  bool ok = true;
  // Once a value fails, ok stays false and the later readings do nothing, so linha stops at the
  // value that failed. It counts values, which equals the line number because the writer puts one
  // on each line.
  auto f = [&](float& x) {
    if (ok) ++linha, ok = r->readFloat(x);
  };
  auto d = [&](double& x) {
    if (ok) ++linha, ok = r->readDouble(x);
  };
  auto i = [&](int32_t& x) {
    if (ok) ++linha, ok = r->readInt(x);
  };
  // An index must be a whole number: a support's width ("20.0") standing
  // where an index is expected means a file written for another span count.
  auto bitola = [&](int32_t& x) {
    if (ok) ++linha, ok = r->readWholeInt(x);
    if (ok && (x < 0 || x > 9)) ok = false;
  };
  // Values are held to what a drawing and a support can be: a scale of
  // 0..100 000, a support width of 0..1000 cm and a position below 1000 cm
  // (the packed support keeps it as a fraction), so what is read is what the
  // program writes back.
  auto escala = [&](float& x) {
    f(x);
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (ok && !(x >= 0.0f && x <= 100000.0f)) ok = false;
  };
  escala(esc.Esch);
  escala(esc.Escv);
  i(v.Calculada);
  i(v.CodigoAlinhamento);
  const int32_t ultimoApoio = std::max(n + 1, 1);
  for (int32_t e = 1; e <= ultimoApoio && ok; ++e) {
    double w = 0, p = 0;
    d(w);
    if (ok && !(w >= 0.0 && w <= 1000.0)) ok = false;
    d(p);
    // The limit is strict: 1000 cm would pack as a whole 1 and come back as 0.1 cm more width.
    if (ok && !(std::fabs(p) < 1000.0)) ok = false;
    if (ok) v.Apoio[e] = empacotarApoio(w, p);
  }
  for (int32_t j = 0; j <= n + 1 && ok; ++j) {
    bitola(v.BitolaEstriboVao[j]);
    bitola(v.BitolaApoio[j]);
    bitola(v.BitolaVao[j]);
  }
  // The cambers are not taken back, but they must be there, one a span, and
  // nothing after them: a file of a beam with more spans (an earlier model of
  // the floor) fits no better than one cut short.
  for (int32_t j = 0; j <= n + 1 && ok; ++j) {
    float contraflecha = 0.0f;
    f(contraflecha);
  }
  if (ok) {
    const std::string& dados = r->data();
    if (dados.find_first_not_of(" \t\r\n", r->position()) != std::string::npos) ++linha, ok = false;
  }
  if (!ok)
    return falhou(cformat("Arquivo %s incompleto ou com valor inválido na linha %d.", arquivo.string().c_str(), linha));
  viga = v;
  escalas = esc;
  return sucesso();
}

void SecoesGravadas::preenche(float bw, float h) {
  bwgravado.fill(bw);
  hgravado.fill(h);
}

LeituraSecoes lerSecoesGravadas(const fs::path& arquivo, SecoesGravadas& secoes) {
  LeituraSecoes l;
  auto r = arquivo.empty() ? std::nullopt : TextReader::open(arquivo);
  // A missing file is no error: existe stays false, aviso stays empty and the tables keep what the
  // caller put there.
  if (!r) return l;
  l.existe = true;
  int grupo = 0;
  auto soBrancos = [&r] {
    const std::string& d = r->data();
    return d.find_first_not_of(" \t\r\n", r->position()) == std::string::npos;
  };
  while (!soBrancos()) {
    ++grupo;
    int32_t num = 0;
    float bw = 0, h = 0;
    if (!r->readInt(num)) {
      l.aviso = cformat("Arquivo %s com valor inválido no grupo %d.", arquivo.string().c_str(), grupo);
      break;
    }
    // The closing group ends the reading at its first number, so the other two -1 lines are not
    // needed here.
    if (num <= 0) break;
    if (!r->readFloat(bw) || !r->readFloat(h)) {
      l.aviso = cformat("Arquivo %s incompleto ou com valor inválido no grupo %d.", arquivo.string().c_str(), grupo);
      break;
    }
    // The pair has been read by now even for a number beyond the table, which keeps the next group
    // aligned. A record listed twice keeps its last pair and counts twice in lidas.
    if (num < kSecoesGravadas) {
      secoes.bwgravado[std::size_t(num)] = bw;
      secoes.hgravado[std::size_t(num)] = h;
      ++l.lidas;
    }
  }
  return l;
}

ResultadoSimples gravarSecoesGravadas(const fs::path& arquivo, std::span<const TVigaCalculo> vigas) {
  if (arquivo.empty()) return falhou("Nome do arquivo de seções gravadas inválido.");
  TextWriter w;
  // Entry 0 is no record. An empty span still produces a valid file holding just the closing
  // group.
  for (std::size_t i = 1; i < vigas.size(); ++i) {
    if (!registroVigaEmUso(vigas[i])) continue;
    w.printf("%d\n", int(i));
    w.printf("%.0f\n", double(vigas[i].bwVao[1]));
    w.printf("%.0f\n", double(vigas[i].hVao[1]));
  }
  w.printf("-1\n-1\n-1\n");
  if (!w.commit(arquivo)) return falhou("Não foi possível gravar o arquivo " + arquivo.string() + ".");
  return sucesso();
}

}  // namespace vz::travex
