/*
 * Builds the text of a DXF file in memory, one code and value pair at a time, starting inside an
 * open ENTITIES section. The entity methods append through par and num and return the object, so a
 * drawing is written as one chain of calls. The chain ends with fim for a complete text, or semFim
 * for one that stops without its EOF.
 */
#pragma once
// Small DXF texts for tests, written as release 12 lays them out.
#include <string>

#include "shared/textio.h"

namespace vz::plantor::test {

class DxfTexto {
 public:
  DxfTexto& par(int codigo, const std::string& valor) {
    // The code takes three columns, right-aligned, and the value has a line of its own: code 8
    // with value A gives "  8" and then "A".
    s_ += vz::cformat("%3d\n", codigo) + valor + "\n";
    return *this;
  }
  DxfTexto& num(int codigo, double v) { return par(codigo, vz::cformat("%.6f", v)); }
  DxfTexto& linha(const std::string& layer, double x1, double y1, double x2, double y2) {
    par(0, "LINE").par(8, layer).num(10, x1).num(20, y1).num(30, 0).num(11, x2).num(21, y2).num(31, 0);
    return *this;
  }
  DxfTexto& circulo(const std::string& layer, double x, double y, double r) {
    par(0, "CIRCLE").par(8, layer).num(10, x).num(20, y).num(30, 0).num(40, r);
    return *this;
  }
  DxfTexto& arco(const std::string& layer, double x, double y, double r, double a0, double a1) {
    par(0, "ARC").par(8, layer).num(10, x).num(20, y).num(30, 0).num(40, r).num(50, a0).num(51, a1);
    return *this;
  }
  DxfTexto& texto(const std::string& layer, double x, double y, double h, const std::string& s) {
    par(0, "TEXT").par(8, layer).num(10, x).num(20, y).num(30, 0).num(40, h).par(1, s);
    return *this;
  }
  template <class Pontos>
  DxfTexto& poliline(const std::string& layer, const Pontos& pts) {
    // The value 1 under code 66 announces that vertices follow. The header point is a dummy at the
    // origin; the real points come in the VERTEX entities, closed by SEQEND.
    par(0, "POLYLINE").par(8, layer).par(66, "     1").num(10, 0).num(20, 0).num(30, 0);
    for (const auto& [x, y] : pts) par(0, "VERTEX").par(8, layer).num(10, x).num(20, y).num(30, 0);
    par(0, "SEQEND").par(8, layer);
    return *this;
  }
  // EOF goes onto a copy, so the builder can still grow after this call.
  std::string fim() const { return s_ + "  0\nEOF\n"; }
  const std::string& semFim() const { return s_; }

 private:
  std::string s_ = "  0\nSECTION\n  2\nENTITIES\n";
};

}  // namespace vz::plantor::test
