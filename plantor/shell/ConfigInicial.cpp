/*
 * Reads the start-up settings of the plan editor from small parameter files, each reader starting
 * from a struct of defaults and overwriting what the file supplies. Values are found by position
 * alone, so the order of the reads is the file format. Failures come back as defaults, flags or
 * empty names instead of messages. carregaObraAtiva settles which project is in use, and
 * tituloJanela turns its header into the caption.
 */
#include "plantor/shell/ConfigInicial.h"

#include "shared/numbers.h"

#include "plantor/elements/PortasJanelas.h"

#include <cstring>
#include <vector>

#include "shared/encoding.h"
#include "shared/paths.h"
#include "shared/textio.h"

namespace plantor {

CoresPlanta lerCorPar(const std::string& caminho) {
  CoresPlanta c;
  auto r = vz::TextReader::open(caminho);
  if (!r) return c;
  // The order of this list must match the one textoCorPar writes; swapping two entries would swap
  // two colours without any error.
  for (int32_t* v : {&c.corfundo, &c.corlinaux, &c.cordxf, &c.corpilar, &c.corviga, &c.corcentroviga,
                     &c.corportajanela, &c.corparede, &c.corparedemenor})
    r->readInt(*v);
  r->readDouble(c.deltaylupa);
  r->readInt(c.modorotulo);
  return c;
}

ResoTela lerResoTela(const std::string& caminho) {
  ResoTela t;
  auto r = vz::TextReader::open(caminho);
  if (!r) return t;
  // Height comes before width in the file.
  r->readInt(t.altura);
  r->readInt(t.largura);
  r->readDouble(t.multiplicador);
  r->readDouble(t.DeltaZoom);
  r->readDouble(t.DeltaZoomINOUT);
  return t;
}

// On a screen side of 1080, a stored 1200 gives 1080 and a stored 900 stays 900.
int ladoDaJanela(int32_t lido, int atual, int tela) {
  if (lido <= 0) return atual;
  if (tela <= 0) return atual;
  return lido < tela ? int(lido) : tela;
}

PadroesMateriais lerPadroes(const std::string& caminho) {
  PadroesMateriais p;
  auto r = vz::TextReader::open(caminho);
  if (!r) return p;
  for (int32_t* v : {&p.PadReveste, &p.PadReboco, &p.PadRegularizacao, &p.PadUso, &p.PadParede, &p.PadLajeMista})
    r->readInt(*v);
  return p;
}

bool TabelaMaterial::abre(const std::string& caminho) {
  // Cleared first, so after a failed open nome refuses every number instead of using the count of
  // an earlier file.
  nr_ = 0;
  if (!arq_.open(caminho, tamanho_, vz::RecordFile::Mode::Read)) return false;
  nr_ = arq_.count();
  return true;
}

std::string TabelaMaterial::nome(int32_t n) {
  if (n < 1 || n > nr_) return {};
  std::vector<char> buf(tamanho_, '\0');
  if (!arq_.read(n, buf.data())) return {};
  // strnlen stops at the end of the record, so a name that fills it without a closing NUL is still
  // read within the buffer.
  return std::string(buf.data(), strnlen(buf.data(), buf.size()));
}

PadroesPilar lerPPI(const std::string& caminho) {
  // A real, two integers, then 21 reals; values 21 and 23 are used.
  float bw = 0, h = 0;
  if (auto r = vz::TextReader::open(caminho)) {
    float real = 0;
    int32_t inteiro = 0;
    r->readFloat(real);
    r->readInt(inteiro);
    r->readInt(inteiro);
    for (int valor = 4; valor <= 24; ++valor) {
      float v = 0;
      // A short file keeps what was found so far: if it ends after value 22, the width is used and
      // the depth becomes 30.
      if (!r->readFloat(v)) break;
      if (valor == 21) bw = v;
      if (valor == 23) h = v;
    }
  }
  PadroesPilar p;
  p.Pilarbw_min = (bw == 0) ? 12.0f : bw;
  p.Pilarh_min = (h == 0) ? 30.0f : h;
  return p;
}

PadroesViga lerPVI(const std::string& caminho) {
  // Kinds of the first 31 values, in order: R, 18 I, R (20), I, 7 R (28 last), R, I, R.
  PadroesViga p;
  auto r = vz::TextReader::open(caminho);
  if (!r) return p;
  auto real = [&](float& out) { return r->readFloat(out); };
  auto inteiro = [&]() {
    int32_t x = 0;
    return r->readInt(x);
  };
  float lixo = 0;
  if (!real(lixo)) return p;
  // The first real and these 18 integers are values 1 to 19, which makes the next real value 20.
  for (int i = 0; i < 18; ++i)
    if (!inteiro()) return p;
  if (!real(p.hpavimento)) return p;
  if (!inteiro()) return p;
  for (int valor = 22; valor <= 28; ++valor) {
    float v = 0;
    if (!real(v)) return p;
    if (valor == 28) p.bmin = v;
  }
  return p;
}

AlturasAberturas lerPortaJanela(const std::string& caminho) {
  // A missing or garbled file gives the panel's defaults 1,20 and 2,10.
  const vz::plantor::AlturasPortaJanela lidas = vz::plantor::LePortaJanela(caminho);
  AlturasAberturas a;
  a.PadHjanela = lidas.PadHjanela;
  a.PadHporta = lidas.PadHporta;
  return a;
}

ObraCarregada carregaObraAtiva() {
  ObraCarregada o;
  o.ObraEmUso = vz::lerObraAtiva(vz::kMaxProjectCode).value_or("");
  auto temCabecalho = [](const std::string& obra) {
    std::error_code ec;
    // The code is checked before it becomes part of a path, and the error_code form keeps a file
    // system error from throwing.
    return vz::isSafeProjectCode(obra) && std::filesystem::is_regular_file(vz::caminhoCabecalho(obra), ec);
  };
  if (!temCabecalho(o.ObraEmUso)) {
    o.ObraEmUso = vz::kObraPadrao;
    o.reescreveuObraAtiva = vz::gravarObraAtiva(o.ObraEmUso, 1, 1);
  }
  // Tested again because the default project may lack a header too. A header that exists but
  // cannot be read does not switch projects; it only leaves temCabecalho false.
  if (temCabecalho(o.ObraEmUso)) {
    if (auto cab = vz::lerCabecalhoObra(vz::caminhoCabecalho(o.ObraEmUso), 9)) {
      o.cab = std::move(*cab);
      o.temCabecalho = true;
    }
  }
  return o;
}

std::string tituloJanela(const std::string& obra, const vz::CabecalhoObra& cab, int piso) {
  // An impossible floor becomes 1 before it indexes the header's arrays.
  if (piso < 1 || piso > vz::kMaxPisos) piso = 1;
  // The storey height with a decimal comma, as every number shown.
  return vz::cp1252ToUtf8(vz::cformat("Obra : %s  Piso = %s (%d)x   P\xE9 Direito = %s m", obra.c_str(),
                                      cab.NomePisos[piso].c_str(), cab.QtdRepete[piso],
                                      vz::commaFormat("%.2f", double(cab.PeDireito[piso])).c_str()));
}

}  // namespace plantor
