/*
 * Turns detailed column records into drawing files and swaps a whole project's set of drawings at
 * once. GeraArquivoDesenho reads the records level by level, screens each with CriticaDesenho,
 * settles its cover with CobrimentoDoDesenho and takes the text from TextoDesenhoPilar. That
 * function feeds one ArquivoDesenho in file order: header, frame, bar callouts, section writer,
 * limits, trailer, end mark. The section writer has to run before the trailer, because it leaves
 * in EstadoDesenho the perimeter from which the form area is computed. Drawings wait under
 * temporary names until the new index is written, and only then are the old files removed and the
 * new ones renamed.
 */
#include "colunex/engine/desenho.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>

#include "colunex/engine/detalhamento.h"
#include "colunex/engine/geometry.h"
#include "shared/bartable.h"
#include "shared/checked.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/recordfile.h"

namespace vz::colunex {

namespace fs = std::filesystem;

// ---- Record writer -------------------------------------------------------------

void ArquivoDesenho::cabecalho(int32_t escala) { w_.printf("900\n%d\n", escala); }

void ArquivoDesenho::reta(PontoDes a, PontoDes b, int32_t pena) {
  w_.printf("0\n%.0f\n%.0f\n%.0f\n%.0f\n%d\n", a.x, a.y, b.x, b.y, pena);
}

void ArquivoDesenho::circulo(double x1, double y1, double x2, double y2, int32_t pena) {
  w_.printf("5\n%.0f\n%.0f\n%.0f\n%.0f\n%d\n", x1, y1, x2, y2, pena);
}

void ArquivoDesenho::texto(double x, double y, int32_t orientacao, int32_t tamanho, std::string_view t) {
  w_.printf("1\n%.0f\n%.0f\n%d\n%d\n", x, y, orientacao, tamanho);
  std::string linha(t.substr(0, 33));
  // The format holds one value a line, so a line break inside a text would shift the records after
  // it; breaks become spaces.
  for (char& c : linha)
    if (c == '\n' || c == '\r') c = ' ';
  w_.line(linha);
}

void ArquivoDesenho::tituloGanchos(double x, double y) {
  if (ganchos_) return;
  ganchos_ = true;
  texto(x, y, 0, 1, "Ganchos");
}

void ArquivoDesenho::barra(const ObjetoBarra& b) {
  // The sixteen values go out in the field order of ObjetoBarra. They carry no labels, so a reader
  // knows them by position alone and the order must not change.
  w_.printf("2\n%.0f\n%.0f\n%.0f\n%.0f\n%.0f\n%.0f\n%.0f\n%.0f\n%.0f\n%.0f\n%d\n%d\n%d\n%.0f\n%d\n%d\n", b.inicio.x,
            b.inicio.y, b.fim.x, b.fim.y, b.dim1, b.dim2, b.referencia.x, b.referencia.y, b.chamada.x, b.chamada.y,
            b.qtd, b.bitola, b.tabela, b.comprimento, b.espacamento, b.codigo);
}

void ArquivoDesenho::limites() { w_.printf("999\n%6.0f\n%6.0f\n%d\n%d\n", 950.0, 700.0, 0, 0); }

void ArquivoDesenho::trailer(const ConfiguracaoPilar& cfg, float volume, double areaForma) {
  w_.printf("901\n%d\n%d\n%d\n%d\n%d\n%f\n%f\n", kTipoDesenhoPilar, cfg.UnitAcoPilar, cfg.AcoPrincPilar,
            cfg.TipoPrincPilar, cfg.FckPilar, double(volume), areaForma);
  // The two lists are interleaved: entry i of both is written before entry i + 1, twenty lines in
  // all.
  for (int i = 0; i < 10; ++i)
    w_.printf("%d\n%d\n", cfg.BitolasPrincPilar[std::size_t(i)], cfg.BitolasSecunPilar[std::size_t(i)]);
}

void ArquivoDesenho::fim() { w_.line("-1"); }

// ---- Rectangular section -----------------------------------------------------------

namespace {

std::string cm(double v) { return cformat("%.0f", v); }

// 20 stirrup diameters, cm.
double fitDoEstribo(int32_t bitola) {
  // The factor is close to 4/pi, so the root of area times factor is the diameter: an area of 0.5
  // gives 0.80, and twenty of those 16.0. A position without a table entry gives 0, which makes
  // the caller tie each intermediate bar.
  const int e = entradaTabFerro(2, bitola);
  return e < 0 ? 0.0 : 20.0 * std::sqrt(double(areatabferro[e]) * 1.2732365);
}

}  // namespace

// The section is scaled so that h always fills 350 units and bw follows in proportion: 20 x 40
// runs from x 50 to 225. Both dimensions are divisors and must not be zero. P1 and P2 are the left
// corners, P3 and P4 the right ones; the suffix L marks the stirrup, inset by the cover, and LL
// the same stirrup moved 450 units aside as a detail.
void retangular(ArquivoDesenho& d, const TPilarCalculo& p, EstadoDesenho& e) {
  const double bw = p.bw, h = p.h, c = e.cobri_ppativo;
  const PontoDes P1{50, 100}, P2{50, 450}, P3{50 + 350.0 * bw / h, 100}, P4{P3.x, 450};
  // Read after this writer returns, for the form area in the trailer: 20 x 40 gives 120 cm.
  e.perimetro = 2 * bw + 2 * h;
  // Cover at the scale of the section, but at least 10 units so that the stirrup stays apart from
  // the concrete line. With h 40 and cover 2.5 it is 8.75 x 2.5 = 21.9; with h 100 it would be
  // 8.75 and becomes 10.
  const double m = std::max(10.0, (P3.x - 50) / bw * c);
  const PontoDes P1L{50 + m, 100 + m}, P2L{50 + m, 450 - m}, P3L{P3.x - m, 100 + m}, P4L{P3.x - m, 450 - m};
  auto ll = [](PontoDes q) { return PontoDes{q.x + 450, q.y}; };
  const PontoDes P1LL = ll(P1L), P2LL = ll(P2L), P3LL = ll(P3L), P4LL = ll(P4L);

  // The corners come as two left and two right ones, not in order around the outline, so the sides
  // are a-b, b-dd, cc-dd and a-cc.
  auto contorno = [&](PontoDes a, PontoDes b, PontoDes cc, PontoDes dd, int32_t pena) {
    d.reta(a, b, pena);
    d.reta(b, dd, pena);
    d.reta(cc, dd, pena);
    d.reta(a, cc, pena);
  };
  contorno(P1, P2, P3, P4, kPenaConcreto);
  contorno(P1L, P2L, P3L, P4L, kPenaArmadura);
  contorno(P1LL, P2LL, P3LL, P4LL, kPenaArmadura);

  auto cotas = [&](PontoDes a, PontoDes cc, PontoDes dd, double vb, double vh) {
    d.texto((cc.x - a.x) / 5 + a.x, 20, 0, 1, cm(vb));
    d.reta(a.x, 30, a.x, 80, kPenaCota);
    d.reta(cc.x, 30, cc.x, 80, kPenaCota);
    d.reta(a.x, 70, cc.x, 70, kPenaCota);
    d.texto(cc.x + 100, (dd.y - cc.y) / 5 + cc.y, 1, 1, cm(vh));
    d.reta(cc.x + 20, cc.y, cc.x + 80, cc.y, kPenaCota);
    d.reta(dd.x + 20, dd.y, dd.x + 80, dd.y, kPenaCota);
    d.reta(cc.x + 30, cc.y, cc.x + 30, dd.y, kPenaCota);
  };
  cotas(P1, P3, P4, bw, h);
  // The detail is labelled with the stirrup's own sides, the cover taken off twice: bw 20 with
  // cover 2.5 reads 15.
  cotas(P1LL, P3LL, P4LL, bw - 2 * c, h - 2 * c);

  if (p.Estribo1.Qtd > 0)
    d.barra({P2LL, P4LL, bw - 2 * c, h - 2 * c, P4LL, {450, 450}, p.Estribo1.Qtd, p.Estribo1.Bitola, 1,
             p.Estribo1.Compr, p.Estribo1.Espac, kCodigoEstribos});
  // The second stirrup gets no outline, only a callout on a short line above the section, with the
  // same leg dimensions as the first.
  if (p.Estribo2.Qtd > 0)
    d.barra({{550, 550}, {600, 550}, bw - 2 * c, h - 2 * c, {600, 550}, {350, 550}, p.Estribo2.Qtd,
             p.Estribo2.Bitola, 1, p.Estribo2.Compr, p.Estribo2.Espac, kCodigoEstribos});

  // J is the drawn size of a bar, about 2 cm at the section's scale and never under 10 units; S is
  // half of it, to centre a bar on its position. For 20 x 40 with cover 2.5 the stirrup is 131.25
  // wide and J is 13.1.
  const double J = std::max(10.0, 2 * (P3LL.x - P1LL.x) / bw), K = 1.5 * J, S = J / 2;
  // The two crossing strokes at the corner are the stirrup's hooks, drawn on the section and on
  // the detail alike.
  for (PontoDes q : {P2LL, P2L}) {
    d.reta(q.x, q.y - J, q.x + K, q.y - J, kPenaArmadura);
    d.reta(q.x + J, q.y, q.x + J, q.y - K, kPenaArmadura);
  }
  d.circulo(P1L.x, P1L.y + J, P1L.x + J, P1L.y, kPenaArmadura);
  d.circulo(P2L.x, P2L.y, P2L.x + J, P2L.y - J, kPenaArmadura);
  d.circulo(P3L.x - J, P3L.y + J, P3L.x, P3L.y, kPenaArmadura);
  d.circulo(P4L.x - J, P4L.y, P4L.x, P4L.y - J, kPenaArmadura);

  const int32_t N = p.QtdFerros;
  // The four corner bars are already drawn, so up to four bars there is nothing to distribute.
  if (N < 5) return;
  // Bars beyond the corners stand in facing pairs, and L counts the pairs: 12 bars give 4. ESP is
  // their spacing if the h sides take them all.
  const int32_t L = (N - 4) / 2;
  const double ESP = (P2L.y - P1L.y) / (L + 1);
  int32_t QTDB = 0, QTDH = L;
  double ESPB = 0, ESPH = ESP;
  // Once half the stirrup width exceeds that spacing, the bw sides take a share of the pairs in
  // proportion to bw. For 40 x 40 with 12 bars, 4 x 40 / 80 puts 2 pairs on the bw sides and
  // leaves 2 for the h sides. The clamp keeps QTDH from going negative.
  if (0.5 * (P3L.x - P1L.x) > ESP) {
    QTDB = std::clamp(pisoSatura(L * bw / (bw + h)), 0, L);
    QTDH = L - QTDB;
    ESPH = (P2L.y - P1L.y) / (QTDH + 1);
    ESPB = (P3L.x - P1L.x) / (QTDB + 1);
  }
  const double FIT = fitDoEstribo(p.Estribo1.Bitola);

  auto ganchos = [&](int32_t numerogancho, double y, double comprimento) {
    d.tituloGanchos(50, 560);
    // Each tie position repeats at every first stirrup, so 2 positions with 20 stirrups are called
    // out as 40 ties.
    d.barra({{50, y}, {60, y}, 0, 0, {60, y}, {50, y}, numerogancho * p.Estribo1.Qtd, p.Estribo1.Bitola, 1,
             comprimento, 0, kCodigoGanchos});
  };
  if (QTDB > 0) {
    // Spacing in real centimetres, used only for the tie rule; ESPB is its counterpart in drawing
    // units and places the circles.
    const double espreal = (bw - 2 * c - 1) / (QTDB + 1);
    double deltagancho = 0;
    int32_t nrfergan = 0, numerogancho = 0;
    double x = std::trunc(P1L.x);
    for (int32_t i = 0; i < QTDB; ++i) {
      ++nrfergan;
      deltagancho += espreal;
      x = std::trunc(x + ESPB);
      d.circulo(x - S, P1L.y + J, x + S, P1L.y, kPenaArmadura);
      d.circulo(x - S, P2L.y, x + S, P2L.y - J, kPenaArmadura);
      // A bar is tied when the distance gathered since the last tie, or since the corner, passes
      // FIT, or when it is the third in a row without one. With spacing 11.3 and FIT 16 the first
      // bar stays free and the second, at 22.7, gets the tie; both counters then restart.
      if (deltagancho > FIT || nrfergan == 3) {
        nrfergan = 0;
        deltagancho = 0;
        ++numerogancho;
        // The tie slants from one side of the lower bar to the other side of the upper one, so it
        // passes across both circles.
        d.reta(x - S, P1L.y, x + S, P2L.y, kPenaArmadura);
      }
    }
    if (numerogancho > 0) ganchos(numerogancho, 480, h + 10);
  }
  // Same walk up the h sides. These ties cross the width, so their length follows bw, and their
  // callout sits at y 520, clear of the other group at 480.
  if (QTDH > 0) {
    const double espreal = (h - 2 * c - 1) / (QTDH + 1);
    double Iniy = std::trunc(P1L.y);
    double deltagancho = 0;
    int32_t nrfergan = 0, numerogancho = 0;
    for (int32_t i = 0; i < QTDH; ++i) {
      ++nrfergan;
      deltagancho += espreal;
      Iniy = std::trunc(Iniy + ESPH);
      d.circulo(P1L.x, Iniy - S, P1L.x + J, Iniy + S, kPenaArmadura);
      d.circulo(P3L.x - J, Iniy - S, P3L.x, Iniy + S, kPenaArmadura);
      if (deltagancho > FIT || nrfergan == 3) {
        nrfergan = 0;
        deltagancho = 0;
        ++numerogancho;
        d.reta(P1L.x, Iniy - S, P3L.x, Iniy + S, kPenaArmadura);
      }
    }
    if (numerogancho > 0) ganchos(numerogancho, 520, bw + 10);
  }
}

// ---- One drawing ------------------------------------------------------------------

namespace {

constexpr int32_t kMaxFerrosDesenho = 1000;      // bars of one column a drawing can hold
constexpr int32_t kMaxEstribosDesenho = 100000;  // stirrups of one storey

bool posicaoValida(int32_t b) { return b >= 0 && b < kTabFerroLinha; }

}  // namespace

// Returns the first problem found. The column number is tested first because the later messages
// name the column by it.
std::string CriticaDesenho(const TPilarCalculo& p) {
  const int32_t n = p.NumeroPilar;
  if (n < 1) return cformat("Pilar sem número (%d): desenho não gerado.", n);
  if (p.TipoSecao < 0 || p.TipoSecao > 5)
    return cformat("Pilar P%d com tipo de seção %d inválido: desenho não gerado.", n, p.TipoSecao);
  // QtdEsperas may not exceed QtdFerros: the drawing subtracts one from the other to get the
  // second bar group.
  if (p.QtdFerros < 0 || p.QtdFerros > kMaxFerrosDesenho || p.QtdEsperas < 0 || p.QtdEsperas > p.QtdFerros)
    return cformat("Pilar P%d com quantidade de barras inválida (%d, esperas %d): desenho não gerado.", n,
                   p.QtdFerros, p.QtdEsperas);
  if (!posicaoValida(p.BitolaFerro))
    return cformat("Pilar P%d com bitola %d fora da tabela de ferros: desenho não gerado.", n, p.BitolaFerro);
  const TEstriboPilar* es[2] = {&p.Estribo1, &p.Estribo2};
  for (const TEstriboPilar* e : es) {
    if (e->Qtd < 0 || e->Qtd > kMaxEstribosDesenho || e->Espac < 0)
      return cformat("Pilar P%d com quantidade de estribos inválida (%d): desenho não gerado.", n, e->Qtd);
    // The first stirrup's position is checked even when its quantity is 0, because its diameter
    // still sets the tie distance in the section writer. The second one's matters only when it is
    // drawn.
    if ((e == &p.Estribo1 || e->Qtd > 0) && !posicaoValida(e->Bitola))
      return cformat("Pilar P%d com bitola de estribo %d fora da tabela de ferros: desenho não gerado.", n,
                     e->Bitola);
    if (!std::isfinite(e->Compr)) return cformat("Pilar P%d com comprimento de estribo inválido.", n);
  }
  // These values are printed or multiplied into the file, where a NaN or an infinity would appear
  // as a word in place of a number.
  if (!std::isfinite(p.PeDireitoPilar) || p.PeDireitoPilar < 0 || !std::isfinite(p.ComprFerro) ||
      !std::isfinite(p.Volume))
    return cformat("Pilar P%d com pé direito, comprimento ou volume inválido: desenho não gerado.", n);
  // Type 0 is not put through the dimension check.
  if (p.TipoSecao != 0)
    if (std::string c = CriticaSecao(p, p.TipoSecao); !c.empty()) return c + " Desenho não gerado.";
  return {};
}

std::string TextoDesenhoPilar(const TPilarCalculo& p, float cobri_ppativo, const ConfiguracaoPilar& cfg) {
  ArquivoDesenho d;
  EstadoDesenho e;
  e.cobri_ppativo = cobri_ppativo;
  d.cabecalho(1);
  // The frame has three sides; no line joins its two ends at y 800.
  d.reta(1, 1, 1, 800, kPenaCota);
  d.reta(1, 1, 950, 1, kPenaCota);
  d.reta(950, 1, 950, 800, kPenaCota);
  d.texto(50, 730, 0, 2, cformat("P%d", p.NumeroPilar));
  if (p.QtdEsperas > 0) {
    d.barra({{100, 670}, {850, 670}, 0, 0, {8500, 670}, {400, 680}, p.QtdEsperas, p.BitolaFerro, 0, p.ComprFerro,
             p.AuxFerro, kCodigoBarras});
    d.circulo(875, 690, 895, 670, kPenaArmadura);
  }
  // The bars left after QtdEsperas get the storey height as length, metres to centimetres: 12 bars
  // with 4 esperas give 8 bars, 280 cm long for a height of 2.80.
  if (p.QtdFerros - p.QtdEsperas > 0) {
    d.barra({{200, 720}, {850, 720}, 0, 0, {8500, 720}, {400, 730}, p.QtdFerros - p.QtdEsperas, p.BitolaFerro, 0,
             double(p.PeDireitoPilar) * 100.0, p.AuxFerro, kCodigoBarras});
    d.circulo(875, 740, 895, 720, kPenaArmadura);
  }
  // A type with no case here draws no section and leaves the perimeter at 0, so the trailer's form
  // area is 0 as well.
  switch (p.TipoSecao) {
    case kSecaoRetangular: retangular(d, p, e); break;
    case kSecaoL: ele(d, p, e); break;
    case kSecaoT: te(d, p, e); break;
    case kSecaoCircular: circular(d, p, e); break;
    case kSecaoDuploT: duplote(d, p, e); break;
    default: break;
  }
  d.limites();
  // Metres times centimetres over 100 gives square metres: 2.80 x 120 / 100 = 3.36.
  d.trailer(cfg, p.Volume, double(p.PeDireitoPilar) * e.perimetro / 100.0);
  d.fim();
  return d.str();
}

std::string TextoBarrasPilar(const TPilarCalculo& p, float cobri_ppativo, int32_t UnitAcoPilar) {
  // A position without a table entry gives area 0, hence diameter 0, instead of reading outside
  // the table.
  const int e = entradaTabFerro(UnitAcoPilar == 0 ? 0 : 1, p.BitolaFerro);
  const double area = e < 0 ? 0.0 : double(areatabferro[e]);
  const double c = cobri_ppativo;
  return cformat("%d\n%d\n%.0f\n%d\n%.0f\n%.0f\n", p.QtdFerros, p.BitolaFerro, std::sqrt(area * 1.2732365) * 54.0,
                 p.AuxFerro, p.bw - 2 * c, p.h - 2 * c);
}

// ---- Cover of a drawing -------------------------------------------------------------

float CobrimentoDoDesenho(const EstadoPilar& st, const TPilarCalculo& p, int32_t nivel, const OpcoesDesenhos& opcoes,
                          int32_t& resposta) {
  const float cobri_pp = st.cfg.cobri_pp;
  float cobri = cobri_pp;
  if (p.TipoSecao != kSecaoRetangular) return cobri;
  // Only a four-bar rectangle with a side of exactly 30 raises the question, and only while the
  // project cover is under 4 cm. The project option settles it first, then an earlier answer for
  // the whole batch; the two single answers hold for one column, so the next one asks again.
  if (p.QtdFerros == 4 && (p.bw == 30.0f || p.h == 30.0f) && 4.0f > cobri) {
    if (st.opcoes.cobrimento30) {
      cobri = 4.0f;
    } else if (resposta == kCobrimentoNaoTodos) {
      // kept for the rest of the batch
    } else if (resposta == kCobrimentoSimTodos) {
      cobri = 4.0f;
    } else {
      const std::string nome = opcoes.nomeNivel ? opcoes.nomeNivel(nivel) : cformat("%d", nivel);
      const std::string texto =
          cformat("Pilar P%d do Piso %s .Gerar desenhos com o cobrimento 4 cm ?", p.NumeroPilar, nome.c_str());
      resposta = opcoes.pergunta ? opcoes.pergunta(kTituloCritica, texto) : kCobrimentoNao;
      if (resposta == kCobrimentoSim || resposta == kCobrimentoSimTodos) cobri = 4.0f;
    }
  }
  // Applied last, so it overrides even a "Sim": 30 x 11 is 330 and goes back to the project cover,
  // while 30 x 12 is exactly 360 and keeps 4 cm.
  if (p.bw * p.h < 360.0f) cobri = cobri_pp;
  return cobri;
}

// ---- The batch ------------------------------------------------------------------------

fs::path caminhoIndiceDesenhos(const std::string& obra) { return obraFile(obra, obra + "PI.hed"); }
fs::path caminhoDesenhoPilar(const std::string& obra, int32_t nivel, int32_t pilar) {
  return obraFile(obra, cformat("%s%dP.%d", obra.c_str(), nivel, pilar));
}
fs::path caminhoBarrasPilar(const std::string& obra, int32_t pilar) {
  return obraFile(obra, cformat("%sPN.%d", obra.c_str(), pilar));
}

std::vector<std::pair<int32_t, int32_t>> LeIndiceDesenhos(const fs::path& indice) {
  std::vector<std::pair<int32_t, int32_t>> v;
  auto r = TextReader::open(indice);
  if (!r) return v;
  r->skipLine();
  for (;;) {
    int32_t piso = -1, pilar = 0;
    if (!r->readInt(piso) || piso == -1) break;
    if (!r->readInt(pilar)) break;
    // The column is read before a negative level is dropped, so the pairs stay in step: -2, 5, 0,
    // 7 yields only (0, 7).
    if (piso >= 0) v.emplace_back(piso, pilar);
  }
  return v;
}

namespace {

std::string minusculas(std::string s) {
  // The cast is needed because tolower is undefined for negative char values, which accented bytes
  // can be.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Temporary name of a file of the new set, beside it.
fs::path temporario(const fs::path& p) { return fs::path(p.string() + ".vznovo"); }

// A drawing of the new set under its temporary name. Drawings can be made
// again, so they are written without waiting for the disk; the index, which
// says which drawings exist, goes through the atomic writer.
bool gravaTemporario(const fs::path& p, const std::string& texto) {
  std::FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
  // fclose comes first in the test so that the file is closed even after a short write. Its result
  // counts too, since buffered data may fail only at that point.
  return std::fclose(f) == 0 && ok;
}

// A drawing written under its temporary name and the name it takes once the whole set is ready.
struct Pendente {
  fs::path temp, destino;
};

// Is `nome` (lower case) a column drawing "<obra><level>p.<column>" of a level
// below `niveis` and a column 1..1500?
bool desenhoDosNiveis(const std::string& nome, const std::string& obra, int32_t niveis) {
  // Both names must already be in lower case. With obra "abc" and 3 levels, "abc2p.15" matches as
  // level 2, column 15, and "abc3p.15" does not.
  if (nome.size() <= obra.size() || nome.compare(0, obra.size(), obra) != 0) return false;
  std::size_t i = obra.size(), j = i;
  while (j < nome.size() && std::isdigit(static_cast<unsigned char>(nome[j]))) ++j;
  // The limits of three digits here and four below keep stoi within range whatever the file is
  // called.
  if (j == i || j - i > 3 || nome.compare(j, 2, "p.") != 0) return false;
  const int32_t nivel = std::stoi(nome.substr(i, j - i));
  const std::string num = nome.substr(j + 2);
  if (num.empty() || num.size() > 4 || !std::all_of(num.begin(), num.end(), ::isdigit)) return false;
  const int32_t col = std::stoi(num);
  return nivel < niveis && col >= 1 && col <= 1500;
}

// Removes the files of `pasta` whose lower-case names satisfy `apaga`.
template <class F> void apagaNaPasta(const fs::path& pasta, F apaga) {
  std::error_code ec;
  std::vector<fs::path> alvos;
  // Matches are gathered first and deleted afterwards, so the folder does not change while it is
  // being walked. A folder that cannot be opened yields no entries.
  for (const auto& ent : fs::directory_iterator(pasta, ec))
    if (apaga(minusculas(ent.path().filename().string()))) alvos.push_back(ent.path());
  for (const fs::path& a : alvos) fs::remove(a, ec);
}

}  // namespace

ResultadoDesenhos GeraArquivoDesenho(EstadoPilar& st, const OpcoesDesenhos& opcoes) {
  ListingScope umaListagem;  // one drawing per column and level, all new names
  ResultadoDesenhos res;
  int32_t resposta = 0;
  const std::string obra = st.ObraEmUso;
  // The code becomes part of each path below, so it is tested before any path is built.
  if (!isSafeProjectCode(obra)) {
    st.critica("Código de obra inválido: " + obra);
    return res;
  }
  const fs::path pasta = obraDir(obra);
  const fs::path indice = caminhoIndiceDesenhos(obra);
  std::vector<Pendente> pendentes;
  // Exits from here on pass through this, which puts back the project cover that the loop replaces
  // column by column. After a failure res.desenhos may still list drawings, so callers must look
  // at concluido.
  auto termina = [&] {
    st.cobri_ppativo = st.cfg.cobri_pp;
    res.resposta = resposta;
    return res;
  };
  auto desfaz = [&] {
    std::error_code ec;
    for (const Pendente& p : pendentes) fs::remove(p.temp, ec);
    fs::remove(temporario(indice), ec);
  };
  auto falhaCriacao = [&](const fs::path& caminho) {
    desfaz();
    st.critica("Não foi possível criar arquivo  " + caminho.string());
    return termina();
  };
  // The index must be writable before anything else is done.
  if (!writeFileAtomic(temporario(indice), "1\n")) return falhaCriacao(indice);

  TextWriter idx;
  idx.printf("%d\n", 1);
  std::map<int32_t, std::string> barrasPorPilar;  // last written wins: the lowest detailed level
  // With 0 or 1 floors the loop does not run, yet the batch goes on: the previous set is cleared
  // and an empty index takes its place.
  const int32_t niveis = std::max(st.Numero_de_Pisos - 1, 0);
  for (int32_t n = 0; n < niveis; ++n) {
    if (opcoes.progresso) opcoes.progresso(n, niveis);
    const fs::path caminho = caminhoPilaresNivel(obra, n);
    auto regs = lerPilares(caminho);
    // One unreadable level ends the whole batch, with the previous drawings untouched.
    if (!regs) {
      desfaz();
      st.MensagemDeErro = "Não encontrou o arquivo de PILAR " + caminho.string();
      st.NomeDaJanela = "Crítica do Cálculo de Pilares.";
      st.MostraMsgComposta();
      return termina();
    }
    std::set<int32_t> desenhados;
    for (std::size_t k = 1; k < regs->size(); ++k) {
      const TPilarCalculo& p = (*regs)[k];
      // Written as a negated comparison so that a NaN steel area is skipped too.
      if (p.ExisteNoPiso == 0 || p.Detalhado != 1 || !(p.AreaFerro > 0.0f)) continue;
      if (std::string c = CriticaDesenho(p); !c.empty()) {
        st.critica(c);
        continue;
      }
      // The number is claimed only after the record passes its critique, so a rejected record does
      // not block a later good one with the same number.
      if (!desenhados.insert(p.NumeroPilar).second) {
        st.critica(cformat("Pilar P%d repetido no piso %d (registro %d): só o primeiro foi desenhado.", p.NumeroPilar,
                           n, int32_t(k)));
        continue;
      }
      const float cobri = CobrimentoDoDesenho(st, p, n, opcoes, resposta);
      st.cobri_ppativo = cobri;
      // The old drawings of every case are cleared before these are put in place.
      const fs::path destino = pasta / cformat("%s%dP.%d", obra.c_str(), n, p.NumeroPilar);
      // Queued before it is written, so that a half-written temporary file is also removed when
      // the write fails.
      pendentes.push_back({temporario(destino), destino});
      if (!gravaTemporario(pendentes.back().temp, TextoDesenhoPilar(p, cobri, st.cfg))) return falhaCriacao(destino);
      if (p.QtdFerros > 0) barrasPorPilar[p.NumeroPilar] = TextoBarrasPilar(p, cobri, st.cfg.UnitAcoPilar);
      idx.printf("%d\n%d\n", n, p.NumeroPilar);
      res.desenhos.push_back({n, p.NumeroPilar, cobri});
    }
  }
  idx.printf("%d\n%d\n", -1, -1);
  if (!idx.commit(temporario(indice))) return falhaCriacao(indice);

  // The new set is whole: clear the previous one and put the new in place.
  const std::string pre = minusculas(obra);
  std::set<std::string> listados, dxfs;
  // The old index has to be read here, before the rename below replaces it; it is the list of what
  // the previous batch made.
  for (auto [piso, pilar] : LeIndiceDesenhos(indice)) {
    listados.insert(pre + cformat("%dp.%d", piso, pilar));
    // The DXF export writes "dxfs/<drawing name with '_' for its '.'>.dxf".
    dxfs.insert(pre + cformat("%dp_%d.dxf", piso, pilar));
  }
  // Names are compared in lower case, so an old bar file in another letter case is removed and
  // does not stay beside the new one.
  for (const auto& [pilar, texto] : barrasPorPilar) listados.insert(pre + cformat("pn.%d", pilar));
  // The new set lies in this same folder but survives, because its temporary ending makes the
  // names fail both tests.
  apagaNaPasta(pasta, [&](const std::string& nome) {
    return listados.count(nome) > 0 || desenhoDosNiveis(nome, pre, niveis);
  });
  if (!dxfs.empty()) apagaNaPasta(resolve(pasta, {"dxfs"}), [&](const std::string& nome) { return dxfs.count(nome) > 0; });

  bool tudo = true;
  std::error_code ec;
  // The old files are gone by now, so a failed rename is reported and the others still go ahead.
  for (const Pendente& p : pendentes) {
    fs::rename(p.temp, p.destino, ec);
    if (ec) {
      tudo = false;
      st.critica("Não foi possível criar arquivo  " + p.destino.string());
      fs::remove(p.temp, ec);
    }
  }
  // The index is renamed last, after the drawings it lists.
  fs::rename(temporario(indice), indice, ec);
  if (ec) {
    tudo = false;
    st.critica("Não foi possível criar arquivo  " + indice.string());
  }
  for (const auto& [pilar, texto] : barrasPorPilar)  // a bar file that cannot be written is skipped
    writeFileAtomic(pasta / cformat("%sPN.%d", obra.c_str(), pilar), texto);
  // Only the drawings and the index decide success; a failed bar file does not change it.
  res.concluido = tudo;
  if (tudo) res.status = " Desenhos dos pilares montados com sucesso.";
  return termina();
}

}  // namespace vz::colunex
