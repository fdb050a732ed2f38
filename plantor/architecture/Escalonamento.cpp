/*
 * Scales and shifts the imported drawing in the state's tables. For a scaling, IniciaEscala arms
 * the command, and EscalonaArquitetura derives a factor from two snap points and a typed length
 * for AplicaEscala to apply. For a base point, ArmaPontoBase requires a scaled drawing, and
 * ConfirmaPontoBase turns the typed coordinates into a shift that AjustaDxf carries out. Both
 * refuse to work once CriticaElementos finds structural elements, and both make their checks
 * before the tables change.
 */
#include "plantor/architecture/Escalonamento.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "plantor/architecture/DxfImport.h"
#include "plantor/architecture/OrdemTroca.h"
#include "shared/numbers.h"

namespace vz::plantor {

namespace {

void chama(const std::function<void()>& f) {
  if (f) f();
}

// The loops run from 1 to the count inclusive, so the highest usable index is entradas - 1. A
// negative or oversized count is brought into that range.
int32_t conta(int32_t n, int32_t entradas) { return std::clamp(n, 0, entradas - 1); }

// The last vertex of the pool that the polylines use.
int32_t ultimoVertice(const PlantorState& st) {
  // Relies on the last polyline also being the last in the vertex pool. With primeirolado 101 and
  // numerolados 4 the result is 104, and AplicaEscala then goes on to 114 if the pool reaches that
  // far.
  const int32_t np = conta(st.NumeroDePolilinesDXF, kEntradasDXFpoliline);
  if (np == 0) return 0;
  const TPolilineDxf& p = st.DXFpoliline[np];
  return std::clamp(p.primeirolado + p.numerolados - 1, 0, kMaxLadosPoliline);
}

void ajustaVista(PlantorState& st, const GanchosEscala& g) {
  if (g.ajustaVista) g.ajustaVista();
  else AjustaVistaAoDesenho(st);
}

// The constant false lets a caller show the message and refuse in one return statement.
bool critica(const PlantorState& st, const char* texto) {
  st.Avisa(kTituloCritica, texto);
  return false;
}

}  // namespace

// Halves go upwards on both sides of zero: 0.0625 becomes 0.063 and -0.0625 becomes -0.062.
double ArredondaMilimetro(double v) { return std::floor(v * 1000 + 0.5) / 1000; }

// Gives the first reason found, or null when the drawing may still change. Pillars block by their
// count alone; beams, slabs and openings block only when an entry has its own field above 0, so
// entries merely present in those tables do not.
const char* CriticaElementos(const PlantorState& st) {
  if (st.NumeroDePilaresDxf > 0) return kCriticaJaHaPilares;
  for (int32_t i = 1, n = conta(st.NumeroDeVigas, kEntradasVigas); i <= n; ++i)
    if (st.Vigas[i].numerobarras > 0) return kCriticaJaHaVigas;
  for (int32_t i = 1, n = conta(st.NumeroDeLajes, kEntradasLAJES); i <= n; ++i)
    if (st.LAJES[i].xref > 0) return kCriticaJaHaLajes;
  for (int32_t i = 1, n = conta(st.numerojanelas, kEntradasDXFjanela); i <= n; ++i)
    if (st.DXFjanela[i].viga > 0) return kCriticaJaHaAberturas;
  return nullptr;
}

std::optional<double> MedidaDigitada(std::string_view texto) {
  const std::optional<double> v = vz::parseUserNumber(texto);
  // Written as a negated comparison so that NaN is refused too.
  if (!v || !(std::fabs(*v) <= kMaiorMedida)) return std::nullopt;
  return *v == 0 ? 0.0 : *v;  // no negative zero
}

// Earlier picks are cleared so that a new scaling starts without a segment. On a refusal neither
// the flag nor the picks change.
bool IniciaEscala(PlantorState& st, int32_t& escalona, PontosEscolhidos& p) {
  if (const char* c = CriticaElementos(st)) return critica(st, c);
  escalona = 1;
  p.pontodxf1 = p.pontodxf2 = 0;
  return true;
}

void AplicaEscala(PlantorState& st, double f, const GanchosEscala& g) {
  // Snap points and entity coordinates pass through the same rounding, so a snap point that equals
  // a line end before the scaling still equals it afterwards.
  const auto R = [f](double v) { return ArredondaMilimetro(v * f); };
  for (int32_t i = 1, n = conta(st.NumeroDePontosDxf, kEntradasDXFponto); i <= n; ++i) {
    TPontoDxf& p = st.DXFponto[i];
    p.x = R(p.x);
    p.y = R(p.y);
  }
  chama(g.processaMensagens);
  OrdenaPontosDxf(st);
  chama(g.processaMensagens);
  for (int32_t i = 1, n = conta(st.NumeroDeLinhasDXF, kEntradasDXFlinha); i <= n; ++i) {
    TLinhaDxf& l = st.DXFlinha[i];
    l.x1 = R(l.x1), l.y1 = R(l.y1), l.x2 = R(l.x2), l.y2 = R(l.y2);
  }
  chama(g.processaMensagens);
  OrdenaLinhasDxf(st);
  for (int32_t i = 1, n = conta(st.NumeroDeCirculosDXF, kEntradasDXFcirculo); i <= n; ++i) {
    TCirculoDxf& c = st.DXFcirculo[i];
    c.xc = R(c.xc), c.yc = R(c.yc);
    // Radii take the bare factor without the millimetre rounding given to the centres.
    c.raio *= f;
  }
  chama(g.processaMensagens);
  for (int32_t i = 1, n = conta(st.NumeroDeArcosDXF, kEntradasDXFarco); i <= n; ++i) {
    TArcoDxf& a = st.DXFarco[i];
    a.xc = R(a.xc), a.yc = R(a.yc);
    a.raio *= f;
  }
  chama(g.processaMensagens);
  // The pool up to ten entries beyond the last polyline's vertices, as it
  // always was, but never beyond the pool.
  const int32_t np = conta(st.NumeroDePolilinesDXF, kEntradasDXFpoliline);
  if (np > 0) {
    const int32_t ate = std::min(ultimoVertice(st) + 10, kMaxLadosPoliline);
    for (int32_t v = 1; v <= ate; ++v) {
      st.DXFladospoliline[v].x = R(st.DXFladospoliline[v].x);
      st.DXFladospoliline[v].y = R(st.DXFladospoliline[v].y);
    }
  }
  chama(g.processaMensagens);
  for (int32_t i = 1, n = conta(st.NumeroDeTextosDXF, kEntradasDXFtexto); i <= n; ++i) {
    TTextoDxf& t = st.DXFtexto[i];
    t.x = R(t.x), t.y = R(t.y);
  }
  // The auxiliary lines stay on the drawing they were laid over, with their
  // crossings (which are snap points and were scaled above).
  for (int32_t i = 1, n = conta(st.numerolinhasaux, kEntradasDXFaux); i <= n; ++i) {
    TLinhaAuxiliar& a = st.DXFaux[i];
    a.x1 = R(a.x1), a.y1 = R(a.y1), a.x2 = R(a.x2), a.y2 = R(a.y2);
  }
  st.desenhoescalonado = 1;
  // The extent must be scaled before the view is fitted, because the fit works from its maxima.
  st.MinimoDxfX = R(st.MinimoDxfX);
  st.MinimoDxfY = R(st.MinimoDxfY);
  st.MaximoDxfX = R(st.MaximoDxfX);
  st.MaximoDxfY = R(st.MaximoDxfY);
  ajustaVista(st, g);
}

// The factor is the typed length over the measured distance: points 2.5 apart with the length "5"
// give 2, and an x of 1.25 becomes 2.5. Recusado leaves the picks and escalona as they were, so
// the user can correct the length; PontosDescartados clears the picks, since that segment can give
// no scale.
ResultadoEscala EscalonaArquitetura(PlantorState& st, std::string_view comprimento, int32_t& escalona,
                                    PontosEscolhidos& p, const GanchosEscala& g) {
  if (const char* c = CriticaElementos(st)) {
    critica(st, c);
    return ResultadoEscala::Recusado;
  }
  const std::optional<double> L = MedidaDigitada(comprimento);
  if (!L) {
    critica(st, kCriticaMedidaInvalida);
    return ResultadoEscala::Recusado;
  }
  // A negative length would mirror the drawing.
  if (!(*L > 0)) {
    critica(st, kCriticaMedidaZero);
    return ResultadoEscala::Recusado;
  }
  const int32_t n = conta(st.NumeroDePontosDxf, kEntradasDXFponto);
  // Index 0 stands for a point not chosen yet, so this also catches a missing first or second
  // pick.
  if (p.pontodxf1 < 1 || p.pontodxf1 > n || p.pontodxf2 < 1 || p.pontodxf2 > n) {
    critica(st, kCriticaSemSegmento);
    return ResultadoEscala::Recusado;
  }
  const TPontoDxf& a = st.DXFponto[p.pontodxf1];
  const TPontoDxf& b = st.DXFponto[p.pontodxf2];
  const double D = std::hypot(b.x - a.x, b.y - a.y);
  if (!(D > 1e-9) || !std::isfinite(D)) {
    p.pontodxf1 = p.pontodxf2 = 0;
    critica(st, kCriticaSegmentoNulo);
    return ResultadoEscala::PontosDescartados;
  }
  const double f = *L / D;
  // The drawing must stay within finite coordinates once scaled.
  const double extensao = std::max({std::fabs(st.MaximoDxfX), std::fabs(st.MaximoDxfY), std::fabs(st.MinimoDxfX),
                                    std::fabs(st.MinimoDxfY), 1.0});
  if (!std::isfinite(f) || !(extensao * f < 1e9)) {
    critica(st, kCriticaEscalaInvalida);
    return ResultadoEscala::Recusado;
  }
  // The picks are table indices, and the sorting inside AplicaEscala can put other points at those
  // places, so they are dropped first.
  p.pontodxf1 = p.pontodxf2 = 0;
  AplicaEscala(st, f, g);
  escalona = 0;
  return ResultadoEscala::Escalonado;
}

bool ArmaPontoBase(PlantorState& st, int32_t& informaPontoBase, PontosEscolhidos& p) {
  // With no drawing read the command is ignored without a message; the other refusals are told.
  if (st.LeuDxf == 0) return false;
  if (st.desenhoescalonado == 0) return critica(st, kCriticaArquiteturaNaoEscalonada);
  if (const char* c = CriticaElementos(st)) return critica(st, c);
  informaPontoBase = 1;
  p.pontoBaseEscolhido = false;
  return true;
}

bool ConfirmaPontoBase(PlantorState& st, std::string_view textoX, std::string_view textoY,
                       int32_t& informaPontoBase, PontosEscolhidos& p, const GanchosEscala& g) {
  if (!p.pontoBaseEscolhido) return critica(st, kCriticaSemPontoBaseEscolhido);
  const std::optional<double> x = MedidaDigitada(textoX), y = MedidaDigitada(textoY);
  if (!x || !y) return critica(st, kCriticaCotaInvalida);
  // Elements may have been placed since the command was armed, so the check made there is
  // repeated.
  if (const char* c = CriticaElementos(st)) return critica(st, c);
  // R is what must be subtracted for the base point to land on the typed value: a point at x 12
  // that should read 2 gives 10, and 12 - 10 = 2.
  const double rx = st.pontobasex - *x, ry = st.pontobasey - *y;
  if (!AjustaDxf(st, rx, ry, p, g)) return false;
  // Recorded only after the shift succeeded; on a failure the command stays armed and the chosen
  // point is kept.
  st.cotapontobasex = *x;
  st.cotapontobasey = *y;
  st.PontoBaseInformado = 1;
  informaPontoBase = 0;
  p.pontoBaseEscolhido = false;
  return true;
}

bool AjustaDxf(PlantorState& st, double rx, double ry, PontosEscolhidos& p, const GanchosEscala& g) {
  if (const char* c = CriticaElementos(st)) return critica(st, c);
  if (!std::isfinite(rx) || !std::isfinite(ry)) return critica(st, kCriticaCotaInvalida);
  // Crossings of the auxiliary lines go with their lines.
  std::vector<TPontoDxf> cruzamentos;
  // The rebuild makes the snap points from scratch, which would lose these crossings, so they are
  // set aside already shifted and appended afterwards.
  for (int32_t i = 1, n = conta(st.NumeroDePontosDxf, kEntradasDXFponto); i <= n; ++i) {
    const TPontoDxf& q = st.DXFponto[i];
    if (q.tipo == kPontoAuxLinha || q.tipo == kPontoAuxPoliline || q.tipo == kPontoAuxAux)
      cruzamentos.push_back(TPontoDxf{q.x - rx, q.y - ry, q.tipo, q.indice1, q.indice2, q.layer});
  }
  // Counts the snap points needed before anything moves, since the saved crossings must fit beside
  // the rebuilt ones. 100 lines, 5 circles, 2 arcs and 8 texts need 200 + 5 + 20 + 8 = 233, plus
  // one for each polyline side.
  int64_t desenho = 2 * int64_t(conta(st.NumeroDeLinhasDXF, kEntradasDXFlinha)) +
                    conta(st.NumeroDeCirculosDXF, kEntradasDXFcirculo) +
                    10 * int64_t(conta(st.NumeroDeArcosDXF, kEntradasDXFarco)) +
                    conta(st.NumeroDeTextosDXF, kEntradasDXFtexto);
  for (int32_t i = 1, n = conta(st.NumeroDePolilinesDXF, kEntradasDXFpoliline); i <= n; ++i)
    desenho += std::max(0, st.DXFpoliline[i].numerolados);
  if (desenho + int64_t(cruzamentos.size()) >= kLimitePontos) {
    st.Avisa(kTituloErroInterno, kMsgPontosDxf);
    return false;
  }
  if (!ReconstroiNoPonto(st, rx, ry)) return false;  // told; nothing changed
  for (const TPontoDxf& q : cruzamentos) st.DXFponto[++st.NumeroDePontosDxf] = q;
  for (int32_t i = 1, n = conta(st.numerolinhasaux, kEntradasDXFaux); i <= n; ++i) {
    // The auxiliary lines take the same shift as their saved crossings, which keeps the two
    // together.
    TLinhaAuxiliar& a = st.DXFaux[i];
    a.x1 -= rx, a.y1 -= ry, a.x2 -= rx, a.y2 -= ry;
  }
  chama(g.processaMensagens);
  ajustaVista(st, g);
  st.LeuDxf = 1;
  // The scale layer scales a drawing that is not scaled yet; a scaled one
  // keeps the scale the user gave it.
  if (st.desenhoescalonado == 0) EscalaAutomatica(st, p, g);
  // The window search walks the table in x order.
  if (st.pontosOrdenados == 0) OrdenaPontosDxf(st);
  return true;
}

// Runs the ordinary scaling with the first and last points of the scale layer and the first text
// found on it. False means the drawing was not scaled, whether the layer, the points or a usable
// length was lacking or the scaling was refused.
bool EscalaAutomatica(PlantorState& st, PontosEscolhidos& p, const GanchosEscala& g) {
  if (st.NumeroLayerEscala <= 0) return false;
  const auto [p1, p2] = PontosDaEscala(st);
  std::string comprimento;
  if (p2 > 0) {
    for (int32_t i = 1, n = conta(st.NumeroDeTextosDXF, kEntradasDXFtexto); i <= n; ++i)
      if (st.DXFtexto[i].layer == st.NumeroLayerEscala) {
        comprimento = st.DXFtexto[i].texto;
        break;
      }
  }
  // Sent even when empty, so that the field does not keep a length from earlier.
  if (g.campoComprimento) g.campoComprimento(comprimento);
  // A length that is no number ("1:50", "1.50") leaves the drawing as it is.
  if (comprimento.empty() || !EhNumeroComVirgula(comprimento)) return false;
  p.pontodxf1 = p1;
  p.pontodxf2 = p2;
  // A local flag, so the automatic scaling leaves the user's own scaling command untouched.
  int32_t escalona = 1;
  return EscalonaArquitetura(st, comprimento, escalona, p, g) == ResultadoEscala::Escalonado;
}

}  // namespace vz::plantor
