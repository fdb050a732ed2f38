/*
 * Makes, finds and clears openings in beam bars, and reads and writes their default heights. The
 * automatic capture and the two-click include both end in fazAberturas, which differs for them
 * only in the lines it is given: the whole drawing or the two chosen ones. Openings are stored
 * through the state's AcrescentaJanela, and removal empties an entry without moving the others.
 * The tables are used from index 1, and 0 stands for nothing found.
 */
#include "plantor/elements/PortasJanelas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shared/geometry.h"
#include "shared/numbers.h"
#include "shared/paths.h"
#include "shared/textio.h"

namespace vz::plantor {

namespace {

constexpr const char* kTituloJanelas = " Crítica da entrada de Janelas ";
constexpr double kAlcanceRetirada = 0.6;  // m, how far from a jamb a click still picks it

// The finite test turns away infinity and NaN, which a parsed number could be. Reading and saving
// share this range.
bool alturaValida(double h) { return std::isfinite(h) && h > 0 && h < 100; }

// A beam lists its bars by their index in the floor's bar table, so the index is checked before
// use, and the count is clamped to what a beam can hold.
bool barraValida(int32_t b) { return b >= 1 && b < kEntradasBarrasDaViga; }
int32_t barrasDe(const TViga& v) { return std::clamp(v.numerobarras, 0, kMaxBarrasPorViga); }

bool ehCamadaDeAbertura(const PlantorState& st, int32_t layer) {
  // The test above 0 matters when the drawing has no such layer: with a layer number of 0, lines
  // on layer 0 would otherwise match it.
  return layer > 0 && (layer == st.NumeroLayerJanela || layer == st.NumeroLayerPorta);
}

// The crossings of a line with a bar's two faces (segment tests); false
// unless both lie on both segments.
bool cruzaFaces(const TBarraViga& b, const TLinhaDxf& l, double (&p)[4]) {
  // The crossing with the left face goes to p[0], p[1] and the one with the right face to p[2],
  // p[3]. The caller relies on this order to keep points 1 and 3 on one face and 2 and 4 on the
  // other.
  double d1 = 0, d2 = 0;
  int32_t erro = 999;
  vz::interseccaoRealReta1Reta2(b.xesqinicio, b.yesqinicio, b.xesqfim, b.yesqfim, l.x1, l.y1, l.x2, l.y2, p[0], p[1], d1,
                                d2, erro);
  if (erro != 0) return false;
  vz::interseccaoRealReta1Reta2(b.xdirinicio, b.ydirinicio, b.xdirfim, b.ydirfim, l.x1, l.y1, l.x2, l.y2, p[2], p[3], d1,
                                d2, erro);
  return erro == 0;
}

// Pairs of crossing lines on each bar of every beam, as the capture and the
// include make them: the first pair of a beam opens an opening, the second
// completes it. `linhas(k)` gives the lines to test in order. Stops when the
// table is full. Returns the openings made.
template <class Linhas>
int32_t fazAberturas(PlantorState& st, int32_t nLinhas, Linhas&& linha, float hJanela, float hPorta) {
  int32_t feitas = 0;
  for (int32_t v = 1; v <= std::clamp(st.NumeroDeVigas, 0, kEntradasVigas - 1); ++v) {
    const TViga& viga = st.Vigas[v];
    bool pendente = false;
    TPortaJanela nova;
    for (int32_t k = 1; k <= barrasDe(viga); ++k) {
      if (!barraValida(viga.barras[k])) continue;
      const TBarraViga& b = st.BarrasDaViga[viga.barras[k]];
      for (int32_t i = 1; i <= nLinhas; ++i) {
        const TLinhaDxf& l = linha(i);
        if (!ehCamadaDeAbertura(st, l.layer)) continue;
        double p[4];
        if (!cruzaFaces(b, l, p)) continue;
        if (!pendente) {
          // Starts from a blank record, so nothing of the previous opening is carried into this
          // one.
          nova = TPortaJanela{};
          nova.xp1 = p[0], nova.yp1 = p[1], nova.xp2 = p[2], nova.yp2 = p[3];
          pendente = true;
          continue;
        }
        nova.xp3 = p[0], nova.yp3 = p[1], nova.xp4 = p[2], nova.yp4 = p[3];
        nova.alturaabertura = l.layer == st.NumeroLayerPorta ? hPorta : hJanela;
        nova.marca = 999;
        nova.viga = v;
        nova.barra = k;
        pendente = false;
        // A result of 0 means the opening was not stored. The work stops there, and the count
        // returned covers only the stored ones.
        if (st.AcrescentaJanela(nova) == 0) return feitas;  // the table's message is shown
        ++feitas;
      }
    }
  }
  return feitas;
}

}  // namespace

std::filesystem::path CaminhoPortaJanela(const std::string& obra) { return vz::obraFile(obra, "PortaJanela.par"); }

AlturasPortaJanela LePortaJanela(const std::filesystem::path& caminho) {
  AlturasPortaJanela a;
  auto r = vz::TextReader::open(caminho);
  if (!r) return a;
  // Read into locals so that the file counts as a whole: a good window height followed by a bad
  // door height still gives both defaults.
  float janela = 0, porta = 0;
  if (r->readFloat(janela) && r->readFloat(porta) && alturaValida(janela) && alturaValida(porta)) {
    a.PadHjanela = janela;
    a.PadHporta = porta;
  }
  return a;
}

bool SalvaPortaJanela(const PlantorState& st, const std::filesystem::path& caminho, std::string_view Edit37,
                      std::string_view Edit38, AlturasPortaJanela* lidas) {
  const auto janela = vz::parseUserNumber(Edit37), porta = vz::parseUserNumber(Edit38);
  if (!janela || !alturaValida(*janela)) {
    st.Avisa(kTituloCritica, " Altura das Janelas inválida (m, acima de 0 e abaixo de 100): nada foi gravado.");
    return false;
  }
  if (!porta || !alturaValida(*porta)) {
    st.Avisa(kTituloCritica, " Altura das Portas inválida (m, acima de 0 e abaixo de 100): nada foi gravado.");
    return false;
  }
  AlturasPortaJanela a{float(*janela), float(*porta)};
  std::string erro;
  // Windows first, then doors, the order in which LePortaJanela reads them.
  if (!vz::writeFileAtomic(caminho, vz::cformat("%f\n%f\n", double(a.PadHjanela), double(a.PadHporta)), &erro)) {
    st.Avisa(kTituloCritica, " Não foi possível gravar " + caminho.filename().string() + ": " + erro);
    return false;
  }
  // Filled only after the write succeeds, so the caller's heights never differ from the file
  // because of a failed save.
  if (lidas) *lidas = a;
  return true;
}

bool PodeAbrirPortasJanelas(const PlantorState& st) {
  if (st.LeuDxf == 0) return false;
  const char* recusa = nullptr;
  // The first condition that fails gives the only message, so the order of the tests is the order
  // in which the user is led through the missing steps.
  if (st.PisoAtivo == st.Cabecalho.NumeroDePisos) recusa = " No Piso Fundação não tem Portas ou Janelas";
  else if (st.desenhoescalonado == 0) recusa = " Arquitetuna ainda não foi escalonada";
  else if (st.PontoBaseInformado == 0) recusa = " Ponto Base não informado";
  else if (st.NumeroDePilaresDxf <= 0) recusa = " Primeiro lance os Pilares";
  else if (st.NumeroDeVigas <= 0) recusa = " Primeiro lance as Vigas";
  if (recusa) {
    st.Avisa(kTituloCritica, recusa);
    return false;
  }
  return true;
}

int32_t CapturaPortasJanelas(PlantorState& st, float hJanela, float hPorta) {
  if (st.numerojanelas >= 1) {
    st.Avisa(kTituloJanelas, "Já há Janelas no Projeto, apague-os.");
    return 0;
  }
  st.numerojanelas = 0;
  const int32_t n = std::clamp(st.NumeroDeLinhasDXF, 0, kEntradasDXFlinha - 1);
  return fazAberturas(st, n, [&st](int32_t i) -> const TLinhaDxf& { return st.DXFlinha[i]; }, hJanela, hPorta);
}

int32_t LinhaParaJanela(const PlantorState& st, double xp, double yp) {
  int32_t achou = 0;
  double menor = std::numeric_limits<double>::infinity();
  for (int32_t i = 1; i <= std::clamp(st.NumeroDeLinhasDXF, 0, kEntradasDXFlinha - 1); ++i) {
    const TLinhaDxf& l = st.DXFlinha[i];
    double d = 0;
    // The distance is to the endless line, so a click well past a line's end can still pick it.
    // The strict comparison keeps the first of equal distances, and starting from infinity lets
    // any finite distance win.
    vz::DistReta(l.x1, l.y1, l.x2, l.y2, xp, yp, d);
    if (d < menor) menor = d, achou = i;
  }
  return achou;
}

int32_t ClicaInclusaoJanela(PlantorState& st, InclusaoJanela& inc, double xp, double yp, bool porta, float hJanela,
                            float hPorta) {
  const int32_t linha = LinhaParaJanela(st, xp, yp);
  if (linha == 0) return 0;
  // Works on a copy: the drawing's own line keeps its layer, while the copy gets the door or
  // window layer that fazAberturas looks for.
  TLinhaDxf l = st.DXFlinha[linha];
  l.layer = porta ? st.NumeroLayerPorta : st.NumeroLayerJanela;
  // The spare entries after the drawing's lines show the chosen lines; they
  // are written only while the table has room for them.
  const int32_t n = std::clamp(st.NumeroDeLinhasDXF, 0, kEntradasDXFlinha - 1);
  // With 100 lines in the drawing the chosen ones go to entries 101 and 102. The line count is not
  // raised, so searches over the drawing do not see them.
  auto sobra = [&](int32_t i, const TLinhaDxf& v) {
    if (n + i < kEntradasDXFlinha) st.DXFlinha[n + i] = v;
  };
  // `primeira` is not cleared in this function, so every later click is paired with the same first
  // line until the caller starts a new `InclusaoJanela`.
  if (inc.primeira == 0) {
    inc.primeira = linha;
    inc.linhas[0] = l;
    sobra(1, l);
    return 0;
  }
  inc.linhas[1] = l;
  sobra(2, l);
  // Without a layer for doors or windows no pair can be told apart.
  if (!ehCamadaDeAbertura(st, l.layer)) {
    st.Avisa(kTituloCritica, " O desenho não tem layer de portas ou janelas: a abertura não foi incluída.");
    return 0;
  }
  // fazAberturas asks for lines from 1, while the array starts at 0.
  return fazAberturas(st, 2, [&inc](int32_t i) -> const TLinhaDxf& { return inc.linhas[i - 1]; }, hJanela, hPorta);
}

int32_t JanelaParaRetirar(const PlantorState& st, double xp, double yp) {
  auto distSegmento = [](double ax, double ay, double bx, double by, double px, double py) {
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    // A side of no length would divide by zero, so t = 0 then measures to its single point. The
    // clamp keeps the nearest point on the side: for (0, 0) to (2, 0) and a click at (3, 0), t
    // goes from 1.5 to 1 and the distance is 1, out of reach.
    double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
  };
  int32_t achou = 0;
  double menor = kAlcanceRetirada;
  for (int32_t m = 1; m <= std::clamp(st.numerojanelas, 0, kEntradasDXFjanela - 1); ++m) {
    const TPortaJanela& j = st.DXFjanela[m];
    if (j.viga <= 0) continue;
    // Its two sides along the bar's faces: points 1-3 and 2-4.
    const double d = std::min(distSegmento(j.xp1, j.yp1, j.xp3, j.yp3, xp, yp),
                              distSegmento(j.xp2, j.yp2, j.xp4, j.yp4, xp, yp));
    // The second test lets a first candidate at exactly the reach be taken. After that only a
    // strictly nearer one replaces it, so the first of equals stays.
    if (d < menor || (achou == 0 && d <= menor)) menor = d, achou = m;
  }
  return achou;
}

bool RetiraJanela(PlantorState& st, double xp, double yp, const std::function<bool(const std::string&)>& confirma) {
  const int32_t m = JanelaParaRetirar(st, xp, yp);
  if (m == 0) return false;
  TPortaJanela& j = st.DXFjanela[m];
  const std::string pergunta = vz::cformat(" Retira a abertura %d", int(m)) + vz::cformat(" da viga %d", int(j.viga)) +
                               " (altura " + vz::commaFormat("%.2f", j.alturaabertura) + " m)?";
  // With no callback given, the answer counts as no and nothing is removed.
  if (!confirma || !confirma(pergunta)) return false;
  const int32_t marca = j.marca;
  // The entry is blanked where it stands and the count is left alone, so the other openings keep
  // their numbers. The marker is saved beforehand because the blank record would overwrite it.
  j = TPortaJanela{};
  j.marca = marca;
  st.AchouAJanela = 0;
  return true;
}

}  // namespace vz::plantor
