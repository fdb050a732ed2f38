/*
 * Turns a mouse release on the canvas into calls of the pick steps that the flags arm. A left
 * click is converted to world coordinates once and then offered to the steps one after another
 * until a step or an early exit ends it. The flags are reached through pointers, so a step that
 * changes a later flag changes what happens to the same click. The searches walk tables whose
 * first used entry is 1, which leaves 0 free to mean "nothing found". ProcuraPontoDxf also needs
 * its table sorted by ascending x, while the other two searches accept any order.
 */
#include "plantor/elements/DespachoCanvas.h"

#include <algorithm>
#include <cmath>

#include "shared/palette.h"

namespace vz::plantor {

namespace {

void chama(const std::function<void()>& f) {
  if (f) f();
}

// Limits a stored count to the last valid index of a table with `entradas` entries: with 5
// entries, 9 becomes 4, and a negative count becomes 0, so a loop from 1 does not run.
int32_t conta(int32_t n, int32_t entradas) { return std::clamp(n, 0, entradas - 1); }

}  // namespace

std::vector<PassoClique> Image1MouseUp(const FlagsCanvas& f, const PassosClique& passos, const AtalhosDireito& a,
                                       BotaoMouse botao, double px, double py, const vz::Viewport& v) {
  std::vector<PassoClique> feitos;
  if (botao == BotaoMouse::Direito) {
    // The three tests are independent, so one right click can fire several shortcuts, and each
    // flag is read only after the earlier shortcuts have run.
    if (*f.incluirviga == 1 && *f.nuptauxvg >= 2) chama(a.criaViga);
    if (*f.incluirpilar == 1) {
      if (a.painelInclusaoVisivel && a.painelInclusaoVisivel()) chama(a.incluiPilar);
      else chama(a.cancelaVista);
    }
    if (*f.retirarpilar == 1) {
      if (a.painelRetiradaVisivel && a.painelRetiradaVisivel()) chama(a.retiraPilar);
      else chama(a.cancelaVista);
    }
    return feitos;
  }

  // 1-2.
  if (*f.salvaviga == 1) return feitos;
  const double xp = v.Xtela(px), yp = v.Ytela(py);

  // Runs the step in `p`'s slot; an empty slot goes on.
  auto corre = [&](PassoClique p) {
    // The step is recorded before its slot is looked at, so an armed step with an empty slot also
    // appears in the returned list.
    feitos.push_back(p);
    const auto& passo = passos[p];
    return passo ? passo(xp, yp) : Seguimento::Continua;
  };

  // 3-4: the beam construction lines come before the view command.
  if (*f.crialinhauxiliar == 1) {
    // The answer of the step is ignored here because the click ends either way.
    corre(PassoClique::LinhaConstrucaoViga);
    return feitos;
  }
  if (*f.crialinhauxiliar == 2) {
    corre(PassoClique::DirecaoViga);
    return feitos;
  }
  // 5.
  if (*f.comando != 0) return feitos;
  // 6-7.
  if (*f.escalona == 1 && corre(PassoClique::Escala) == Seguimento::Termina) return feitos;
  // This flag differs by one letter from `crialinhauxiliar` above and is a separate variable: that
  // one belongs to the beam lines, this one to the auxiliary line point.
  if (*f.crialinhaauxiliar == 2 && corre(PassoClique::PontoAuxiliar) == Seguimento::Termina) return feitos;
  // 8: the click that ended a view command is not a column point.
  if (*f.incluirpilar == 1) {
    // Clearing `ultimocomando` skips only the column step and the click goes on, whereas the beam
    // step at the end of the order clears it and returns.
    if (*f.ultimocomando > 0) *f.ultimocomando = 0;
    else if (corre(PassoClique::IncluirPilar) == Seguimento::Termina) return feitos;
  }
  // 9-19.
  const struct {
    int32_t* flag;
    bool acimaDeZero;  // any value above 0 arms it, not only 1
    PassoClique passo;
  } simples[] = {
      {f.retirarpilar, false, PassoClique::RetirarPilar},   {f.alterarpilar, false, PassoClique::AlterarPilar},
      {f.retirarlaje, false, PassoClique::RetirarLaje},     {f.incluirlaje, false, PassoClique::IncluirLaje},
      {f.alterarlaje, false, PassoClique::AlterarLaje},     {f.alterarviga, false, PassoClique::AlterarViga},
      {f.retirarviga, false, PassoClique::RetirarViga},     {f.RetirarJanela, false, PassoClique::RetirarJanela},
      {f.IncluirJanela, false, PassoClique::IncluirJanela}, {f.eliminax, true, PassoClique::AjusteDesenho},
      {f.informaPontoBase, true, PassoClique::PontoBase},
  };
  // The table holds pointers, so each flag is read when its turn comes and not when the table is
  // built.
  for (const auto& s : simples) {
    const bool armado = s.acimaDeZero ? *s.flag > 0 : *s.flag == 1;
    if (armado && corre(s.passo) == Seguimento::Termina) return feitos;
  }
  // 20.
  if (*f.incluirviga == 1) {
    if (*f.ultimocomando > 0) {
      *f.ultimocomando = 0;
      return feitos;
    }
    if (*f.manipulaviga != 1) return feitos;
    corre(PassoClique::PontoViga);
  }
  return feitos;
}

void LimpaComandos(const FlagsCanvas& f, PlantorState& st, PontosEscolhidos& p, const GanchosLimpeza& g) {
  for (int32_t* flag : {f.incluirpilar, f.retirarpilar, f.alterarpilar, f.retirarviga, f.incluirviga, f.alterarviga,
                        f.IncluirJanela, f.RetirarJanela, f.crialinhaauxiliar, f.incluirlaje, f.alterarlaje,
                        f.retirarlaje, f.comando})
    *flag = 0;
  // The hooks run after the flags are zero, so a hook that reads them already sees every one of
  // those commands off.
  chama(g.escondePaineis);
  chama(g.limpaSelecao);
  st.AchouAViga = 0;
  p.Ptinter = p.pontodxf1 = p.pontodxf2 = 0;
}

bool ProcuraPontoDxf(const PlantorState& st, double xp, double yp, TiposAceitos tipos, int32_t& indice) {
  indice = 0;
  const int32_t n = conta(st.NumeroDePontosDxf, kEntradasDXFponto);
  const double xa = xp - 0.5, xb = xp + 0.5;
  // The 1e-5 tolerance keeps a point that rounding put just outside the edge: for xp = 10 the
  // window starts at 9.5, and a point at 9.499995 still stops this walk.
  int32_t i = 1;
  while (i <= n && st.DXFponto[i].x < xa && std::fabs(st.DXFponto[i].x - xa) >= 1e-5) ++i;
  if (i > n) return false;
  double melhor = 99999.0;
  int32_t candidato = 0;
  bool achou = false;
  for (; i <= n; ++i) {
    const TPontoDxf& q = st.DXFponto[i];
    if (!(q.x < xb || std::fabs(q.x - xb) < 1e-5)) break;
    // The range test must come before the shift, since shifting a 32-bit value by a negative count
    // or by 32 or more is undefined.
    if (q.tipo < 0 || q.tipo > 31 || !(tipos & (1u << q.tipo))) continue;
    const double d = std::hypot(q.x - xp, q.y - yp);
    if (d < melhor) {
      melhor = d;
      candidato = i;
      if (std::fabs(q.y - yp) <= 0.5) achou = true;
    }
  }
  if (achou) indice = candidato;
  return achou;
}

int32_t PontoDxfMaisProximo(const PlantorState& st, double xp, double yp) {
  int32_t r = 0;
  double melhor = 99999.0;
  for (int32_t i = 1, n = conta(st.NumeroDePontosDxf, kEntradasDXFponto); i <= n; ++i) {
    const double d = std::hypot(st.DXFponto[i].x - xp, st.DXFponto[i].y - yp);
    // Testing `r == 0` takes the first point whatever its distance, so a table that is not empty
    // gives an answer even when its points lie beyond 99999.
    if (r == 0 || d < melhor) {
      melhor = d;
      r = i;
    }
  }
  return r;
}

bool ProcuraPontoPilar(const PlantorState& st, double xp, double yp, int32_t& pilar, int32_t& ponto) {
  bool achou = false;
  double melhor = 99999.0;
  pilar = ponto = 0;
  for (int32_t i = 1, n = conta(st.NumeroDePilaresDxf, kEntradasDXFpilar); i <= n; ++i) {
    const TPilarPlanta& c = st.DXFpilar[i];
    if (!(c.bw > 0)) continue;
    if (!(std::hypot(c.xcontorno[1] - xp, c.ycontorno[1] - yp) <= 0.5)) continue;
    achou = true;
    // `achou` is already true here, so a near column with a section outside 1 to 5 can give true
    // with `pilar` still 0. Callers must test `pilar` as well, as PontoViga does.
    if (c.secao < 1 || c.secao > 5) continue;
    for (int32_t k = 1; k <= 8; ++k) {
      const double d = std::hypot(c.xcontorno[k] - xp, c.ycontorno[k] - yp);
      if (d < melhor) {
        melhor = d;
        pilar = i;
        ponto = k;
      }
    }
  }
  return achou;
}

void MarcaPonto(vz::Canvas& c, const vz::Viewport& v, double x, double y, int32_t cor) {
  // The arms are added after the conversion to pixels, which keeps the cross the same size at
  // every zoom.
  const double px = v.Xuniv(x), py = v.Yuniv(y);
  c.beginScene();
  c.setStroke(vz::corDaTabela(cor), c.state().strokeThickness);
  c.drawLine({px - 10, py - 10}, {px + 10, py + 10});
  c.drawLine({px - 10, py + 10}, {px + 10, py - 10});
  c.endScene();
}

PosicaoPainel PosicionaPainel(double px, double py, int32_t dx, int32_t dy, int32_t limiteX, int32_t limiteY,
                              int32_t recuoX, int32_t recuoY, int32_t larguraCanvas, int32_t alturaCanvas) {
  PosicaoPainel r{int32_t(px) + dx, int32_t(py) + dy};
  // With px = 700, dx = 10, limiteX = 200 and a canvas 800 wide, 710 + 200 passes 800, so a recuoX
  // of 210 puts the left side at 490.
  if (r.x + limiteX > larguraCanvas) r.x = int32_t(px) - recuoX;
  if (r.y + limiteY > alturaCanvas) r.y = int32_t(py) - recuoY;
  return r;
}

}  // namespace vz::plantor
