/*
 * Steps the display colours and writes the two settings files that lerCorPar and lerResoTela read
 * back, so each text builder must keep the order of its reader. The save functions pass the built
 * text to one common writer. The calibration part turns an aspect factor into a window and a
 * height into view steps.
 */
#include "plantor/shell/CoresCalibracao.h"

#include <filesystem>

#include "shared/numbers.h"
#include "shared/textio.h"

namespace plantor {

namespace {
// The settings folder normally exists; a fresh installation may lack it.
bool grava(const std::string& caminho, const std::string& texto, std::string* erro) {
  std::error_code ec;
  const auto pasta = std::filesystem::path(caminho).parent_path();
  // An error here is not reported by itself; the caller gets the result of the write that follows.
  if (!pasta.empty()) std::filesystem::create_directories(pasta, ec);
  return vz::writeFileAtomic(caminho, texto, erro);
}
}  // namespace

// An index outside 0 to 15 is brought back into the palette: 20 gives 0 here and 15 in
// corAnterior.
int32_t proximaCor(int32_t indice) { return (indice >= 15 || indice < 0) ? 0 : indice + 1; }
int32_t corAnterior(int32_t indice) { return (indice <= 0 || indice > 15) ? 15 : indice - 1; }

int32_t fundoMais(int32_t corfundo) { return corfundo > 0 ? 0 : corfundo + 1; }
int32_t fundoMenos(int32_t corfundo) { return corfundo <= 0 ? 1 : corfundo - 1; }  // never below INT_MIN

std::string textoCorPar(const CoresPlanta& c, int32_t modo) {
  vz::TextWriter w;
  for (int32_t v : {c.corfundo, c.corlinaux, c.cordxf, c.corpilar, c.corviga, c.corcentroviga, c.corportajanela,
                    c.corparede, c.corparedemenor})
    w.printf("%d\n", int(v));
  w.printf("%lf\n", c.deltaylupa);
  // The mode comes from the parameter; c.modorotulo is not looked at.
  if (modo >= 1 && modo <= 3) w.printf("%d\n", int(modo));
  return w.str();
}

bool gravaCorPar(const std::string& caminho, const CoresPlanta& c, int32_t modo, std::string* erro) {
  return grava(caminho, textoCorPar(c, modo), erro);
}

std::string textoResoTela(const ResoTela& r) {
  vz::TextWriter w;
  w.printf("%d\n", int(r.altura));
  w.printf("%d\n", int(r.largura));
  // Five decimals are kept, so 1.3333333 is read back as 1.33333.
  w.printf("%10.5lf\n", r.multiplicador);
  w.printf("%10.5lf\n", r.DeltaZoom);
  w.printf("%10.5lf\n", r.DeltaZoomINOUT);
  return w.str();
}

bool gravaResoTela(const std::string& caminho, const ResoTela& r, std::string* erro) {
  return grava(caminho, textoResoTela(r), erro);
}

std::optional<double> passoCalibracao(const std::string& texto) { return vz::parseUserNumber(texto); }

bool aplicaMultiplicador(vz::Viewport& v, double multiplicador, double& Limitex, double& Limitey) {
  Limitey = 10000;
  Limitex = multiplicador * 10000;
  return v.SetUniverso(0, 0, Limitex, 10000);
}

PassosVista passosDaAltura(int32_t altura) {
  // Integer divisions, as the steps have always been derived; in 64 bits, so
  // no height overflows the product.
  return {double((int64_t(altura) * 16) / 1024), double((int64_t(altura) * 8) / 1024)};
}

}  // namespace plantor
