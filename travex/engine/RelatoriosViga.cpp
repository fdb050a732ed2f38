#include "travex/engine/RelatoriosViga.h"

#include <algorithm>
#include <cstdarg>
#include <system_error>

#include "shared/encoding.h"
#include "shared/model/arquivos.h"
#include "shared/numbers.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/textio.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/CalculoViga.h"
#include "travex/engine/GravacaoCalculo.h"

namespace vz::travex {

namespace fs = std::filesystem;

namespace {

bool pisoValido(int piso) { return piso >= 1 && piso <= kMaxPisos; }

bool existeArquivo(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

// A node of the point table that is in use on this floor.
bool noListado(const std::vector<TPontoCalculo>& pontos, int32_t i) {
  return i >= 1 && std::size_t(i) < pontos.size() && pontos[std::size_t(i)].x > 0;
}

// Decimal comma in the numbers of a line: a '.' between two digits; the
// other dots of the text ("Esq.", "tf.cm") stay.
std::string virgulaDecimal(std::string s) {
  auto digito = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 1; i + 1 < s.size(); ++i)
    if (s[i] == '.' && digito(s[i - 1]) && digito(s[i + 1])) s[i] = ',';
  return s;
}

// One report line in both forms: the file's (decimal point) and the memo's
// (decimal comma).
struct Linha {
  std::string arquivo, memo;
  bool noArquivo = true;
};

Linha linha(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
Linha linha(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Linha l;
  l.arquivo = vcformat(fmt, ap);
  va_end(ap);
  l.memo = virgulaDecimal(l.arquivo);
  return l;
}

}  // namespace

fs::path caminhoReacoesPilares(std::string_view obra, int piso) {
  if (!isSafeProjectCode(obra) || !pisoValido(piso)) return {};
  return obraFile(obra, cformat("ReacoesPilares%d.txt", piso));
}

fs::path caminhoDesenhoViga(std::string_view obra, int piso, int32_t registro) {
  if (!isSafeProjectCode(obra) || !pisoValido(piso) || registro < 1) return {};
  return obraFile(obra, cformat("%s%dD.%d", std::string(obra).c_str(), piso, registro));
}

fs::path caminhoDxfViga(std::string_view obra, int piso, int32_t registro) {
  if (!isSafeProjectCode(obra) || !pisoValido(piso) || registro < 1) return {};
  return desenhosFile(obra, cformat("Viga_%d_%d.dxf", piso, registro));
}

// ---------------------------------------------------------------------------
RelatorioReacoes ReacoesPilares(EstadoTravex& st, MessageSink& msg) {
  RelatorioReacoes r;
  const fs::path arqRelatorio = caminhoReacoesPilares(st.ObraEmUso, st.PisoAtivo);
  // The floor's files are read as the floor load reads them: a commit cut
  // short is finished first and none starts while they are read.
  LeituraDoModelo leitura(st.ObraEmUso);
  if (!leitura.ok()) {
    msg.mostra(kTituloCritica, leitura.erro() + " O relatório de reações não foi gravado.");
    return r;
  }
  // The report lists the nodes of the point file beside the node/column
  // records loaded with the floor: after a new model they would no longer
  // belong together, so nothing is reported until the floor is loaded again.
  if (!confereModeloLido(st, msg, "O relatório de reações não foi gravado.")) return r;
  // 1. The floor's nodes, read again from their file.
  auto pontos = lerPontos(caminhoPontos(st.ObraEmUso, st.PisoAtivo));
  if (!pontos) {
    msg.mostra(kTituloCritica, pontos.erro() + " O relatório de reações não foi gravado.");
    return r;
  }
  if (arqRelatorio.empty() || !st.ArquivoPilar.isOpen() || !st.ArquivoViga.isOpen()) {
    msg.mostra(kTituloCritica, "Arquivos deste piso não foram abertos: o relatório de reações não foi gravado.");
    return r;
  }
  // 2. The active beam goes back to its record.
  if (!salvaVigaAtiva(st, msg)) return r;
  st.VigaAtiva = 0;
  // 3. The node/column records as they stand on disk.
  if (!st.ArquivoPilar.flush()) {
    msg.mostra(kTituloCritica, "Não foi possível gravar o arquivo " + caminhoPilares(st.ObraEmUso, st.PisoAtivo).string() +
                                   ": o relatório de reações não foi gravado.");
    return r;
  }
  st.NR_PILAR = std::max(0, st.ArquivoPilar.count());

  std::vector<Linha> linhas;
  auto vazia = [&](const char* memo) { linhas.push_back({"", memo, true}); };
  // Beam number of a listed record; 0 when the record is not one of the
  // floor's (it is printed as it stands so the engineer sees it).
  auto numeroViga = [&](int32_t registro) -> int32_t {
    TVigaCalculo V;
    if (registro < 1 || registro > st.NumeroDeVigas || !st.ArquivoViga.get(registro, V)) return 0;
    return V.NumeroViga;
  };
  // A node whose count of beams cannot be read through.
  auto contagemValida = [&](int32_t i, const TPilarCalculo& P) {
    if (P.QtdVigasNo >= 0 && P.QtdVigasNo <= kVigasPorNo) return true;
    linhas.push_back(linha("%3d ponto com %d vigas: registro fora de 0 a %d, nao listado", i, P.QtdVigasNo,
                           kVigasPorNo));
    vazia(" ");
    return false;
  };

  // 4. Heading.
  const std::string nomePiso = st.nomePiso(st.PisoAtivo);
  const std::string obraPiso = cformat("Obra : %s  Piso : %s", st.ObraEmUso.c_str(), nomePiso.c_str());
  linhas.push_back({obraPiso, cp1252ToUtf8(obraPiso), true});
  vazia(" ");
  linhas.push_back({"", " ", false});  // the memo has two blank lines here
  linhas.push_back(linha("ponto PILAR status    Carga  Nr     Viga    Reacao   (%%)     Momento"));
  linhas.push_back(linha("                   pto soma  VG                                  "));
  vazia("  ");

  // 5. Column nodes. The file keeps its layout, one blank before "V(" on the
  // main line; the memo has two, so that its beam columns stand one under
  // the other.
  TPilarCalculo P;
  for (int32_t i = 1; i <= st.NR_PILAR; ++i) {
    if (!noListado(*pontos, i) || !st.ArquivoPilar.get(i, P)) continue;
    if (P.TipoNo > 1) continue;
    if (!contagemValida(i, P)) continue;
    ++r.nosPilar;
    const int32_t k = P.QtdVigasNo;
    Linha principal = linha("%3d P(%3d) %2d %6.0f %6.0f  %1d V(%3d)%3d , %9.2f %5.2f %12.5f ", i, P.NumeroPilar,
                            P.TipoNo, double(P.CargaNoPonto), double(P.CargaNoPiso), k, P.Viga[0],
                            numeroViga(P.Viga[0]), double(P.ReacaoViga[0]), double(P.FatorViga[0]),
                            double(P.MomentoViga[0]) / 100.0);
    principal.memo = linha("%3d P(%3d) %2d %6.0f %6.0f  %1d  V(%3d)%3d , %9.2f %5.2f %12.5f ", i, P.NumeroPilar,
                           P.TipoNo, double(P.CargaNoPonto), double(P.CargaNoPiso), k, P.Viga[0],
                           numeroViga(P.Viga[0]), double(P.ReacaoViga[0]), double(P.FatorViga[0]),
                           double(P.MomentoViga[0]) / 100.0)
                         .memo;
    linhas.push_back(principal);
    for (int32_t b = 1; b < k; ++b)
      linhas.push_back(linha("                                V(%3d)%3d , %9.2f %5.2f %12.5f ", P.Viga[b],
                             numeroViga(P.Viga[b]), double(P.ReacaoViga[b]), double(P.FatorViga[b]),
                             double(P.MomentoViga[b]) / 100.0));
    vazia(k == 2 || k == 3 ? "  " : " ");
  }

  // 6. Beam-on-beam headings.
  linhas.push_back(linha("ponto     Viga       Carga  Nr  Viga    Reacao   (%%)     Momento"));
  linhas.push_back(linha("         Suporte   pto soma  VG                                  "));
  vazia(" ");

  // 7. Nodes where a beam rests on a beam.
  for (int32_t i = 1; i <= st.NR_PILAR; ++i) {
    if (!noListado(*pontos, i) || !st.ArquivoPilar.get(i, P)) continue;
    if (P.TipoNo != 2 || P.QtdVigasNo < 2) continue;
    if (!contagemValida(i, P)) continue;
    ++r.nosViga;
    linhas.push_back(linha("%3d    V%3d    %6.0f %6.0f  %1d V%3d , %9.2f %5.2f %12.5f ", i, P.VigaApoio,
                           double(P.CargaNoPonto), double(P.CargaNoPiso), P.QtdVigasNo, P.Viga[0],
                           double(P.ReacaoViga[0]), double(P.FatorViga[0]), double(P.MomentoViga[0]) / 100.0));
    // The file's further lines print the moment with two or five decimals by
    // the node's count of beams and the line's place, as other readers of the
    // file expect it; the memo keeps five (the angle) but on the second line
    // of a four-beam node.
    static constexpr bool cincoCasas[6][5] = {{}, {}, {false, false},        {false, true, false},
                                              {false, false, false, false}, {false, false, false, true, true}};
    const int32_t k = P.QtdVigasNo;
    for (int32_t b = 1; b < k; ++b) {
      const char* duas = "                                V%3d , %9.2f %5.2f %9.2f ";
      const char* cinco = "                                V%3d , %9.2f %5.2f %12.5f ";
      const double m = double(P.MomentoViga[b]) / 100.0;
      Linha l = linha(cincoCasas[k][b] ? cinco : duas, P.Viga[b], double(P.ReacaoViga[b]), double(P.FatorViga[b]), m);
      l.memo = linha(k == 4 && b == 2 ? duas : cinco, P.Viga[b], double(P.ReacaoViga[b]), double(P.FatorViga[b]), m)
                   .memo;
      linhas.push_back(l);
    }
    vazia(" ");
  }
  // Units, which the headings do not carry: on the screen only, so that the
  // file keeps the layout other programs may read.
  linhas.push_back({"", "Cargas e reações em kgf; (%) fator de repartição.", false});
  linhas.push_back({"", "Momento em tf·cm; as três últimas casas, o ângulo em graus (10,00030 = 10 tf·cm a 30 graus).",
                    false});

  TextWriter w;
  for (const Linha& l : linhas) {
    if (l.noArquivo) w.line(l.arquivo);
    r.memo.push_back(l.memo);
  }
  // 8. The report, whole.
  std::string err;
  if (!w.commit(arqRelatorio, &err)) {
    msg.mostra(kTituloCritica, "Não foi possível gravar o arquivo " + arqRelatorio.string() + ".");
    r.memo.clear();
    return r;
  }
  r.arquivo = w.str();
  r.feito = true;
  return r;
}

// ---------------------------------------------------------------------------
std::vector<std::string> MemoriaViga(EstadoTravex& st, int32_t registro, MessageSink& msg) {
  std::vector<std::string> m;
  // 2. Heading.
  m.push_back("Vodozero  - Cálculo Estrutural ");
  m.push_back("");
  m.push_back("Relatório de Verificação de Vigas");
  m.push_back("");
  m.push_back("Obra = " + st.ObraEmUso);
  m.push_back("Piso = " + cp1252ToUtf8(st.nomePiso(st.PisoAtivo)));
  m.push_back("");
  m.push_back("");
  // 3. The active beam goes back to its record.
  if (!salvaVigaAtiva(st, msg)) return m;
  st.VigaAtiva = 0;
  if (!st.ArquivoViga.isOpen()) return m;
  // 4. Range; a record beyond the floor's reports nothing.
  const int32_t de = registro == 0 ? 1 : registro, ate = registro == 0 ? st.NumeroDeVigas : registro;
  if (registro < 0 || registro > st.NumeroDeVigas) return m;
  auto f = [](const char* fmt, auto... v) { return virgulaDecimal(cformat(fmt, v...)); };
  TVigaCalculo V;
  // One listing of the project folder for the report and drawing names of
  // every beam (many not written yet).
  ListingScope umaListagem;
  for (int32_t i = de; i <= ate; ++i) {
    // 5.
    if (!st.ArquivoViga.get(i, V) || !emUso(V)) continue;
    if (!existeArquivo(caminhoRelatorioViga(st.ObraEmUso, st.PisoAtivo, i))) {
      m.push_back(cformat("       ****** Viga V%d não Calculada ******", i));
      m.push_back("");
      continue;
    }
    m.push_back("");
    if (auto ok = verificarRegistroViga(V, i); !ok) {
      m.push_back("       ****** " + ok.erro() + " ******");
      m.push_back("");
      continue;
    }
    const int32_t n = V.NumeroDeVaos;
    m.push_back(f("Viga V(%d)%d  %d Vãos Momento Esq. %.2f Dir %.2f kgf·m", i, V.NumeroViga, n,
                  double(V.MomentoBalancoEsq), double(V.MomentoBalancoDir)));
    m.push_back("            Geometria da viga   ");
    for (int32_t v = 0; v <= n + 1; ++v) {
      if (!(V.bwVao[v] > 0.0f)) continue;
      m.push_back(f("            bw=%.0f cm  h=%.0f cm  bf=%.0f cm  hf=%.0f cm   Vão %.3f m  NuCargas %d  ",
                    double(V.bwVao[v]), double(V.hVao[v]), double(V.blinhaVao[v]), double(V.hlinhaVao[v]),
                    double(V.ComprimentoVao[v]), V.NumeroDeCargas[v]));
      // Shears and moments to the hundredth, as the beam's screen shows them.
      m.push_back(f("       RE=%.2f tf  RD=%.2f tf   MV=%.2f tf·cm   MA=%.2f tf·cm", double(V.CortanteEsq[v]),
                    double(V.CortanteDir[v]), double(V.MomentoVao[v]), double(V.MomentoApoio[v])));
    }
    m.push_back("            Carregamento do Vão   ");
    for (int32_t v = 0; v <= n + 1; ++v) {
      const int32_t c = V.NumeroDeCargas[v];
      if (c < 1) continue;
      m.push_back(cformat("     Vão %d", v));
      for (int32_t j = 1; j <= c; ++j)
        m.push_back(f("              PP=%.0f Kg  QQ=%.0f Kg/m  SS=%.3f m", double(V.CargaConcentrada[v][j]),
                      double(V.CargaDistribuida[v][j]), double(V.ComprimentoTrecho[v][j])));
    }
    m.push_back("            Pontos de Momento Nulo   ");
    for (int32_t v = 1; v <= n; ++v) {
      m.push_back(cformat("      Vão %d", v));
      m.push_back(f("          Mnulesq=%.3f m   Mnuldir=%.3f m", double(V.MomentoNulo[v][0]),
                    double(V.MomentoNulo[v][1])));
    }
    m.push_back(existeArquivo(caminhoDesenhoViga(st.ObraEmUso, st.PisoAtivo, i))
                    ? "      ***>>> Viga Detalhada <<<***"
                    : "      ***>>> Viga Não Detalhada <<<***");
    m.push_back("");
  }
  return m;
}

}  // namespace vz::travex
