/*
 * Builds the texts, section types and visibility flags of the column screen from the state's two
 * record buffers, and computes the next value for the step buttons. MostraPilar starts with the
 * active level and stops there when that level has no column; otherwise it formats both records
 * through the same small helpers, so the two halves of the screen read alike. Nothing here writes
 * to the state: the step functions return the new value and leave storing it to the caller.
 */
#include "colunex/shell/Tela.h"

#include <algorithm>

#include "colunex/shell/Inicio.h"
#include "shared/bartable.h"
#include "shared/checked.h"
#include "shared/numbers.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace {

// A negative entry means that the table has no such bar; it becomes "?" instead of being used as
// an index into tabferro.
std::string nomeBarra(int linha, int32_t pos) {
  const int i = entradaTabFerro(linha, pos);
  return i < 0 ? std::string("?") : withComma(tabferro[i]);
}

std::string dec2(float v) { return commaFormat("%0.2f", double(v)); }
std::string inteiro(int32_t v) { return cformat("%d", v); }

}  // namespace

std::string TextoBarras(const TPilarCalculo& p, int32_t UnitAcoPilar) {
  if (p.QtdFerros == 0) return " ";
  // Unit 0 reads table row 0 and any other unit row 1, while stirrups read row 2.
  return cformat("%d*%s(%.0f)", p.QtdFerros, nomeBarra(UnitAcoPilar == 0 ? 0 : 1, p.BitolaFerro).c_str(),
                 double(p.ComprFerro));
}

std::string TextoEstribos(const TEstriboPilar& e) {
  if (e.Qtd <= 0) return " ";
  return cformat("%d*%s(%.0f)c-%d", e.Qtd, nomeBarra(2, e.Bitola).c_str(), double(e.Compr),
                 e.Espac);
}

TelaPilar MostraPilar(const EstadoColunex& s) {
  const EstadoPilar& e = s.eng;
  const TPilarCalculo& P = e.PILAR;
  const TPilarCalculo& A = e.PILARant;
  TelaPilar t;
  t.NomePisoAtivo = NomePisosTemppi(s, e.PISOREFERENCIA);
  t.NumeroPonto = inteiro(e.PILARREFERENCIA);
  // An absent column leaves campos empty and both result flags false, so a caller must not expect
  // any control name to be present.
  if (P.ExisteNoPiso == 0) {
    t.NumeroPilar = std::string("0");
    return t;
  }
  t.presente = true;
  t.NumeroPilar = inteiro(P.NumeroPilar);
  auto& c = t.campos;
  c["VNumePonto"] = inteiro(P.NumeroDoPonto);
  c["Vcarga"] = c["tcargapilar"] = dec2(P.CargaAcumulada);
  c["Vmomebw"] = c["Edit2"] = c["tmomentobw"] = dec2(P.MomentoBw);
  c["Vmomeh"] = c["Edit4"] = c["tmomentoh"] = dec2(P.MomentoH);
  c["Vlambda"] = dec2(P.Lambda);
  c["Vinercia"] = dec2(P.Inercia);
  c["Vvolume"] = dec2(P.Volume);
  // An area of 1200 becomes 0.12 before formatting.
  c["VArea"] = dec2(P.Area / 10000.0f);
  c["tflamba"] = dec2(P.Flambagem);
  c["tPedireito"] = dec2(P.PeDireitoPilar);
  c["AsPa"] = dec2(P.AreaFerro);
  c["Vperc"] = dec2(P.TaxaFerro);
  c["Vfespera"] = inteiro(P.QtdEsperas);
  c["AsEstri"] = dec2(P.Estribo1.Area);
  c["DetalhaEstrpa"] = TextoEstribos(P.Estribo1);
  c["Detalhaaspa"] = TextoBarras(P, e.cfg.UnitAcoPilar);
  // The picture number is clamped while the text keeps the stored value: a type of 7 gives picture
  // 5 and text "7".
  t.TipoAtual = std::clamp(P.TipoSecaoFixo, 0, 5);
  c["TipoAtual"] = inteiro(P.TipoSecaoFixo);
  c["bwmin"] = floatToText(P.bwMinimo);
  c["Hmin"] = floatToText(P.hMinimo);
  c["bwlinhamin"] = floatToText(P.blinhaMinimo);
  c["hlinhamin"] = floatToText(P.hlinhaMinimo);
  c["bwmax"] = floatToText(P.bwMaximo);
  c["Hmax"] = floatToText(P.hMaximo);
  c["bwlinhamax"] = floatToText(P.blinhaMaximo);
  c["hlinhamax"] = floatToText(P.hlinhaMaximo);
  c["Vbw"] = floatToText(P.bw);
  c["Vh"] = floatToText(P.h);
  c["Vbwlinha"] = floatToText(P.blinha);
  c["Vhlinha"] = floatToText(P.hlinha);
  c["tnumeponto"] = inteiro(P.BarraReferencia);
  t.Pisoanterior = NomePisosTemppi(s, s.PISOANTERIOR);
  c["Vcargaant"] = dec2(A.CargaAcumulada);
  c["Vmomebwant"] = dec2(A.MomentoBw);
  c["Vmomehant"] = dec2(A.MomentoH);
  c["AsPaant"] = dec2(A.AreaFerro);
  c["Vpercant"] = dec2(A.TaxaFerro);
  c["AsEstriant"] = dec2(A.Estribo1.Area);
  c["DetalhaEstrpaant"] = TextoEstribos(A.Estribo1);
  c["Detalhaaspaant"] = TextoBarras(A, e.cfg.UnitAcoPilar);
  t.TipoAnterior = std::clamp(A.TipoSecaoFixo, 0, 5);
  c["TipoAnterior"] = inteiro(A.TipoSecaoFixo);
  c["Vbwant"] = floatToText(A.bw);
  c["Vhant"] = floatToText(A.h);
  c["Vbwlinhaant"] = floatToText(A.blinha);
  c["VHlinhaant"] = floatToText(A.hlinha);
  t.resultadosAtivo = P.Detalhado == 1;
  t.resultadosAnterior = A.Detalhado == 1;
  return t;
}

int32_t TipoSeguinte(int32_t tipo, int32_t passo) { return std::clamp(tipo + passo, 0, 5); }

int32_t BitolaForcada(int32_t BitolaFerro, int32_t passo) {
  if (passo < 0) {
    // From 5 this gives -4; from 1 or 0 the position is 0, which needs its own code because -0
    // could not be told from 0.
    const int32_t p = std::max(subtraiSatura(BitolaFerro, 1), 0);
    return p == 0 ? -99 : -p;
  }
  const int32_t p = somaSatura(BitolaFerro, 1);
  return p <= 9 ? negaSatura(p) : -9;
}

int32_t CustoSeguinte(const EstadoPilar& st, int32_t passo) {
  // The floor of 1 keeps clamp's upper bound from falling below its lower one when there are no
  // alternatives.
  const int32_t n = std::max(st.PResult.numAlternativas, 1);
  return std::clamp(st.CustoAtivo + passo, 1, n);
}

}  // namespace vz::colunex
