/*
 * Reads DXF text in one forward pass and hands out entities whose strings are views into the
 * caller's data. The tokenizer cuts lines and pairs them as code and value, avanca takes each pair
 * into cod_ and val_, and proxima picks lePares or lePolyline by the keyword of a group 0. An
 * entity ends only when the next group 0 has been read, so temPar_ keeps that pair pending for the
 * following call. Once estado_ leaves Lendo, proxima returns false at once.
 */
#include "plantor/architecture/DxfReader.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace vz::plantor {

namespace {

bool ehBranco(char c) { return c == ' ' || c == '\t'; }

std::string_view apara(std::string_view s) {
  while (!s.empty() && ehBranco(s.front())) s.remove_prefix(1);
  while (!s.empty() && ehBranco(s.back())) s.remove_suffix(1);
  return s;
}

// A group code: a whole number, blanks around it allowed.
bool lerCodigo(std::string_view s, int32_t& codigo) {
  const char* p = s.data();
  const char* e = p + s.size();
  while (p < e && ehBranco(*p)) ++p;
  bool negativo = false;
  if (p < e && *p == '-') negativo = true, ++p;
  const char* d = p;
  // Nine digits at most keep v within int32_t. A tenth digit stays unread, so "1234567890" fails
  // the end-of-text test below instead of overflowing.
  int32_t v = 0;
  while (p < e && *p >= '0' && *p <= '9' && p - d < 9) v = v * 10 + (*p++ - '0');
  if (p == d) return false;
  while (p < e && ehBranco(*p)) ++p;
  if (p != e) return false;
  codigo = negativo ? -v : v;
  return true;
}

constexpr std::string_view kBinario = "AutoCAD Binary DXF";

// Bit 1 of a polyline's flags (group 70); a flag out of range sets nothing.
bool fechada(double flags) { return std::fabs(flags) < 2147483647.0 && (int32_t(flags) & 1) != 0; }

}  // namespace

bool lerNumeroDxf(std::string_view texto, double& v) {
  std::string_view s = apara(texto);
  // std::from_chars takes no leading plus, so it is dropped here. "+-5" keeps its plus and is
  // therefore refused.
  if (s.size() >= 2 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
  if (s.empty()) return false;
  double x = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), x, std::chars_format::general);
  // The whole text must be used up, so "12abc" fails, and the finite test is needed because
  // from_chars accepts "inf" and "nan". On failure v keeps its old value.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(x)) return false;
  v = x;
  return true;
}

// ---- Tokenizer ---------------------------------------------------------------

DxfTokenizer::DxfTokenizer(std::string_view dados) : p_(dados.data()), fim_(dados.data() + dados.size()) {
  // Left in place, the mark would make the first code line unreadable, and proximo would take that
  // line for a keyword.
  if (dados.size() >= 3 && dados.substr(0, 3) == "\xEF\xBB\xBF") p_ += 3;  // UTF-8 byte order mark
}

bool DxfTokenizer::linha(std::string_view& s) {
  if (p_ >= fim_) return false;
  const char* nl = static_cast<const char*>(std::memchr(p_, '\n', std::size_t(fim_ - p_)));
  const char* e = nl ? nl : fim_;
  // The test e > p_ keeps an empty line from looking at the byte before it. An empty line is still
  // a line: it is counted and gives an empty view.
  const char* fimTexto = (e > p_ && e[-1] == '\r') ? e - 1 : e;
  s = std::string_view(p_, std::size_t(fimTexto - p_));
  p_ = nl ? nl + 1 : fim_;
  ++linhas_;
  return true;
}

bool DxfTokenizer::proximo(int32_t& codigo, std::string_view& valor) {
  if (estado_ != Estado::Ok) return false;
  std::string_view c;
  if (!linha(c)) {
    estado_ = Estado::Fim;
    return false;
  }
  int32_t cod = 0;
  if (!lerCodigo(c, cod)) {
    // Only one line is consumed here, which keeps the pairs aligned: a first line "LINE" gives (0,
    // "LINE") and the second line is read as a code.
    if (linhas_ == 1) {  // a bare file whose first line is already a keyword
      codigo = 0;
      valor = c;
      return true;
    }
    estado_ = Estado::CodigoInvalido;
    linhaInvalida_ = c;
    return false;
  }
  if (!linha(valor)) {
    estado_ = Estado::SemValor;
    return false;
  }
  codigo = cod;
  return true;
}

// ---- Entity reader -----------------------------------------------------------

DxfReader::DxfReader(std::string_view dados, int32_t maxVertices)
    : tok_(dados), maxVertices_(maxVertices < 0 ? 0 : maxVertices) {
  if (dados.substr(0, kBinario.size()) == kBinario) estado_ = Estado::Binario;
}

// The line recorded is the last one consumed: the code line for a bad code, the value line for a
// bad number.
void DxfReader::erro(Estado s, std::string_view texto) {
  estado_ = s;
  linhaErro_ = tok_.linhas();
  textoErro_ = texto;
}

// The version is spread over two pairs: group 9 with $ACADVER arms esperaVersao_, and the next
// group 1 is decoded. "AC1021" gives 1021 and sets utf8_, "AC1015" leaves it false. Another group
// 9 in between disarms the wait.
void DxfReader::observaCabecalho() {
  if (cod_ == 9) {
    esperaVersao_ = apara(val_) == "$ACADVER";
  } else if (esperaVersao_ && cod_ == 1) {
    esperaVersao_ = false;
    std::string_view v = apara(val_);
    int32_t n = 0;
    if (v.size() > 2 && (v[0] == 'A' || v[0] == 'a') && (v[1] == 'C' || v[1] == 'c') && lerCodigo(v.substr(2), n))
      utf8_ = n >= 1021;
  }
}

// A false result means estado_ has left Lendo, while cod_ and val_ may still hold the previous
// pair. Callers that loop on it must therefore test estado_, not cod_, to learn why the loop
// ended.
bool DxfReader::avanca() {
  if (tok_.proximo(cod_, val_)) {
    if (cod_ == 9 || esperaVersao_) observaCabecalho();
    return true;
  }
  switch (tok_.estado()) {
    case DxfTokenizer::Estado::CodigoInvalido:
      erro(Estado::CodigoInvalido, tok_.linhaInvalida());
      break;
    default:  // the data ended: before its EOF line, or between a code and its value
      erro(Estado::SemEof, {});
      break;
  }
  return false;
}

bool DxfReader::numero(double& v) {
  if (lerNumeroDxf(val_, v)) return true;
  erro(Estado::NumeroInvalido, val_);
  return false;
}

namespace {
// The caller's record is reused from one entity to the next, so each field is reset here; a field
// left out would carry over the previous entity's value.
void limpa(EntidadeDxf& e, TipoEntidadeDxf tipo, int32_t linha) {
  e.tipo = tipo;
  e.linha = linha;
  e.temLayer = false;
  e.layer = {};
  e.x1 = e.y1 = e.x2 = e.y2 = 0;
  e.raio = e.anguloInicial = e.anguloFinal = 0;
  e.temAltura = false;
  e.altura = 0;
  e.angulo = 0;
  e.texto = {};
  e.vertices.clear();
  e.verticesNoArquivo = 0;
  e.fechada = false;
  e.lwpolyline = false;
  e.layersDosVertices.clear();
}
}  // namespace

// The groups of one entity up to the next group 0, which is left pending.
// Coordinates and the layer take their first occurrence; the string, height
// and rotation of a text their last.
bool DxfReader::lePares(EntidadeDxf& e) {
  enum : uint32_t { G8 = 1, G10 = 2, G20 = 4, G11 = 8, G21 = 16, G40 = 32, G50 = 64, G51 = 128 };
  uint32_t vistos = 0;
  // Tested before numero in each condition, so a repeated group is neither parsed nor able to stop
  // the reading with a bad number.
  auto primeiro = [&vistos](uint32_t g) {
    if (vistos & g) return false;
    vistos |= g;
    return true;
  };
  const TipoEntidadeDxf t = e.tipo;
  int32_t aguardaY = -1;  // LWPOLYLINE: the vertex whose 20 is still due
  while (avanca()) {
    switch (cod_) {
      case 0:
        temPar_ = true;
        return true;
      case 8:
        if (primeiro(G8)) e.temLayer = true, e.layer = val_;
        break;
      case 10:
        if (e.lwpolyline) {
          // Groups 10 and 20 repeat for each vertex. With a limit of 49, the fiftieth 10 leaves
          // aguardaY at -1, so its 20 cannot overwrite the y of the last kept vertex, while
          // verticesNoArquivo still becomes 50. A kept vertex without a 20 has y 0.
          aguardaY = -1;
          if (int32_t(e.vertices.size()) < maxVertices_) {
            VerticeDxf v;
            if (!numero(v.x)) return false;
            e.vertices.push_back(v);
            aguardaY = int32_t(e.vertices.size()) - 1;
          }
          ++e.verticesNoArquivo;
        } else if (primeiro(G10) && !numero(e.x1)) {
          return false;
        }
        break;
      case 20:
        if (e.lwpolyline) {
          if (aguardaY >= 0 && !numero(e.vertices[std::size_t(aguardaY)].y)) return false;
          aguardaY = -1;
        } else if (primeiro(G20) && !numero(e.y1)) {
          return false;
        }
        break;
      case 11:
        if (t == TipoEntidadeDxf::Linha && primeiro(G11) && !numero(e.x2)) return false;
        break;
      case 21:
        if (t == TipoEntidadeDxf::Linha && primeiro(G21) && !numero(e.y2)) return false;
        break;
      case 40:
        if (t == TipoEntidadeDxf::Texto) {
          if (!numero(e.altura)) return false;
          e.temAltura = true;
        } else if ((t == TipoEntidadeDxf::Circulo || t == TipoEntidadeDxf::Arco) && primeiro(G40) &&
                   !numero(e.raio)) {
          return false;
        }
        break;
      case 50:
        if (t == TipoEntidadeDxf::Texto) {
          if (!numero(e.angulo)) return false;
        } else if (t == TipoEntidadeDxf::Arco && primeiro(G50) && !numero(e.anguloInicial)) {
          return false;
        }
        break;
      case 51:
        if (t == TipoEntidadeDxf::Arco && primeiro(G51) && !numero(e.anguloFinal)) return false;
        break;
      case 1:
        if (t == TipoEntidadeDxf::Texto) e.texto = val_;
        break;
      case 70:
        if (e.lwpolyline) {
          double f = 0;
          if (!numero(f)) return false;
          e.fechada = fechada(f);
        }
        break;
      default:
        break;
    }
  }
  // The data ended or failed before the next group 0. avanca has set the status, and the half-read
  // entity is not delivered.
  return false;
}

// A POLYLINE header, its VERTEX entities and its SEQEND. The vertices' own
// layers are gathered in order; the header's layer stands in e.layer.
bool DxfReader::lePolyline(EntidadeDxf& e) {
  while (avanca()) {  // the header
    if (cod_ == 0) break;
    if (cod_ == 8 && !e.temLayer) e.temLayer = true, e.layer = val_;
    if (cod_ == 70) {
      double f = 0;
      if (!numero(f)) return false;
      e.fechada = fechada(f);
    }
  }
  // The header loop ends at a group 0 or because avanca failed, and only the status tells the two
  // apart.
  if (estado_ != Estado::Lendo) return false;
  while (apara(val_) == "VERTEX") {
    const bool guarda = int32_t(e.vertices.size()) < maxVertices_;
    VerticeDxf v;
    bool tem10 = false, tem20 = false, temLayer = false;
    std::string_view layer;
    while (avanca()) {
      if (cod_ == 0) break;
      // Vertices beyond the limit are counted below but never parsed, so a bad number in one of
      // them does not stop the import.
      if (!guarda) continue;
      if (cod_ == 8 && !temLayer) temLayer = true, layer = val_;
      else if (cod_ == 10 && !tem10) {
        tem10 = true;
        if (!numero(v.x)) return false;
      } else if (cod_ == 20 && !tem20) {
        tem20 = true;
        if (!numero(v.y)) return false;
      }
    }
    if (estado_ != Estado::Lendo) return false;
    ++e.verticesNoArquivo;
    if (guarda) {
      e.vertices.push_back(v);
      // Vertices on layers A, A, B, A leave A, B, A in the list; a vertex that names no layer adds
      // nothing.
      if (temLayer && (e.layersDosVertices.empty() || e.layersDosVertices.back() != layer))
        e.layersDosVertices.push_back(layer);
    }
  }
  // The groups of SEQEND must be consumed here to reach the next keyword. A polyline without a
  // SEQEND simply ends at whatever keyword follows its vertices, which stays pending for proxima.
  if (apara(val_) == "SEQEND") {
    while (avanca())
      if (cod_ == 0) break;
    if (estado_ != Estado::Lendo) return false;
  }
  temPar_ = true;
  return true;
}

bool DxfReader::proxima(EntidadeDxf& e) {
  while (estado_ == Estado::Lendo) {
    // A keyword left pending by the previous entity is dispatched before anything new is read;
    // otherwise every entity directly after another would be lost.
    if (!temPar_ && !avanca()) return false;
    temPar_ = false;
    // Passes over header variables, tables and the groups of entities that are not wanted.
    if (cod_ != 0) continue;
    const std::string_view k = apara(val_);
    TipoEntidadeDxf tipo;
    bool lw = false;
    if (k == "LINE") tipo = TipoEntidadeDxf::Linha;
    else if (k == "CIRCLE") tipo = TipoEntidadeDxf::Circulo;
    else if (k == "ARC") tipo = TipoEntidadeDxf::Arco;
    else if (k == "POLYLINE") tipo = TipoEntidadeDxf::Polilinha;
    else if (k == "LWPOLYLINE") tipo = TipoEntidadeDxf::Polilinha, lw = true;
    else if (k == "TEXT") tipo = TipoEntidadeDxf::Texto;
    else if (k == "EOF") {
      estado_ = Estado::Eof;
      return false;
    } else {
      continue;
    }
    if (!quer_[int(tipo)]) continue;  // its groups, VERTEX and SEQEND included, are passed over
    // The keyword's value line is the last one consumed, even when its pair was pending, so the
    // line count is the entity's position in the file.
    limpa(e, tipo, tok_.linhas());
    e.lwpolyline = lw;
    const bool ok = (tipo == TipoEntidadeDxf::Polilinha && !lw) ? lePolyline(e) : lePares(e);
    return ok;
  }
  return false;
}

}  // namespace vz::plantor
