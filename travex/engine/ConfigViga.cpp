/*
 * Reads and checks the settings of the beam program, writes back the option flags and turns some
 * settings into window text. The option reader is lenient and keeps defaults for what it cannot
 * read, whereas the readers of materials and parameters refuse the whole file. Those two fill a
 * copy, check it, derive further values and assign it to the caller's structure at the end, so a
 * refusal leaves the previous settings intact. The captions and bar areas depend on materials that
 * have already been loaded.
 */
#include "travex/engine/ConfigViga.h"

#include <cmath>
#include <system_error>

#include "shared/bartable.h"
#include "shared/numbers.h"
#include "shared/textio.h"

namespace vz::travex {

namespace fs = std::filesystem;

namespace {

std::string caminhoTexto(const fs::path& p) { return p.string(); }

// Marked as `ausente`, which lets a caller tell a missing file from one with bad content.
ResultadoSimples naoEncontrado(const fs::path& p) {
  return ResultadoSimples::ausente("Arquivo " + caminhoTexto(p) + " não encontrado");
}

ResultadoSimples invalido(const fs::path& p, const std::string& oque) {
  return falhou("Arquivo " + caminhoTexto(p) + " " + oque);
}

// The error_code form reports a failed query as false instead of throwing. A directory of that
// name also counts as missing.
bool existe(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

// ---------------------------------------------------------------------------
OpcoesCalculo OpcoesCalculo::padrao() {
  OpcoesCalculo o;
  // The array starts zeroed, so setting 7 to 12 leaves 1 to 6 unticked.
  for (int i = 7; i <= 12; ++i) o.calpar[std::size_t(i)] = 1;
  return o;
}

LeituraOpcoes lerOpcoesCalculo(const fs::path& arquivo) {
  LeituraOpcoes l;
  // The options already hold the defaults at this point, so a failed write costs nothing but the
  // file: the caller still gets usable flags, with the reason in `aviso`.
  if (!existe(arquivo)) {
    auto g = gravarOpcoesCalculo(arquivo, l.opcoes);
    l.criado = g.ok();
    if (!g) l.aviso = g.erro();
    return l;
  }
  auto r = TextReader::open(arquivo);
  if (!r) {
    l.aviso = "Não foi possível ler o arquivo " + arquivo.string() + ": opções de cálculo padrão.";
    return l;
  }
  for (int i = 1; i <= 12; ++i) {
    // Read into a local so that a failed read does not disturb the default. A bad value at flag 4
    // keeps flags 1 to 3 from the file and 4 to 12 at their defaults.
    int32_t v = 0;
    if (!r->readInt(v)) {
      l.aviso = cformat("Arquivo %s incompleto ou com valor inválido na linha %d: as opções de cálculo a partir "
                        "dela ficam com o padrão.",
                        arquivo.string().c_str(), i);
      break;
    }
    l.opcoes.calpar[std::size_t(i)] = v;
  }
  return l;
}

ResultadoSimples gravarOpcoesCalculo(const fs::path& arquivo, const OpcoesCalculo& opcoes) {
  TextWriter w;
  for (int i = 1; i <= 12; ++i) w.printf("%d\n", opcoes.calpar[std::size_t(i)]);
  std::string err;
  if (!w.commit(arquivo, &err))
    return falhou("Não foi possível gravar o arquivo " + arquivo.string() + (err.empty() ? "." : ": " + err));
  return sucesso();
}

// ---------------------------------------------------------------------------
ResultadoSimples lerMateriaisViga(const fs::path& arquivo, MateriaisViga& mat) {
  if (!existe(arquivo)) return naoEncontrado(arquivo);
  auto r = TextReader::open(arquivo);
  // A file that exists but cannot be opened is reported in the same way as a missing one.
  if (!r) return naoEncontrado(arquivo);
  MateriaisViga m = mat;
  int32_t* linhas[8] = {&m.FckViga,      &m.UnitAcoViga,   &m.AcoPrincViga,  &m.TipoPrincViga,
                        &m.AcoSecunViga, &m.TipoSecunViga, &m.CompPrincViga, &m.CompSecunViga};
  int linha = 0;
  bool ok = true;
  for (int32_t* v : linhas) {
    ++linha;
    if (!(ok = r->readInt(*v))) break;
  }
  for (int k = 0; k < 10 && ok; ++k) {
    ++linha;
    if (!(ok = r->readInt(m.BitolasPrincViga[std::size_t(k)]))) break;
    ++linha;
    ok = r->readInt(m.BitolasSecunViga[std::size_t(k)]);
  }
  if (!ok) return invalido(arquivo, cformat("incompleto ou com valor inválido na linha %d (são 28 linhas).", linha));
  if (m.FckViga <= 0) return invalido(arquivo, "com fck do concreto das vigas menor ou igual a zero.");
  if (m.AcoPrincViga <= 0) return invalido(arquivo, "com categoria do aço principal menor ou igual a zero.");
  // This unit is later used as the row of the bar table, so it must stay within the three rows.
  if (m.UnitAcoViga < 0 || m.UnitAcoViga > 2)
    return invalido(arquivo, cformat("com unidade do aço %d: deve ser 0, 1 ou 2.", m.UnitAcoViga));
  m.FckVigar = float(m.FckViga);
  // One division covers both the 1.4 factor and the change from kgf to tf: a fck of 210 gives
  // 0.15.
  m.FCKVIGA = m.FckVigar / 1400.0f;
  mat = m;
  return sucesso();
}

ResultadoSimples lerParametrosViga(const fs::path& arquivo, ParametrosViga& par) {
  if (!existe(arquivo)) return naoEncontrado(arquivo);
  auto r = TextReader::open(arquivo);
  if (!r) return naoEncontrado(arquivo);
  ParametrosViga p = par;
  int linha = 0;
  bool ok = true;
  // After the first failure both helpers do nothing, so `linha` stays at the line that failed and
  // the calls below need no checks of their own. The order of those calls is the file's layout.
  auto f = [&](float& v) {
    if (ok) ++linha, ok = r->readFloat(v);
  };
  auto i = [&](int32_t& v) {
    if (ok) ++linha, ok = r->readInt(v);
  };
  f(p.cobri_pv);
  i(p.esc_h_pv);
  i(p.esc_v_pv);
  for (int32_t* v : {&p.cotas, &p.desenha_esc, &p.estribo_conc, &p.gancho_pos, &p.corte_c_pos, &p.anco_esq_pos,
                     &p.anco_dir_pos, &p.gancho_neg, &p.corte_c_neg, &p.anco_esq_neg, &p.anco_dir_neg,
                     &p.delta_min_est, &p.estribo_direto, &p.desenha_gancho, &p.estribo_parentes, &p.estr_duplos})
    i(*v);
  f(p.hpavimento);
  i(p.rebaixoeixo);
  for (float& t : p.tt) f(t);
  f(p.bmin);
  f(p.hmultiplo);
  i(p.engaste);
  f(p.fiagregadoc);
  f(p.fivibradorc);
  if (!ok) return invalido(arquivo, cformat("incompleto ou com valor inválido na linha %d (são 32 linhas).", linha));
  // Written as a negated comparison so that a NaN is refused as well as zero and negative values.
  if (!(p.hmultiplo > 0.0f))
    return invalido(arquivo, "com múltiplo da altura das vigas (linha 29) menor ou igual a zero.");
  if (!(p.bmin > 0.0f)) return invalido(arquivo, "com largura mínima das vigas (linha 28) menor ou igual a zero.");
  p.Esch = float(p.esc_h_pv);
  p.Escv = float(p.esc_v_pv);
  p.bwminimoviga = p.bmin;
  par = p;
  return sucesso();
}

// ---------------------------------------------------------------------------
std::string textoBritaVibrador(const ParametrosViga& par) {
  // The limit belongs to the smaller size: 2.0 gives "Brita 1", 2.5 gives "Brita 2".
  const char* brita = par.fiagregadoc <= 2.0f ? "Brita 1" : "Brita 2";
  return std::string(brita) + " -- Diametro do vibrador " + commaFormat("%.1f", double(par.fivibradorc)) + " cm";
}

std::string textoInteiro(float v) { return commaFormat("%.0f", double(v)); }

std::string textoMultiplo(float v) {
  // The size limit keeps the conversion to int in range. 5.0 is shown as "5", while 2.5 goes to
  // floatToText and keeps its fraction.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e9f) return cformat("%d", int(v));
  return floatToText(v);
}

float areaBitola(int linha, int k) {
  const int e = entradaTabFerro(linha, k);
  // A negative entry marks a row or diameter outside the table and must be caught before it is
  // used as an index.
  if (e < 0) return 0.0f;
  const float a = areatabferro[e];
  return a > 0.0f ? a : 0.0f;
}

std::optional<std::string> bitolaPrincipal(const MateriaisViga& mat, int k) {
  // The range test comes first because k indexes the array in the same condition. A flag other
  // than 1 means not allowed.
  if (k < 0 || k > 9 || mat.BitolasPrincViga[std::size_t(k)] != 1) return std::nullopt;
  if (areaBitola(mat.linhaPrincipal(), k) <= 0.0f) return std::nullopt;
  // The positive area found above also proves the entry index valid, so the name can be looked up
  // without another test.
  return std::string(tabferro[entradaTabFerro(mat.linhaPrincipal(), k)]);
}

std::optional<std::string> bitolaEstribo(const MateriaisViga& mat, int k) {
  if (k < 0 || k > 9 || mat.BitolasSecunViga[std::size_t(k)] != 1) return std::nullopt;
  // Row 2, the wires, is fixed here whatever unit the main bars use.
  if (areaBitola(2, k) <= 0.0f) return std::nullopt;
  return std::string(tabferro[entradaTabFerro(2, k)]);
}

}  // namespace vz::travex
