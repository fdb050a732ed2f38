#pragma once
// Reading of DXF drawings as text: a tokenizer of (group code, value) pairs
// over the whole file held in memory, and an entity reader on top of it that
// hands out the entities the plan editor keeps (LINE, CIRCLE, ARC, POLYLINE
// with its VERTEX/SEQEND, LWPOLYLINE, TEXT) as plain records.
//
// Values are taken by their group code inside each entity, so files written
// with subclass markers (group 100) and extra groups between the coordinates
// (release 2000 and later) read the same as release 12 files. Entities are
// recognised wherever a group 0 names them, so entities inside block
// definitions are read too; block insertions are not expanded. Nothing here
// trusts the file: every read stays inside the data, every number is checked,
// and a malformed file ends the reading with a status that says why.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vz::plantor {

// Splits DXF text into (group code, value) pairs. Lines end in LF or CR LF;
// the last line may lack its end. Group codes may carry blanks around them.
class DxfTokenizer {
 public:
  enum class Estado { Ok, Fim, CodigoInvalido, SemValor };

  explicit DxfTokenizer(std::string_view dados);

  // The next pair, or false at the end of the data or at a group-code line
  // that is not a whole number (estado() tells which). A first line that is
  // not a group code is taken as the value of a group 0, so a bare file that
  // starts with its first keyword reads as it always did.
  bool proximo(int32_t& codigo, std::string_view& valor);

  Estado estado() const { return estado_; }
  // File lines consumed so far (the value line of the last pair included).
  int32_t linhas() const { return linhas_; }
  // The line that could not be read as a group code (when CodigoInvalido).
  std::string_view linhaInvalida() const { return linhaInvalida_; }

 private:
  bool linha(std::string_view& s);

  const char* p_;
  const char* fim_;
  int32_t linhas_ = 0;
  Estado estado_ = Estado::Ok;
  std::string_view linhaInvalida_;
};

// A number of a DXF value line: '.' as decimal point, an optional sign and
// exponent, blanks around it allowed. False when the text is not such a
// number or is not finite.
bool lerNumeroDxf(std::string_view texto, double& v);

enum class TipoEntidadeDxf : uint8_t { Linha, Circulo, Arco, Polilinha, Texto };

struct VerticeDxf {
  double x = 0, y = 0;
};

// One entity as the file gives it. Names and strings are views into the file
// data, in the file's own encoding (see DxfReader::utf8()).
struct EntidadeDxf {
  TipoEntidadeDxf tipo = TipoEntidadeDxf::Linha;
  int32_t linha = 0;           // file line of its keyword
  bool temLayer = false;       // group 8 present
  std::string_view layer;      // group 8
  // LINE: the two ends (10, 20; 11, 21). CIRCLE, ARC: the centre in x1, y1.
  // TEXT: the insertion point in x1, y1.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double raio = 0;                            // CIRCLE, ARC: 40
  double anguloInicial = 0, anguloFinal = 0;  // ARC: 50, 51
  bool temAltura = false;                     // TEXT: 40 present
  double altura = 0;                          // TEXT: 40
  double angulo = 0;                          // TEXT: 50 (0 when absent)
  std::string_view texto;                     // TEXT: 1
  // POLYLINE, LWPOLYLINE: the vertices kept (at most the reader's limit), the
  // number the file holds, the closed flag (70 bit 1), and for a POLYLINE the
  // layers its VERTEX entities name, in order, repeats in a row collapsed.
  std::vector<VerticeDxf> vertices;
  int32_t verticesNoArquivo = 0;
  bool fechada = false;
  bool lwpolyline = false;
  std::vector<std::string_view> layersDosVertices;
};

class DxfReader {
 public:
  enum class Estado {
    Lendo,          // more entities may follow
    Eof,            // the EOF line was read
    SemEof,         // the data ended before an EOF line
    CodigoInvalido, // a group-code line is not a whole number
    NumeroInvalido, // a value the reader needs is not a number
    Binario,        // a binary DXF, which is not read
  };

  // `maxVertices`: vertices kept of one polyline; the rest are passed over.
  // `dados` must outlive the reader: entities hold views into it.
  explicit DxfReader(std::string_view dados, int32_t maxVertices = 49);

  // Which kinds are read; the others are passed over without looking at
  // their values. May change between calls (the polyline table fills up).
  void le(TipoEntidadeDxf tipo, bool sim) { quer_[int(tipo)] = sim; }

  // The next wanted entity into `e` (its vectors are reused). False when the
  // reading ended: at EOF or on an error, as estado() tells.
  bool proxima(EntidadeDxf& e);

  Estado estado() const { return estado_; }
  // File lines read, up to and including the EOF line.
  int32_t linhas() const { return tok_.linhas(); }
  // Where an error lies: its file line and the offending text.
  int32_t linhaDoErro() const { return linhaErro_; }
  std::string_view textoDoErro() const { return textoErro_; }
  // Release 2007 and later write names and texts in UTF-8 ($ACADVER AC1021
  // and above); earlier releases write the drawing's 8-bit code page.
  bool utf8() const { return utf8_; }

 private:
  bool avanca();  // reads the next pair into cod_/val_
  bool numero(double& v);
  bool lePares(EntidadeDxf& e);
  bool lePolyline(EntidadeDxf& e);
  void observaCabecalho();
  void erro(Estado s, std::string_view texto);

  DxfTokenizer tok_;
  int32_t maxVertices_;
  bool quer_[5] = {true, true, true, true, true};
  Estado estado_ = Estado::Lendo;
  int32_t cod_ = -1;
  std::string_view val_;
  bool temPar_ = false;  // cod_/val_ hold a pair not yet dispatched
  bool utf8_ = false;
  bool esperaVersao_ = false;
  int32_t linhaErro_ = 0;
  std::string_view textoErro_;
};

}  // namespace vz::plantor
