/*
 * Turns a column drawing or an assembled sheet into the text of a DXF file, in R14 or the newer
 * layout, and saves it. TextoDxf joins a header table, the entities and a footer table. Template
 * entities come first, for sheets only, then the drawing's own lines, texts and circles. While
 * EscritorDxf writes them it gathers handles, extents and the layers used, and AjustaCabecalho
 * puts these into the header, so the header can only be completed after the last entity. Entities
 * are chained: each writer relies on a "  0" line already standing before it and leaves one for
 * whatever follows.
 */
#include "colunex/viewer/dxf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shared/encoding.h"
#include "shared/paths.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace fs = std::filesystem;

// ---- Settings ----------------------------------------------------------------------

bool LeConfigDxf(const fs::path& arquivo, ConfigDxf& c) {
  // False means only that the file could not be opened, and c is then untouched. A file that ends
  // early still returns true, with the missing fonts blank and the missing numbers 0.
  auto r = TextReader::open(arquivo);
  if (!r) return false;
  // Filled as a copy and assigned to c at the end, so c never holds half-read settings.
  ConfigDxf n = c;
  for (auto& f : n.tabfonte) {
    std::string s;
    if (!r->readLine(s, kMaxNomeFonte)) s.clear();
    f = s;
  }
  // Each number stands on its own line; a line that is not a number reads 0.
  auto inteiro = [&](int32_t& v) {
    std::string s;
    // strtol stops at the first character that is not a digit, so "12abc" reads 12.
    v = r->readLine(s, 99) ? int32_t(std::strtol(s.c_str(), nullptr, 10)) : 0;
  };
  for (auto& v : n.tabtamanho) inteiro(v);
  for (auto& v : n.tabcortexto) inteiro(v);
  for (auto& v : n.pittraco) inteiro(v);
  for (auto& v : n.cortraco) inteiro(v);
  c = n;
  return true;
}

// The file has no labels: a value is known only by its line position. The order of these loops
// must match LeConfigDxf exactly, and a change in the length of any table shifts every later value
// of files already saved.
bool GravaConfigDxf(const fs::path& arquivo, const ConfigDxf& c, std::string* err) {
  TextWriter w;
  // Cut to the limit the reader uses, so a long name comes back as it was stored.
  for (const auto& f : c.tabfonte) w.line(f.substr(0, kMaxNomeFonte));
  for (int32_t v : c.tabtamanho) w.printf("%d\n", v);
  for (int32_t v : c.tabcortexto) w.printf("%d\n", v);
  for (int32_t v : c.pittraco) w.printf("%d\n", v);
  for (int32_t v : c.cortraco) w.printf("%d\n", v);
  return w.commit(arquivo, err);
}

fs::path caminhoConfigDxf() { return tabelasFile("configdxf.par"); }

int32_t CorDxf(int32_t i) {
  // Palette colour -> DXF colour number of the same or the nearest shade.
  static constexpr int32_t aci[16] = {
      7,    // black: the drawing colour (black on paper, white on a dark screen)
      15,   // brown
      96,   // green
      56,   // olive
      176,  // navy
      216,  // purple
      136,  // teal
      8,    // grey
      9,    // silver
      1,    // red
      3,    // lime
      2,    // yellow
      5,    // blue
      6,    // fuchsia
      4,    // aqua
      255,  // white
  };
  // Out-of-range colours take the nearest end: -1 gives entry 0, DXF colour 7, and 20 gives entry
  // 15, DXF colour 255.
  return aci[std::clamp(i, 0, 15)];
}

// Thickness units count as 0.25 mm and DXF weights are hundredths of a millimetre from a fixed
// list, so the nearest listed weight is taken. Thickness 2 asks for 50 and gets it; 9 asks for 225
// and gets 211, the largest; a negative one gets 0.
int32_t PesoLinhaDxf(int32_t espessura) {
  static constexpr int32_t pesos[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120,
                                      140, 158, 200, 211};
  // Widened to 64 bits before multiplying, so a huge thickness cannot overflow.
  const int64_t alvo = std::max<int64_t>(0, int64_t(espessura) * 25);
  int32_t melhor = 25;
  int64_t dif = INT64_MAX;
  for (int32_t p : pesos) {
    const int64_t d = std::llabs(int64_t(p) - alvo);
    // The strict comparison lets the thinner weight win a tie: thickness 3 asks for 75, equally
    // far from 70 and 80, and gets 70.
    if (d < dif) dif = d, melhor = p;
  }
  return melhor;
}

// ---- Entity writers ----------------------------------------------------------------

void EscritorDxf::grupo(int codigo, std::string_view valor) {
  // One DXF group is two lines, the code padded to three columns and then the value. The value
  // goes out as given, so it must hold no line end.
  out_ += cformat("%3d\r\n", codigo);
  out_.append(valor);
  out_ += "\r\n";
}
void EscritorDxf::grupoInt(int codigo, int64_t v) { grupo(codigo, cformat("%lld", static_cast<long long>(v))); }
void EscritorDxf::grupoReal(int codigo, double v) { grupo(codigo, cformat("%.2f", v)); }

// Grows the box that later becomes $EXTMIN, $EXTMAX and the saved view. A single NaN or infinity
// would spoil all of these, so such points are left out.
void EscritorDxf::estende(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (ext_.vazia) {
    // The first point sets both corners; starting from zeros would pull the origin into every
    // drawing.
    ext_ = {false, x, y, x, y};
    return;
  }
  ext_.xmin = std::min(ext_.xmin, x);
  ext_.ymin = std::min(ext_.ymin, y);
  ext_.xmax = std::max(ext_.xmax, x);
  ext_.ymax = std::max(ext_.ymax, y);
}

// NumeroDoLayer must be set before the call: it is written here and also remembered, so that
// AjustaCabecalho can declare layers the header lacks.
void EscritorDxf::cabecaEntidade(const char* tipo, bool comCor, int32_t cor, int32_t espessura) {
  // Every entity closes with the "  0" of the next one.
  layers_.insert(NumeroDoLayer);
  out_ += tipo;
  out_ += "\r\n";
  // Raised before use, so IDDXF always holds the last handle given out. AjustaCabecalho continues
  // from it and TextoDxf counts the entities with it.
  ++IDDXF;
  grupo(5, cformat("%X", IDDXF));
  // Group 330 is the owner's handle, fixed here at 1F, so a header table has to define an owner
  // under that handle.
  grupo(330, "1F");
  grupo(100, "AcDbEntity");
  grupoInt(8, NumeroDoLayer);
  if (comCor) {
    grupoInt(62, CorDxf(cor));
    // R14 has no line weights; group 370 belongs to later DXF versions.
    if (versao_ != VersaoDxf::R14) grupoInt(370, PesoLinhaDxf(espessura));
  }
}

// The pen chooses the layer: 5 goes to layer 10, 2 and 99 to layer 8, 0 to layer 1, and any other
// pen to the layer of its own number. Only layer 8 by way of pen 2 or 99 takes the configured
// colour and thickness; the rest keep palette colour 1 and thickness 1. These fields are set even
// when GeraDxf is off and nothing is written.
void EscritorDxf::DesenhaLinha(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t pena) {
  CorDoTraco = 1;
  EspessuraTraco = 1;
  if (pena == 99) pena = 2;
  if (pena == 5) {
    NumeroDoLayer = 10;
  } else if (pena == 2) {
    NumeroDoLayer = 8;
    CorDoTraco = cfg_.cortraco[1];
    EspessuraTraco = cfg_.pittraco[1];
  } else if (pena == 0) {
    NumeroDoLayer = 1;
  } else {
    NumeroDoLayer = pena;
  }
  if (!GeraDxf) return;
  cabecaEntidade("LINE", true, CorDoTraco, EspessuraTraco);
  estende(double(x1), double(y1));
  estende(double(x2), double(y2));
  grupo(100, "AcDbLine");
  grupoReal(10, double(x1));
  grupoReal(20, double(y1));
  grupo(30, "0.0");
  grupoReal(11, double(x2));
  grupoReal(21, double(y2));
  grupo(31, "0.0");
  // Opens the next entity, or the footer after the last one. Leaving it out would run two entities
  // together.
  out_ += "  0\r\n";
}

// Unlike lines, a circle uses its pen as the layer number unchanged, and pen 8 is the one that
// takes the configured colour and thickness.
void EscritorDxf::DesenhaCirculo(int64_t x, int64_t y, int64_t r, int32_t pena) {
  CorDoTraco = 1;
  EspessuraTraco = 1;
  NumeroDoLayer = pena;
  if (pena == 8) {
    CorDoTraco = cfg_.cortraco[1];
    EspessuraTraco = cfg_.pittraco[1];
  }
  // A circle of no radius is a point of the box, not a circle: not written.
  if (!GeraDxf || r <= 0) return;
  cabecaEntidade("CIRCLE", true, CorDoTraco, EspessuraTraco);
  estende(double(x - r), double(y - r));
  estende(double(x + r), double(y + r));
  grupo(100, "AcDbCircle");
  grupoReal(10, double(x));
  grupoReal(20, double(y));
  grupo(30, "0.0");
  grupoReal(40, double(r));
  out_ += "  0\r\n";
}

// Loads font, size and text colour together from one of three slots; a slot number outside 0 to 2
// is held to the nearest end.
void EscritorDxf::fonteDoSlot(int32_t fonte) {
  const std::size_t s = std::size_t(std::clamp(fonte, 0, 2));
  FonteImprimir = cfg_.tabfonte[s];
  TamanhoFonte = cfg_.tabtamanho[s];
  CorDoFonte = cfg_.tabcortexto[s];
}

// Shared by drawing and template texts. AnguloTexto, NumeroDoLayer and the slot's fields must be
// set first. With comCor false neither colour nor style is written, so the entity follows its
// layer and the default style.
void EscritorDxf::texto(double x, double y, bool comCor, double altura, std::string_view t) {
  cabecaEntidade("TEXT", comCor, CorDoFonte, 1);
  // The text's box, its characters taken as wide as 0.7 of its height.
  {
    const double a = double(AnguloTexto) * 3.14159265358979 / 180.0;
    const double c = std::isfinite(a) ? std::cos(a) : 1.0, s = std::isfinite(a) ? std::sin(a) : 0.0;
    // At height 10, four characters are 28 long: unrotated the box reaches (x+28, y+10), and at 90
    // degrees (x-10, y+28). All four corners are added because rotation can make any of them the
    // outermost.
    const double L = 0.7 * altura * double(t.size());
    estende(x, y);
    estende(x + L * c, y + L * s);
    estende(x - altura * s, y + altura * c);
    estende(x + L * c - altura * s, y + L * s + altura * c);
  }
  grupo(100, "AcDbText");
  grupoReal(10, x);
  grupoReal(20, y);
  grupo(30, "0.0");
  grupoReal(40, altura);
  // The text in the header's encoding; a line end inside would break the file.
  std::string v(t);
  std::replace(v.begin(), v.end(), '\r', ' ');
  std::replace(v.begin(), v.end(), '\n', ' ');
  grupo(1, versao_ == VersaoDxf::R14 ? v : cp1252ToUtf8(v));
  // Angle 0 is the DXF default and is left out.
  if (AnguloTexto != 0) grupoReal(50, double(AnguloTexto));
  grupo(41, "1.0");  // as wide as the screen draws it
  if (comCor && !FonteImprimir.empty())
    grupo(7, versao_ == VersaoDxf::R14 ? FonteImprimir : cp1252ToUtf8(FonteImprimir));
  // A DXF TEXT carries this subclass marker twice, the second one after the text's own data.
  grupo(100, "AcDbText");
  out_ += "  0\r\n";
}

namespace {
// The angle argument has two forms: exactly 1 means vertical, 90 degrees, and anything else is
// thousandths of a degree, so 45000 gives 45 and 0 stays 0.
float anguloDoArgumento(double a) { return a == 1.0 ? 90.0f : float(a / 1000.0); }
}  // namespace

// Text type 1 goes to layer 4 and other types to the layer of their own number; layers 4 to 7 then
// get a small shift off their position. The unnamed size argument is ignored, as the height comes
// from the configured slot.
void EscritorDxf::EscreveTesto(int64_t x, int64_t y, int32_t tipo, int32_t fonte, double angulo, int32_t,
                               std::string_view t) {
  NumeroDoLayer = tipo == 1 ? 4 : tipo;
  double X = double(x), Y = double(y);
  if (NumeroDoLayer == 4) Y += 0.5;
  else if (NumeroDoLayer == 5 || NumeroDoLayer == 6) Y += 0.4;
  else if (NumeroDoLayer == 7) X -= 0.4;
  fonteDoSlot(fonte);
  TextoAImprimir.assign(t);
  AnguloTexto = anguloDoArgumento(angulo);
  if (!GeraDxf) return;
  // The height is the configured size divided by 1.5: size 30 is written as 20.00.
  texto(X, Y, true, double(TamanhoFonte) / 1.5, t);
}

// Template coordinates are multiplied by 10 to reach the drawing's scale, for the extents as well
// as the entity. No colour is written, so the line takes that of its layer.
void EscritorDxf::DesenhaLinhaModelo(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t layer) {
  CorDoTraco = 1;
  EspessuraTraco = 1;
  NumeroDoLayer = layer;
  if (!GeraDxf) return;
  cabecaEntidade("LINE", false, 0, 0);
  estende(double(x1) * 10, double(y1) * 10);
  estende(double(x2) * 10, double(y2) * 10);
  grupo(100, "AcDbLine");
  grupoReal(10, double(x1) * 10);
  grupoReal(20, double(y1) * 10);
  grupo(30, "0.0");
  grupoReal(11, double(x2) * 10);
  grupoReal(21, double(y2) * 10);
  grupo(31, "0.0");
  out_ += "  0\r\n";
}

// Same scaling by 10 as the template lines. The slot decides the height only, since texto is
// called without colour.
void EscritorDxf::EscreveTestoModelo(int64_t x, int64_t y, int32_t layer, int32_t fonte, double angulo, int32_t,
                                     std::string_view t) {
  NumeroDoLayer = layer;
  fonteDoSlot(fonte);
  TextoAImprimir.assign(t);
  AnguloTexto = anguloDoArgumento(angulo);
  if (!GeraDxf) return;
  const std::string salva = FonteImprimir;
  FonteImprimir.clear();  // template texts keep the template's own style
  texto(double(x) * 10, double(y) * 10, false, double(TamanhoFonte) / 1.5, t);
  FonteImprimir = salva;
}

// ---- Template and keys -------------------------------------------------------------

TabelasDxf TabelasDaInstalacao(VersaoDxf v) {
  TabelasDxf t;
  t.cabecalho = tabelasFile(v == VersaoDxf::R14 ? "initdxfR14.par" : "initdxf2013.par");
  t.rodape = tabelasFile(v == VersaoDxf::R14 ? "fimdxfR14.par" : "fimdxf2013.par");
  return t;
}

// Files are searched in the order given and the first match wins. Keys and values alternate line
// by line, and "#FIM" ends only the current file. A key found nowhere yields four blanks, so the
// sheet shows an empty field instead of the key.
std::string ValorDaChave(const std::string& chave, const std::vector<fs::path>& arquivos) {
  for (const auto& a : arquivos) {
    if (a.empty()) continue;
    auto r = TextReader::open(a);
    if (!r) continue;
    std::string k, v;
    while (r->readLine(k, 29)) {
      if (k == "#FIM") break;
      if (!r->readLine(v, 99)) v.clear();
      if (k == chave) return v;
    }
  }
  return "    ";
}

namespace {

std::string_view semBrancos(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Fractions are cut toward zero, so "12.9" gives 12. The limit of 2.0e8 keeps the conversion to
// int32_t defined, and infinities and NaN give 0.
int32_t inteiroCortado(const std::string& s) {
  const double d = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(d)) return 0;
  return int32_t(std::clamp(d, -2.0e8, 2.0e8));
}

}  // namespace

// Walks the template's ENTITIES section and takes its LINE and TEXT entities. Each goes both to
// the model's Edit lists, for the screen, and to the writer. The lists are added to, not cleared
// first.
void EntidadesDoModelo(const TabelasDxf& t, EscritorDxf& w, ModeloDesenho& m) {
  if (t.modelo.empty()) return;
  auto r = TextReader::open(t.modelo);
  if (!r) return;
  std::string s;
  while (r->readLine(s))
    if (semBrancos(s) == "ENTITIES") break;
  const std::vector<fs::path> chaves = {t.tbmodelo, t.chavesSelo, t.chavesFerro};
  // Values missing from an entity keep those of the previous one.
  int32_t layer = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, altura = 0;
  std::string texto;
  while (r->readLine(s)) {
    const std::string_view nome = semBrancos(s);
    if (nome == "EOF") break;
    const bool reta = nome == "LINE", eTexto = nome == "TEXT";
    if (!reta && !eTexto) continue;
    // The angle is the exception to carrying values over: it starts at 0 for each entity, so a
    // text after a rotated one is not rotated too.
    double angulo = 0;
    std::string codigo, valor;
    while (r->readLine(codigo)) {
      const std::string_view c = semBrancos(codigo);
      // Code 0 ends the entity; its value, the next entity's name, is left for the outer loop to
      // read.
      if (c == "0") break;
      if (!r->readLine(valor)) break;
      const int cod = int(std::strtol(std::string(c).c_str(), nullptr, 10));
      switch (cod) {
        case 8: layer = inteiroCortado(valor); break;
        case 10: x1 = inteiroCortado(valor); break;
        case 20: y1 = inteiroCortado(valor); break;
        case 11: x2 = inteiroCortado(valor); break;
        case 21: y2 = inteiroCortado(valor); break;
        case 40: altura = inteiroCortado(valor); break;
        case 50: {
          // A template angle is read as a finite number of degrees: "nan",
          // "inf" or a value beyond a turn is held to 0 or to the turn.
          const double a = std::strtod(valor.c_str(), nullptr);
          angulo = std::isfinite(a) ? std::clamp(a, -360.0, 360.0) : 0.0;
          break;
        }
        case 1: texto = valor.substr(0, kMaxTextoDesenho); break;
        default: break;
      }
    }
    if (reta) {
      m.EditRetas.add({x1, y1, x2, y2, float(layer), layer});
      w.DesenhaLinhaModelo(x1, y1, x2, y2, layer);
    } else {
      // The lookup works on a copy. texto keeps the raw key, so a following entity without a text
      // of its own looks the key up again.
      std::string t2 = texto;
      if (!t2.empty() && t2[0] == '#') t2 = ValorDaChave(t2, chaves).substr(0, 99);
      // The template's angle is in degrees; the text writer takes thousandths.
      const double arg = angulo * 1000.0;
      TextoModelo tx;
      tx.p = {0, x1, y1, int32_t(angulo), altura, layer};
      tx.texto = t2;
      tx.fonte = 0;
      m.EditTextos.add(tx);
      w.EscreveTestoModelo(x1, y1, layer, 2, arg, altura, t2);
    }
  }
}

// Writes the drawing's own entities in the order lines, texts, circles. Element drawings take a
// line's pen from pena, sheets from penaf.
void PassesDeSaida(const ModeloDesenho& m, EscritorDxf& w) {
  for (const auto& l : m.Retas.itens) {
    const int32_t pena = m.elemento ? l.pena : int32_t(l.penaf);
    w.DesenhaLinha(l.x1, l.y1, l.x2, l.y2, pena);
  }
  for (const auto& t : m.Textos.itens) {
    int64_t x = t.p.x, y = t.p.y;
    // Lifts horizontal text 2 units off its base point; any other orientation moves it left
    // instead, which is the same direction once the text stands vertical.
    if (t.p.orientacao == 0) y += 2;
    else x -= 2;
    w.EscreveTesto(x, y, t.p.tipo, t.fonte, double(t.p.orientacao), t.p.tamanho, t.texto);
  }
  for (const auto& c : m.Circulos.itens) {
    // A circle is stored by two corners of its box: (40,40) and (60,60) give centre (50,50) and
    // radius 10. The radius comes from the height alone. Widening before the subtraction avoids
    // overflow, and llabs allows the corners in either order.
    const int64_t cx = int64_t(c.x1) + (int64_t(c.x2) - c.x1) / 2;
    const int64_t cy = int64_t(c.y1) + (int64_t(c.y2) - c.y1) / 2;
    const int64_t r = std::llabs(int64_t(c.y2) - c.y1) / 2;
    w.DesenhaCirculo(cx, cy, r, c.pena);
  }
}

namespace {

// The header table as group pairs (code line, value line); its last line, the
// "  0" of the first entity, stands alone.
struct Cabecalho {
  std::vector<std::string> linhas;
  // strtol also returns 0 for a blank line, so the second test keeps blank lines from passing as
  // code 0. A true result also proves that valor(par) is in range.
  bool codigo(std::size_t par, int c) const {
    return 2 * par + 1 < linhas.size() && std::strtol(linhas[2 * par].c_str(), nullptr, 10) == c &&
           !semBrancos(linhas[2 * par]).empty();
  }
  std::string& valor(std::size_t par) { return linhas[2 * par + 1]; }
  const std::string& valor(std::size_t par) const { return linhas[2 * par + 1]; }
  // The division drops the lone last line: 7 lines make 3 pairs.
  std::size_t pares() const { return linhas.size() / 2; }
  bool eh(std::size_t par, int c, std::string_view v) const { return codigo(par, c) && semBrancos(valor(par)) == v; }
};

std::string real(double v) { return cformat("%.2f", v); }

// Header values that depend on the drawing: the handle seed, the extents, the
// units (none: drawing units, not a length) and the saved view; layers the
// entities use that the layer table lacks are declared, with handles after the
// entities'. Returns the next free handle.
uint32_t AjustaCabecalho(Cabecalho& c, const EscritorDxf& w, VersaoDxf v) {
  EscritorDxf::Extensao e = w.extensao();
  if (e.vazia) e = {false, 0, 0, 0, 0};
  uint32_t proximo = w.IDDXF + 1;
  const std::size_t n = c.pares();
  // n stands for "not found". Only the position is kept here, because the layers added below still
  // take handles and the seed must lie above them.
  std::size_t semente = n;
  for (std::size_t i = 0; i < n; ++i) {
    if (!c.codigo(i, 9)) continue;
    const std::string_view var = semBrancos(c.valor(i));
    auto ponto = [&](double x, double y) {
      // A variable's values run to the next variable (code 9) or the next section (code 0); going
      // further would overwrite other variables' points.
      for (std::size_t j = i + 1; j < n && !c.codigo(j, 9) && !c.codigo(j, 0); ++j) {
        if (c.codigo(j, 10)) c.valor(j) = real(x);
        else if (c.codigo(j, 20)) c.valor(j) = real(y);
      }
    };
    if (var == "$EXTMIN") ponto(e.xmin, e.ymin);
    else if (var == "$EXTMAX") ponto(e.xmax, e.ymax);
    else if (var == "$INSUNITS" && i + 1 < n && c.codigo(i + 1, 70)) c.valor(i + 1) = "0";
    else if (var == "$HANDSEED" && i + 1 < n && c.codigo(i + 1, 5)) semente = i + 1;
  }
  // The saved view of the active viewport on the drawing.
  for (std::size_t i = 0; i < n; ++i) {
    if (!c.eh(i, 0, "VPORT")) continue;
    std::size_t fim = i + 1;
    bool ativo = false;
    while (fim < n && !c.codigo(fim, 0)) ativo |= c.eh(fim++, 2, "*Active");
    // Other viewport entries keep the view stored in the table.
    if (!ativo) continue;
    double aspecto = 1.0;
    for (std::size_t j = i + 1; j < fim; ++j)
      if (c.codigo(j, 41)) aspecto = std::strtod(c.valor(j).c_str(), nullptr);
    // A missing or unusable ratio counts as square, which also rules out a division by zero below.
    if (!(aspecto > 0.01 && aspecto < 100)) aspecto = 1.0;
    const double largura = e.xmax - e.xmin, altura = e.ymax - e.ymin;
    // The view height must show the width too. A 200 by 50 drawing at ratio 2 needs max(50, 100,
    // 1) = 100, written as 105 with the margin. The 1 keeps the view from collapsing for an empty
    // drawing.
    const double vista = std::max({altura, largura / aspecto, 1.0}) * 1.05;
    for (std::size_t j = i + 1; j < fim; ++j) {
      if (c.codigo(j, 12)) c.valor(j) = real((e.xmin + e.xmax) / 2);
      else if (c.codigo(j, 22)) c.valor(j) = real((e.ymin + e.ymax) / 2);
      else if (c.codigo(j, 40)) c.valor(j) = real(vista);
    }
  }
  // Layers used and not declared.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (!c.eh(i, 0, "TABLE") || !c.eh(i + 1, 2, "LAYER")) continue;
    // Becomes the handle of the layer table itself, from its first group 5; the new layers name it
    // as their owner.
    std::string dono = "0";
    std::size_t contagem = n;
    std::set<std::string> declarados;
    std::size_t j = i + 2;
    for (; j < n && !c.eh(j, 0, "ENDTAB"); ++j) {
      if (c.codigo(j, 0)) continue;
      const bool cabecaTabela = contagem == n || dono == "0";
      if (c.codigo(j, 5) && dono == "0") dono = std::string(semBrancos(c.valor(j)));
      else if (c.codigo(j, 70) && contagem == n && cabecaTabela) contagem = j;
      else if (c.codigo(j, 2)) declarados.insert(std::string(semBrancos(c.valor(j))));
    }
    // Without an ENDTAB there is no known place to insert, so the table is left as it is.
    if (j >= n) break;
    std::vector<std::string> novos;
    int32_t acrescentados = 0;
    for (int32_t layer : w.layersUsados()) {
      const std::string nome = std::to_string(layer);
      if (declarados.count(nome)) continue;
      auto par = [&](int cod, const std::string& val) {
        novos.push_back(cformat("%3d", cod));
        novos.push_back(val);
      };
      par(0, "LAYER");
      // Handles go on from the last entity: if that was 200, two missing layers get 201 and 202
      // and the seed becomes 203, all in hexadecimal.
      par(5, cformat("%X", proximo++));
      par(330, dono);
      par(100, "AcDbSymbolTableRecord");
      par(100, "AcDbLayerTableRecord");
      par(2, nome);
      par(70, "0");
      par(62, "7");
      par(6, "Continuous");
      if (v != VersaoDxf::R14) par(370, "-3");
      ++acrescentados;
    }
    if (contagem != n)
      c.valor(contagem) = std::to_string(std::strtol(c.valor(contagem).c_str(), nullptr, 10) + acrescentados);
    // Inserted just before the ENDTAB pair, at two lines per pair. n and later positions are stale
    // from here on, hence the break.
    c.linhas.insert(c.linhas.begin() + std::ptrdiff_t(2 * j), novos.begin(), novos.end());
    break;
  }
  // The next free handle, above every entity and layer.
  if (semente < n) c.valor(semente) = cformat("%X", proximo);
  return proximo;
}

}  // namespace

// Both tables are opened before any work, so a missing one returns with ok false, m unchanged and
// dxf not assigned. A table without its end mark does not stop the output: ok is true and mensagem
// carries the warning.
ResultadoDxf TextoDxf(ModeloDesenho& m, const ConfigDxf& cfg, VersaoDxf v, const TabelasDxf& t, std::string& dxf) {
  ResultadoDxf res;
  auto cab = TextReader::open(t.cabecalho);
  if (!cab) {
    res.mensagem = "Falta a tabela de cabeçalho DXF " + t.cabecalho.filename().string() + " na pasta tabelas.";
    return res;
  }
  auto rod = TextReader::open(t.rodape);
  if (!rod) {
    res.mensagem = "Falta a tabela de fim DXF " + t.rodape.filename().string() + " na pasta tabelas.";
    return res;
  }
  // The header is kept apart until the drawing is known.
  Cabecalho c;
  std::string s;
  bool fechado = false;
  for (bool primeira = true; cab->readLine(s); primeira = false) {
    if (!primeira && s == "##F") {
      fechado = true;
      break;
    }
    c.linhas.push_back(s);
  }
  // The last line of the header is the "  0" of the first entity: each
  // writer starts with the entity's name and ends with the next "  0".
  if (!fechado) res.mensagem = "A tabela de cabeçalho DXF não tem a sua linha final ##F.";

  EscritorDxf w(cfg, v, true);
  w.saida().reserve(std::size_t(m.Retas.size() + m.Textos.size() + m.Circulos.size()) * 160 + 4096);
  // Must run before AjustaCabecalho, as template entities also count toward handles, extents and
  // layers.
  if (!m.elemento) EntidadesDoModelo(t, w, m);
  PassesDeSaida(m, w);
  AjustaCabecalho(c, w, v);

  std::string out;
  out.reserve(w.saida().size() + c.linhas.size() * 12 + 16384);
  for (const std::string& l : c.linhas) {
    out += l;
    out += "\r\n";
  }
  out += w.saida();
  // Footer: its first line is the name that follows the last "  0".
  bool eof = false;
  for (; rod->readLine(s);) {
    out += s;
    out += "\r\n";
    if (s == "EOF") {
      eof = true;
      break;
    }
  }
  // An earlier warning about the header is kept rather than replaced.
  if (!eof && res.mensagem.empty()) res.mensagem = "A tabela de fim DXF não termina em EOF.";
  res.entidades = int32_t(w.IDDXF - kHandleInicial);
  res.ok = true;
  dxf = std::move(out);
  return res;
}

ResultadoDxf GravaDxf(ModeloDesenho& m, const ConfigDxf& cfg, VersaoDxf v, const TabelasDxf& t, const fs::path& saida) {
  std::string dxf;
  ResultadoDxf r = TextoDxf(m, cfg, v, t, dxf);
  if (!r.ok) return r;
  std::error_code ec;
  // The error code is not examined: if the folder cannot be made, the write below fails and
  // reports it.
  fs::create_directories(saida.parent_path(), ec);
  std::string err;
  if (!writeFileAtomic(saida, dxf, &err)) {
    r.ok = false;
    r.mensagem = "Não foi possível gravar " + saida.string() + ": " + err;
  }
  return r;
}

// Only the first dot is replaced, so "CUR011P.1" becomes "CUR011P_1.dxf" and the drawing's number
// does not end up as a file extension.
fs::path caminhoDxfDoDesenho(const std::string& obra, const std::string& nomeDesenho) {
  std::string n = nomeDesenho;
  const std::size_t p = n.find('.');
  if (p != std::string::npos) n[p] = '_';
  return dxfsDir(obra) / (n + ".dxf");
}

}  // namespace vz::colunex
