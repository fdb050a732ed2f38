/*
 * Turns the text of an element drawing or of an assembled sheet into the line, text and circle
 * tables of a ModeloDesenho. An element drawing is a run of records led by kind codes, walked
 * twice: first for the scale and steel settings kept in the caller's EstadoLeitor, then for the
 * entities, whose coordinates are divided by that scale. A sheet has counted sections in a fixed
 * order, is read once and is not scaled. In both, reading stops at the first bad or absent value,
 * what came before stays in the tables, and the result's message tells the user.
 */
#include "colunex/viewer/leitor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shared/bartable.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace {

// Line by line over a text held in memory: LF or CR LF, the last line may
// lack its end. Drawing files hold one value a line, and a text value is a
// whole line that may be empty or start with blanks, so values are not read
// across line ends.
class Linhas {
 public:
  explicit Linhas(std::string_view d) : d_(d) {}

  // The view handed out points into the caller's text, so it lives only as long as that text. A
  // final line end does not produce an extra empty line: "a\n" gives one line, "a\n\n" gives two.
  bool linha(std::string_view& s) {
    if (pos_ >= d_.size()) return false;
    std::size_t e = d_.find('\n', pos_);
    if (e == std::string_view::npos) e = d_.size();
    s = d_.substr(pos_, e - pos_);
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    pos_ = e < d_.size() ? e + 1 : e;
    // Counted after the line is taken, so numero() is the 1-based number of the line just read, as
    // the messages show it.
    ++numero_;
    return true;
  }
  int32_t numero() const { return numero_; }

 private:
  std::string_view d_;
  std::size_t pos_ = 0;
  int32_t numero_ = 0;
};

bool branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// A whole number at the start of `s` ("%ld": leading blanks, a sign, digits;
// what follows is not part of it), held inside the int64 range.
bool inteiroEm(std::string_view& s, int64_t& v) {
  std::size_t p = 0;
  while (p < s.size() && branco(s[p])) ++p;
  bool neg = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) neg = s[p++] == '-';
  std::size_t d = 0;
  int64_t x = 0;
  // Digits stop being added once x reaches 2^50, so x * 10 + 9 cannot overflow, yet they are still
  // consumed. 12345678901234567890 becomes 1234567890123456, which paraInt then clamps to the
  // int32 maximum.
  const int64_t lim = int64_t(1) << 50;
  while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
    if (x < lim) x = x * 10 + (s[p] - '0');
    ++p;
    ++d;
  }
  // On failure neither `s` nor `v` has changed; on success `s` starts just after the digits, which
  // lets numerosDaLinha call this repeatedly on one line.
  if (d == 0) return false;
  v = neg ? -x : x;
  s.remove_prefix(p);
  return true;
}

// A real at the start of `s` ("%f", '.' as decimal point).
bool realEm(std::string_view s, double& v) {
  std::size_t p = 0;
  while (p < s.size() && branco(s[p])) ++p;
  std::size_t q = p;
  if (q < s.size() && (s[q] == '+' || s[q] == '-')) ++q;
  std::size_t d = 0;
  while (q < s.size() && s[q] >= '0' && s[q] <= '9') ++q, ++d;
  if (q < s.size() && s[q] == '.') {
    ++q;
    while (q < s.size() && s[q] >= '0' && s[q] <= '9') ++q, ++d;
  }
  // Requiring a digit rejects "nan", "inf" and a lone "." or sign. An exponent is not part of the
  // number: "1e38" reads as 1.
  if (d == 0) return false;
  std::string tok(s.substr(p, q - p));
  double x = 0;
  // A digit string too long for a double becomes infinite, and is refused here like any other bad
  // value.
  if (std::sscanf(tok.c_str(), "%lf", &x) != 1 || !std::isfinite(x)) return false;
  v = x;
  return true;
}

int32_t paraInt(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Cuts the fraction towards zero. NaN gives 0 and the limits are tested first, because converting
// a double outside the int32 range is undefined behaviour.
int32_t paraInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

// One record of an element drawing as it stands in the file.
struct Registro {
  // One Registro serves a whole walk and `v` is not cleared between records, so a handler may read
  // only the values that its own kind fills.
  int32_t tipo = 0;
  int64_t v[16] = {};
  double comprimento = 0;  // value 14 of a bar object
  std::string texto;
  // Dimension groups: per group its points (x, y, value), at most
  // kMaxPontosCota kept; `pontosDescartados` counts the rest.
  struct Ponto {
    int64_t x, y;
    double valor;
  };
  std::vector<std::vector<Ponto>> grupos;
  int32_t pontosDescartados = 0;
};

// How a walk ended: at its proper end, at the end of the text before that, or at a value that is
// not a number.
enum class Fim { Normal, Curto, Invalido };

// Walks the records of an element drawing up to the kind -1, handing each to
// `f`. Stops at the end of the text or at a value that is not a number.
template <class F>
Fim percorre(std::string_view dados, int32_t& linhaRuim, F&& f) {
  // `f` receives complete records only: one cut off by the end of the text or by a bad value is
  // dropped, since the walk returns before reaching the call. `linhaRuim` is set only when the
  // result is Invalido.
  Linhas ls(dados);
  std::string_view s;
  Registro r;
  auto inteiro = [&](int64_t& v) {
    if (!ls.linha(s)) return Fim::Curto;
    if (!inteiroEm(s, v)) {
      linhaRuim = ls.numero();
      return Fim::Invalido;
    }
    return Fim::Normal;
  };
  auto real = [&](double& v) {
    if (!ls.linha(s)) return Fim::Curto;
    if (!realEm(s, v)) {
      linhaRuim = ls.numero();
      return Fim::Invalido;
    }
    return Fim::Normal;
  };
// A macro rather than a lambda, because the early return has to leave percorre itself.
#define VZ_LE(expr)                      \
  do {                                   \
    const Fim fim_ = (expr);             \
    if (fim_ != Fim::Normal) return fim_; \
  } while (0)
  for (;;) {
    int64_t tipo = 0;
    if (!ls.linha(s)) return Fim::Curto;
    {
      std::string_view t = s;
      // A blank line between records is passed over; anything else that is
      // not a kind code stops the reading.
      std::size_t p = 0;
      while (p < t.size() && branco(t[p])) ++p;
      if (p == t.size()) continue;
      if (!inteiroEm(t, tipo)) {
        linhaRuim = ls.numero();
        return Fim::Invalido;
      }
    }
    // Compared before the narrowing to int32; clamping a huge code cannot produce -1 or one of the
    // kinds below.
    if (tipo == -1) return Fim::Normal;
    r.tipo = paraInt(tipo);
    switch (r.tipo) {
      case 900: VZ_LE(inteiro(r.v[0])); break;
      case 0:
      case 5:
        for (int i = 0; i < 5; ++i) VZ_LE(inteiro(r.v[i]));
        break;
      case 1:
        for (int i = 0; i < 4; ++i) VZ_LE(inteiro(r.v[i]));
        if (!ls.linha(s)) return Fim::Curto;
        r.texto.assign(s.substr(0, kMaxTextoDesenho));
        break;
      case 2:
        // Values 0 to 12 are whole numbers, the next is the real length kept apart in
        // `comprimento`, and 14 and 15 are whole again; v[13] is left unused so that indexes match
        // positions in the record.
        for (int i = 0; i < 13; ++i) VZ_LE(inteiro(r.v[i]));
        VZ_LE(real(r.comprimento));
        for (int i = 14; i < 16; ++i) VZ_LE(inteiro(r.v[i]));
        break;
      case 905: {
        int64_t g = 0;
        VZ_LE(inteiro(g));
        r.grupos.clear();
        r.pontosDescartados = 0;
        // The counts come from the file and may be huge, but each turn reads at least one line, so
        // the text's end stops the loop. A count of zero or less reads nothing.
        for (int64_t gi = 0; gi < g; ++gi) {
          int64_t n = 0;
          VZ_LE(inteiro(n));
          // Groups beyond what a drawing can show are read over, not kept.
          const bool guarda = r.grupos.size() < std::size_t(kMaxTextos);
          // Points past either limit are still parsed, because skipping them would leave their
          // lines to be taken for kind codes.
          if (guarda) r.grupos.emplace_back();
          for (int64_t k = 0; k < n; ++k) {
            Registro::Ponto p{};
            VZ_LE(inteiro(p.x));
            VZ_LE(inteiro(p.y));
            VZ_LE(real(p.valor));
            if (guarda && r.grupos.back().size() < std::size_t(kMaxPontosCota))
              r.grupos.back().push_back(p);
            else
              ++r.pontosDescartados;
          }
        }
        break;
      }
      case 999:
        // Only steps over the four values, so that the next line read is a kind code.
        for (int i = 0; i < 4; ++i) {
          double d = 0;
          VZ_LE(real(d));
        }
        break;
      case 901: {
        // Only the first three values are used by the caller; the other 24 are read to keep the
        // position in the file right.
        for (int i = 0; i < 5; ++i) VZ_LE(inteiro(r.v[i]));
        double d = 0;
        VZ_LE(real(d));
        VZ_LE(real(d));
        int64_t x = 0;
        for (int i = 0; i < 20; ++i) VZ_LE(inteiro(x));
        break;
      }
      default:
        break;  // a kind with no values: the next line is a kind code
    }
    f(r);
  }
#undef VZ_LE
}

// The scale of slab and beam drawings: the fourth value of the plan file.
bool escalaDoPlano(const std::filesystem::path& plano, int32_t& escala) {
  if (plano.empty()) return false;
  auto txt = readWholeFile(plano);
  if (!txt) return false;
  TextReader r(std::move(*txt));
  double a = 0;
  int32_t b = 0, c = 0, e = 0;
  // `escala` is assigned only when all four values were read, so a failed call leaves the caller's
  // scale alone.
  if (!r.readDouble(a) || !r.readInt(b) || !r.readInt(c) || !r.readInt(e)) return false;
  escala = e;
  return true;
}

void trocaPrimeiro(std::string& s, char de, char para) {
  const std::size_t p = s.find(de);
  if (p != std::string::npos) s[p] = para;
}

std::string mensagemFim(Fim fim, int32_t linhaRuim, const char* oque) {
  if (fim == Fim::Invalido)
    return cformat("%s com valor inválido na linha %d: a leitura parou aí e o que foi lido é mostrado.", oque,
                   int(linhaRuim));
  if (fim == Fim::Curto) return cformat("%s termina antes do seu fim: o que foi lido é mostrado.", oque);
  return {};
}

void junta(std::string& a, const std::string& b) {
  if (b.empty()) return;
  if (!a.empty()) a += "\n";
  a += b;
}

void extremos(const ModeloDesenho& m, int32_t& X, int32_t& Y) {
  // Starting from 0 keeps both results from going negative, even with no lines or with lines
  // wholly at negative coordinates. Texts and circles do not count.
  X = 0;
  Y = 0;
  for (const auto& r : m.Retas.itens) {
    X = std::max({X, r.x1, r.x2});
    Y = std::max({Y, r.y1, r.y2});
  }
}

}  // namespace

// The element reader empties only Retas, Textos and Circulos. The edit tables and the bar count
// therefore run on from one reading to the next until this is called; after it, bars are numbered
// from 1 again.
void ModeloDesenho::limpa() {
  Retas.clear();
  EditRetas.clear();
  Textos.clear();
  EditTextos.clear();
  Circulos.clear();
  EditCirculos.clear();
  NumeroDeFerrosEdit = 0;
}

std::string ModeloDesenho::excedentes() const {
  std::string s;
  auto um = [&](const char* nome, int32_t n, int32_t cap) {
    if (n > 0)
      junta(s, cformat("A tabela de %s do desenho (%d) está cheia: %d não foram lidos.", nome, int(cap), int(n)));
  };
  um("linhas", Retas.excedentes, Retas.capacidade);
  um("linhas do modelo", EditRetas.excedentes, EditRetas.capacidade);
  um("textos", Textos.excedentes, Textos.capacidade);
  um("textos do modelo", EditTextos.excedentes, EditTextos.capacidade);
  um("círculos", Circulos.excedentes, Circulos.capacidade);
  um("círculos copiados", EditCirculos.excedentes, EditCirculos.capacidade);
  return s;
}

// The quotient loses its fraction towards zero: 1990 at scale 100 gives 19. The caller must supply
// a positive scale, as the element reader makes sure of before its second pass.
int32_t EscalaCoordenada(int64_t c, float plescalah) {
  const float q = float(c) / plescalah;
  return paraInt(double(q));
}

// Grows one side so that the area has the ratio width / height = multiplicador1 and still holds X
// and Y. With X = 2000, Y = 1000 and 1.5, the width would be 1500, less than X, so it becomes 2000
// and the height 1333.
void LimitesDoDesenho(int32_t X, int32_t Y, double multiplicador1, int32_t& Limitexdes1, int32_t& Limiteydes1) {
  Limiteydes1 = Y;
  Limitexdes1 = paraInt(double(Y) * multiplicador1);
  if (Limitexdes1 < X) {
    Limitexdes1 = X;
    Limiteydes1 = multiplicador1 > 0 ? paraInt(double(X) / multiplicador1) : X;
  }
}

// Builds a bar's callout from the layout its code selects. Code 90 with n = 5, d = "10.0", len =
// 350, e = 20 and k = 3 gives "  5", the diameter sign, "10.0-350c/20{ 3}". The byte F8 is that
// sign, and an unknown code gives an empty text.
std::string ChamadaFerro(int32_t codigo, int32_t n, const std::string& d, double len, int32_t e, int32_t k) {
  switch (codigo) {
    case 88: case 90: case 99:
      return cformat("  %d\xF8%s-%.0fc/%d{%2d}", n, d.c_str(), len, e, k);
    case 0: case 1:
      return cformat("  %d\xF8%s-%.0fc/%d%s{%2d}", n, d.c_str(), len, e, codigo == 0 ? "D" : "A", k);
    case 91: case 97: case 98:
      return cformat("  %d\xF8%s-%.0f-%dc/Nerv{%2d}", n, d.c_str(), len, e, k);
    case 85: case 87: case 89:
      return cformat("  %d\xF8%s-%.0f{%2d}", n, d.c_str(), len, k);
    case 84:
      return cformat("  %d\xF8%s-%.0fc%d{%2d}", n, d.c_str(), len, e, k);
    case 96:
      return cformat("  %d\xF8%s-%.0fc/%d/Nerv{%2d}", n, d.c_str(), len, e, k);
    default:
      return {};
  }
}

// Two passes are needed because the kind 901 record, which decides whether the plan file's scale
// replaces that of record 900, may come after the entities to be scaled. `st` carries over between
// drawings: without a 901 record the previous drawing's type and steel settings stay in force.
ResultadoLeitura LeDesenhoElementoTexto(std::string_view dados, const std::filesystem::path& planoEscala,
                                        EstadoLeitor& st, ModeloDesenho& m, double multiplicador1) {
  ResultadoLeitura res;
  res.existe = true;
  m.elemento = true;
  st.TextoReduzido = 2;
  m.Retas.clear();
  m.Textos.clear();
  m.Circulos.clear();

  // First pass: the scale and the trailer only.
  int32_t linhaRuim = 0;
  // Saved before the first pass overwrites them, as they are the fallback when the new scale is
  // unusable.
  const int32_t escalaAnterior = st.ESCALAux;
  const float plescalahAnterior = st.plescalah;
  bool escalaRuim = false;
  const Fim fim = percorre(dados, linhaRuim, [&](const Registro& r) {
    if (r.tipo == 900) {
      st.ESCALAux = paraInt(r.v[0]);
      st.plescalah = float(st.ESCALAux);
    } else if (r.tipo == 901) {
      st.TipoDeDesenho = paraInt(r.v[0]);
      st.UnitAco = paraInt(r.v[1]);
      st.AcoPrinc = paraInt(r.v[2]);
    }
  });
  const int32_t t = st.TipoDeDesenho;
  // For these types the plan's value wins over record 900 and is divided by 10: a plan value of
  // 500 makes a file coordinate of 1000 come out as 20. If the plan cannot be read, the scale
  // already set stays.
  if ((t >= 1 && t <= 6) || t == 10 || t == 999) {
    int32_t e = 0;
    if (escalaDoPlano(planoEscala, e)) {
      st.ESCALAux = e;
      st.plescalah = float(e) / 10.0f;
    }
  }
  // A scale of 0 or less makes every coordinate meaningless: the previous
  // scale is kept (1 when that one is no better) and the user is told.
  if (!(st.plescalah > 0.0f) || !std::isfinite(st.plescalah)) {
    escalaRuim = true;
    const bool anteriorBoa = plescalahAnterior > 0.0f && std::isfinite(plescalahAnterior);
    st.ESCALAux = anteriorBoa ? escalaAnterior : 1;
    st.plescalah = anteriorBoa ? plescalahAnterior : 1.0f;
  }

  // Second pass: the entities.
  const float esc = st.plescalah;
  auto E = [esc](int64_t c) { return EscalaCoordenada(c, esc); };
  int32_t pontosDescartados = 0;
  // The result is ignored because the same text stops at the same place as in the first pass,
  // whose `fim` is the one reported.
  percorre(dados, linhaRuim, [&](const Registro& r) {
    switch (r.tipo) {
      case 0: {
        const int32_t pena = paraInt(r.v[4]);
        // Tested on the file's values, before scaling could turn a small negative into 0. Only pen
        // 2 is filtered; lines of other pens keep negative coordinates.
        if (pena == 2 && (r.v[0] < 0 || r.v[1] < 0 || r.v[2] < 0 || r.v[3] < 0)) break;
        TRetaDesenho l{E(r.v[0]), E(r.v[1]), E(r.v[2]), E(r.v[3]), float(pena), pena};
        m.Retas.add(l);
        // Lines, circles and texts that stand in the file as such also go to the edit tables;
        // those generated below for dimensions and bars go to the display tables only.
        m.EditRetas.add(l);
        break;
      }
      case 5: {
        TCirculoDesenho c{E(r.v[0]), E(r.v[1]), E(r.v[2]), E(r.v[3]), paraInt(r.v[4])};
        m.Circulos.add(c);
        m.EditCirculos.add(c);
        break;
      }
      case 1: {
        TextoModelo tx;
        tx.p = {0, E(r.v[0]), E(r.v[1]), paraInt(r.v[2]), paraInt(r.v[3]), 1};
        tx.texto = r.texto;
        m.Textos.add(tx);
        m.EditTextos.add(tx);
        break;
      }
      case 905:
        pontosDescartados += r.pontosDescartados;
        for (const auto& g : r.grupos) {
          // Each point's value labels the segment to the next point, so values 100, 150, 0 give
          // two segments marked "100" and "150", and the last value is not shown. Writing k + 1 <
          // size keeps an empty group from wrapping below zero.
          for (std::size_t k = 0; k + 1 < g.size(); ++k) {
            const int32_t x1 = E(g[k].x), y1 = E(g[k].y), x2 = E(g[k + 1].x), y2 = E(g[k + 1].y);
            m.Retas.add({x1, y1, x2, y2, 4.0f, 4});
            TextoModelo tx;
            // The middle is worked out in 64 bits, since the difference of two clamped int32
            // coordinates may not fit in 32.
            const int32_t mx = paraInt(int64_t(x1) + (int64_t(x2) - int64_t(x1)) / 2);
            const int32_t my = paraInt(int64_t(y1) + (int64_t(y2) - int64_t(y1)) / 2);
            tx.p = {0, mx, my, x1 == x2 ? 1 : 0, 1, 4};
            tx.texto = cformat("%.0f", g[k].valor).substr(0, kMaxTextoDesenho);
            m.Textos.add(tx);
          }
        }
        break;
      case 2: {
        // Counted before anything is added, so a bar uses up its number, shown in braces in its
        // callout, even if the tables are full.
        ++m.NumeroDeFerrosEdit;
        const int64_t x1 = r.v[0], y1 = r.v[1], x2 = r.v[2], y2 = r.v[3];
        // Decided on the unscaled coordinates; two distinct x values that scale to the same one
        // still make a bar that is not vertical.
        const bool vertical = x1 == x2;
        m.Retas.add({E(x1), E(y1), E(x2), E(y2), 2.0f, 2});
        const int32_t codigo = paraInt(r.v[15]);
        // A tick is 100 file units long, so its drawn length depends on the scale: 2 units at
        // scale 50.
        auto tique = [&](int64_t x, int64_t y) {
          if (vertical)
            m.Retas.add({E(x), E(y), E(x + 100), E(y), 99.0f, 99});
          else
            m.Retas.add({E(x), E(y), E(x), E(y - 100), 99.0f, 99});
        };
        if (codigo == 90 || codigo == 91 || codigo == 97 || codigo == 99) {
          tique(x1, y1);
          tique(x2, y2);
        }
        // Adds a measure line as long as the bar, slid back along it by a third of its length and
        // set off sideways. At scale 10, a bar from (300,1000) to (900,1000) gets one from
        // (100,500) to (700,500), in file units.
        if (codigo == 97 || codigo == 99) {
          const double dx = double(x2 - x1), dy = double(y2 - y1);
          const double comp = std::sqrt(dx * dx + dy * dy);
          const int64_t L = int64_t(std::floor(comp));
          // A bar line of no length has no direction: no measure line.
          if (comp > 0 && L < (int64_t(1) << 40)) {
            const double ux = dx / comp, uy = dy / comp;
            const double recuo = double(L / 3);
            double ax = double(x1) - recuo * ux, ay = double(y1) - recuo * uy;
            double bx = double(x2) - recuo * ux, by = double(y2) - recuo * uy;
            // Multiplied by the scale that E divides by, so the offset is 50 drawn units at any
            // scale, unlike the ticks.
            const double d = 50.0 * double(esc);
            if (vertical) {
              ax += d;
              bx += d;
            } else if (y1 == y2) {
              ay -= d;
              by -= d;
            } else {
              ax += d; ay += d;
              bx += d; by += d;
            }
            const int64_t Ax = int64_t(ax), Ay = int64_t(ay), Bx = int64_t(bx), By = int64_t(by);
            tique(Ax, Ay);
            tique(Bx, By);
            m.Retas.add({E(Ax), E(Ay), E(Bx), E(By), 99.0f, 99});
          }
        }
        int32_t linha = st.UnitAco != 0 ? 1 : 0;
        // Overrides the choice made from UnitAco, so this test has to come second.
        if (r.v[12] == 1 || st.AcoPrinc == 60) linha = 2;
        // The index is checked before the lookup; an index outside 0 to 9, or a negative entry
        // from the lookup, shows the diameter as "?".
        const int32_t ent = r.v[11] >= 0 && r.v[11] <= 9 ? entradaTabFerro(linha, int(r.v[11])) : -1;
        const std::string nome = ent >= 0 ? std::string(tabferro[ent]) : std::string("?");
        TextoModelo tx;
        tx.p = {0, E(r.v[8]), E(r.v[9]), vertical ? 1 : 0, 1, 2};
        tx.texto = ChamadaFerro(codigo, paraInt(r.v[10]), nome, r.comprimento, paraInt(r.v[14]),
                                m.NumeroDeFerrosEdit)
                       .substr(0, kMaxTextoDesenho);
        m.Textos.add(tx);
        break;
      }
      default:
        break;
    }
  });

  // Font slots by kind; the first '*' of a text stands for the diameter sign.
  for (auto& tx : m.Textos.itens) {
    switch (tx.p.tipo) {
      case 4: case 6: tx.fonte = 2; break;
      case 5: case 7: tx.fonte = 1; break;
      default: tx.fonte = 0; break;
    }
    // Only Textos is changed: the copies in EditTextos keep the '*' as it stands in the file.
    trocaPrimeiro(tx.texto, '*', '\xF8');
  }
  // Taken after the second pass so that generated dimension lines, bar lines and ticks widen the
  // limits too.
  int32_t X = 0, Y = 0;
  extremos(m, X, Y);
  LimitesDoDesenho(X, Y, multiplicador1, m.Limitexdes1, m.Limiteydes1);

  junta(res.mensagem, mensagemFim(fim, linhaRuim, "O arquivo de desenho"));
  if (escalaRuim)
    junta(res.mensagem, cformat("A escala do desenho não é positiva: usada a escala %d.", int(st.ESCALAux)));
  if (pontosDescartados > 0)
    junta(res.mensagem, cformat("%d pontos de cota além dos %d de um grupo não foram lidos.", int(pontosDescartados),
                                int(kMaxPontosCota)));
  junta(res.mensagem, m.excedentes());
  return res;
}

ResultadoLeitura LeDesenhoElemento(const std::filesystem::path& arquivo, const std::filesystem::path& planoEscala,
                                   EstadoLeitor& st, ModeloDesenho& m, double multiplicador1) {
  std::error_code ec;
  // Returns before `st` and `m` are touched, so the drawing loaded earlier remains in them; the
  // same holds when the file cannot be read.
  if (!std::filesystem::is_regular_file(arquivo, ec)) return {};
  auto dados = readWholeFile(arquivo);
  if (!dados) return {false, "O arquivo de desenho não pôde ser lido."};
  return LeDesenhoElementoTexto(*dados, planoEscala, st, m, multiplicador1);
}

namespace {

// A line of whole numbers separated by blanks; false when fewer than `n`.
bool numerosDaLinha(std::string_view s, int64_t* v, int n) {
  // Numbers after the n-th are ignored. On failure, the values read before the bad one have
  // already replaced those in `v`.
  for (int i = 0; i < n; ++i)
    if (!inteiroEm(s, v[i])) return false;
  return true;
}

}  // namespace

// Reads lines, then texts, then circles, each section led by its count. `ok` lets a section start
// only if the previous one was read whole, but the frame, limits and messages are still produced
// after a failure.
ResultadoLeitura LeDesenhoPranchaTexto(std::string_view dados, bool comModelo, const DadosObraDesenho& obra,
                                       ModeloDesenho& m, double multiplicador1) {
  ResultadoLeitura res;
  res.existe = true;
  m.elemento = false;
  m.Retas.clear();
  m.Textos.clear();
  m.Circulos.clear();
  Linhas ls(dados);
  std::string_view s;
  Fim fim = Fim::Normal;
  int32_t linhaRuim = 0;
  int64_t v[5] = {};
  auto contagem = [&](int64_t& n) {
    if (!ls.linha(s)) { fim = Fim::Curto; return false; }
    if (!numerosDaLinha(s, &n, 1)) { fim = Fim::Invalido; linhaRuim = ls.numero(); return false; }
    return true;
  };
  auto cinco = [&]() {
    if (!ls.linha(s)) { fim = Fim::Curto; return false; }
    if (!numerosDaLinha(s, v, 5)) { fim = Fim::Invalido; linhaRuim = ls.numero(); return false; }
    return true;
  };
  int32_t X = 0, Y = 0;
  bool ok = true;
  int64_t n = 0;
  if ((ok = contagem(n))) {
    for (int64_t i = 0; i < n; ++i) {
      if (!(ok = cinco())) break;
      // The file gives both x values before both y values, hence the crossed indexes: "0 2000 0
      // 1000 3" is a line from (0,0) to (2000,1000) with pen 3.
      TRetaDesenho l{paraInt(v[0]), paraInt(v[2]), paraInt(v[1]), paraInt(v[3]), float(paraInt(v[4])),
                     paraInt(v[4])};
      X = std::max({X, l.x1, l.x2});
      Y = std::max({Y, l.y1, l.y2});
      m.Retas.add(l);
    }
  }
  if (!comModelo) {
    // Without a template the sheet gets its own frame, 5 units inside the extent of its lines: for
    // X = 2000 and Y = 1000 it runs from (5,5) to (1995,995).
    const int32_t a = 5, bx = paraInt(int64_t(X) - 5), by = paraInt(int64_t(Y) - 5);
    m.Retas.add({a, a, bx, a, 3.0f, 3});
    m.Retas.add({a, by, bx, by, 3.0f, 3});
    m.Retas.add({a, a, a, by, 3.0f, 3});
    m.Retas.add({bx, a, bx, by, 3.0f, 3});
  }
  if (ok && (ok = contagem(n))) {
    for (int64_t i = 0; i < n; ++i) {
      if (!(ok = cinco())) break;
      // The text has a line of its own after its five numbers and may be empty; if that line is
      // absent the text is dropped.
      if (!ls.linha(s)) { fim = Fim::Curto; ok = false; break; }
      TextoModelo tx;
      tx.p = {0, paraInt(v[0]), paraInt(v[1]), paraInt(v[2]), paraInt(v[3]), paraInt(v[4])};
      std::string t(s.substr(0, kMaxTextoDesenho));
      std::replace(t.begin(), t.end(), '!', ' ');
      // Not the same mapping as in element drawings: kind 4 takes slot 0 here and slot 2 there.
      switch (tx.p.tipo) {
        case 5: case 7: tx.fonte = 1; break;
        case 6: tx.fonte = 2; break;
        default: tx.fonte = 0; break;
      }
      struct { const char* chave; const std::string* valor; } marcas[] = {
          {"proprietario", &obra.Proprietario}, {"endereco", &obra.Endereco}, {"nomeobra", &obra.DescObra}};
      bool trocado = false;
      for (const char* prefixo : {"&", "*"}) {
        for (const auto& mk : marcas) {
          if (!trocado && t.find(std::string(prefixo) + mk.chave) != std::string::npos) {
            // The whole text gives way to the value, not just the key: with the address "rua",
            // "Local: &endereco" becomes "  rua". The '&' keys are tried first, and `trocado`
            // keeps an inserted value from being searched for keys in turn.
            t = ("  " + *mk.valor).substr(0, kMaxTextoDesenho);
            trocado = true;
          }
        }
      }
      // Must follow the key search, or the '*' of "*endereco" would already be a diameter sign and
      // the key would not be found.
      trocaPrimeiro(t, '*', '\xF8');
      tx.texto = std::move(t);
      m.Textos.add(tx);
    }
  }
  if (ok && (ok = contagem(n))) {
    for (int64_t i = 0; i < n; ++i) {
      if (!(ok = cinco())) break;
      m.Circulos.add({paraInt(v[0]), paraInt(v[1]), paraInt(v[2]), paraInt(v[3]), paraInt(v[4])});
    }
  }
  // The trailer (two whole numbers) is not used.
  LimitesDoDesenho(X, Y, multiplicador1, m.Limitexdes1, m.Limiteydes1);
  junta(res.mensagem, mensagemFim(fim, linhaRuim, "A prancha"));
  junta(res.mensagem, m.excedentes());
  return res;
}

ResultadoLeitura LeDesenhoPrancha(const std::filesystem::path& arquivo, bool comModelo, const DadosObraDesenho& obra,
                                  ModeloDesenho& m, double multiplicador1) {
  std::error_code ec;
  // As with element drawings, an absent or unreadable file leaves `m` as it was.
  if (!std::filesystem::is_regular_file(arquivo, ec)) return {};
  auto dados = readWholeFile(arquivo);
  if (!dados) return {false, "A prancha não pôde ser lida."};
  return LeDesenhoPranchaTexto(*dados, comModelo, obra, m, multiplicador1);
}

}  // namespace vz::colunex
