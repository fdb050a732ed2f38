#pragma once
// A building drawn through the plan editor's own window as the engineer
// draws it, from a description: the architecture DXF imported (scaled by its
// scale layer) with the base point at the outer wall's corner, construction
// lines through every column corner and beam end, the columns by their
// top-left corner, the beams by their axis from face to face (a beam's end
// on another beam's axis rests on it, an end on no column or beam is free),
// the slabs captured around the room names of the slab layer. The roof is
// drawn with no walls on its beams; the floor below it with the walls the
// description gives, copied to every floor below (the foundation takes the
// columns only). A column that starts on a beam is marked so on the lowest
// floor above the foundation and removed from the foundation. Every floor's
// model is written by the model button with the slab module found in the
// base directory. Used by the sample's road and by the generated buildings.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/elements/Panel12.h"
#include "plantor/elements/Panel4.h"
#include "plantor/model/GeraModelo.h"
#include "plantor/shell/TForm2014a.h"
#include "platform/dialogs.h"
#include "platform/timers.h"
#include "shared/numbers.h"
#include "shared/paths.h"
#include "shared/textio.h"
#include "shared/ui/TForm3.h"

namespace vz::percurso::teste {

struct Xy {
  double x = 0, y = 0;
};

struct PilarDoPredio {
  Xy centro;          // m
  double bw = 20;     // cm, along x
  double h = 20;      // cm, along y
  bool nasceEmViga = false;  // starts on a beam of the lowest floor above the foundation
  double cargaNoPonto = 0;   // kgf entered on its node on the roof ("Carga no Ponto Kg:")
};

struct VigaDoPredio {
  Xy inicio, fim;   // picks on the axis: a column's face, another beam's axis or a free end
  double bw = 15, h = 50;  // cm
  // Wall height on the floors with walls, cm; < 0 for the storey's height
  // (the beam panel's own default).
  double alturaParede = -1;
};

struct Predio {
  std::vector<PilarDoPredio> pilares;  // P1, P2, ... in this order
  std::vector<VigaDoPredio> vigas;     // V1, V2, ... in this order (cut beams keep their number)
  int lajes = 0;                       // room names on the slab layer: one slab each
};

// The plan editor's window with its dialogs, and clicks on its canvas.
struct EditorAmostra {
  std::unique_ptr<::plantor::TForm2014a> f;
  std::unique_ptr<TForm3> dlg;
  std::unique_ptr<::TSalvalancamento> salva;
  EditorAmostra() {
    f = std::make_unique<::plantor::TForm2014a>(QStringList{"99"});
    dlg = std::make_unique<TForm3>(f.get());
    salva = std::make_unique<::TSalvalancamento>(f.get());
    f->ligaDialogos(dlg.get(), salva.get());
    f->resize(1366, 768);
    f->show();
    QApplication::processEvents();
  }
  void clica(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
    const QPointF p(f->estado.vista.Xuniv(x), f->estado.vista.Yuniv(y));
    const QPointF g = f->Image1->mapToGlobal(p);
    QMouseEvent press(QEvent::MouseButtonPress, p, g, b, b, Qt::NoModifier);
    QApplication::sendEvent(f->Image1, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, g, b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f->Image1, &release);
  }
  // The snap point at (x, y), 0 for none.
  int32_t ponto(double x, double y) const {
    for (int32_t i = 1; i <= f->estado.NumeroDePontosDxf; ++i)
      if (std::fabs(f->estado.DXFponto[i].x - x) < 1e-6 && std::fabs(f->estado.DXFponto[i].y - y) < 1e-6) return i;
    return 0;
  }
};

inline std::string ultimoDialogo() {
  const auto& l = vz::platform::DialogScript::log();
  return l.empty() ? std::string() : l.back().text;
}

// A number typed with a decimal comma, to the millimetre.
inline QString comVirgula(double v) {
  std::string s = cformat("%.4f", v);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  for (char& c : s)
    if (c == '.') c = ',';
  return QString::fromStdString(s);
}

// Top-left corner of a column, where it is placed.
inline Xy cantoDoPilar(const PilarDoPredio& p) { return {p.centro.x - p.bw / 200.0, p.centro.y + p.h / 200.0}; }

// The floor `e` shows drawn with `predio`: the DXF, base point, lines,
// columns, beams and slabs; `comParedes` false gives the beams no wall.
// Returns "" or the step that failed with the last message.
inline std::string desenhaPiso(EditorAmostra& a, const std::string& obra, const Predio& predio, bool comParedes) {
  using vz::platform::DialogScript;
  ::plantor::TForm2014a& f = *a.f;
  auto& e = f.estado;
  const std::string piso = "piso " + std::to_string(e.PisoAtivo) + ": ";
  auto falha = [&](const std::string& passo) { return piso + passo + ": " + ultimoDialogo(); };
  DialogScript::queueFile(obraDir(obra) / "dxfs" / (obra + "-terreo.dxf"));
  f.Image2Click();
  if (e.LeuDxf != 1 || e.desenhoescalonado != 1) return falha("DXF");
  // The outer wall's lower-left corner: the left end of the lowest wall line
  // of the wall layer.
  vz::plantor::TLinhaDxf parede{};
  bool temParede = false;
  for (int32_t i = 1; i <= e.NumeroDeLinhasDXF; ++i) {
    const auto& l = e.DXFlinha[i];
    if (l.y1 != l.y2 || l.layer != e.NumeroLayerParede) continue;
    if (!temParede || l.y1 < parede.y1 || (l.y1 == parede.y1 && std::min(l.x1, l.x2) < std::min(parede.x1, parede.x2)))
      parede = l, temParede = true;
  }
  if (!temParede) return piso + "DXF sem parede externa";
  f.Image87Click();
  f.Button120Click();
  a.clica(std::min(parede.x1, parede.x2), parede.y1);
  f.Edit62->setText("0,00");
  f.Edit61->setText("0,00");
  f.Button122Click();
  if (e.PontoBaseInformado != 1) return falha("ponto base");

  // Construction lines: horizontal lines typed into the drawing and vertical
  // auxiliary lines through every column corner and beam end.
  std::set<double> xs, ys;
  double xmax = 0;
  auto arredonda = [](double v) { return std::round(v * 10000.0) / 10000.0; };
  for (const auto& p : predio.pilares) {
    const Xy c = cantoDoPilar(p);
    xs.insert(arredonda(c.x));
    ys.insert(arredonda(c.y));
    xmax = std::max(xmax, c.x + p.bw / 100.0);
  }
  for (const auto& v : predio.vigas)
    for (const Xy& q : {v.inicio, v.fim}) {
      xs.insert(arredonda(q.x));
      ys.insert(arredonda(q.y));
      xmax = std::max(xmax, q.x);
    }
  xmax = std::ceil(std::max(xmax, e.MaximoDxfX) + 1.0);
  f.Image42Click();
  for (double y : ys) {
    f.Edit16->setText("0");
    f.Edit18->setText(comVirgula(y));
    f.Edit68->setText(comVirgula(xmax));
    f.Edit69->setText(comVirgula(y));
    f.Button140Click();
  }
  f.AuxiHorizontal->setChecked(false);
  f.AuxiVertical->setChecked(true);
  for (double x : xs) {
    f.Edit16->setText(comVirgula(x));
    f.Edit18->setText("0");
    f.Button20Click();
  }
  f.Button8Click();

  // Columns by their top-left corner.
  f.Image8Click();
  f.painelPilar->pilarconcretoaparente->setChecked(true);
  int32_t n = 0;
  for (const auto& p : predio.pilares) {
    const std::string nome = "P" + std::to_string(n + 1);
    f.painelPilar->Edit6->setText(comVirgula(p.bw));
    f.painelPilar->Edit7->setText(comVirgula(p.h));
    f.Button2Click();
    const Xy c = cantoDoPilar(p);
    if (a.ponto(c.x, c.y) == 0) return piso + nome + ": sem ponto de captura no canto";
    a.clica(c.x, c.y);
    a.clica(c.x, c.y, Qt::RightButton);
    if (e.NumeroDePilaresDxf != ++n) return falha(nome);
    const auto& P = e.DXFpilar[n];
    if (std::fabs((P.xcalculo[1] + P.xcalculo[3]) / 2 - p.centro.x) > 1e-6 ||
        std::fabs((P.ycalculo[1] + P.ycalculo[3]) / 2 - p.centro.y) > 1e-6)
      return piso + nome + " fora do lugar";
  }
  f.Image98Click();

  // Beams by their axis, two picks and the right button each.
  f.Image61Click();
  f.Button42Click();
  int32_t v = 0;
  for (const auto& b : predio.vigas) {
    const std::string nome = "V" + std::to_string(v + 1);
    f.painelViga->Edit20->setText(comVirgula(b.bw));
    f.painelViga->Edit21->setText(comVirgula(b.h));
    const double pe = std::trunc(e.Cabecalho.PeDireito[std::size_t(e.PisoAtivo)] * 100.0f);
    f.painelViga->Edit28->setText(comVirgula(!comParedes ? 0.0 : b.alturaParede < 0 ? pe : b.alturaParede));
    f.painelViga->mostraReferencia(vz::plantor::kCentro);
    for (const Xy& q : {b.inicio, b.fim})
      if (a.ponto(q.x, q.y) == 0) return piso + nome + ": sem ponto de captura na ponta";
    a.clica(b.inicio.x, b.inicio.y);
    a.clica(b.fim.x, b.fim.y);
    if (e.nuptauxvg != 2) return falha(nome + " (pontos)");
    a.clica(b.fim.x, b.fim.y, Qt::RightButton);
    if (e.NumeroDeVigas != ++v) return falha(nome);
  }
  f.Button51Click();

  // Slabs captured around the room names.
  f.Image76Click();
  f.Button73Click();
  if (e.NumeroDeLajes != predio.lajes)
    return falha("lajes (" + std::to_string(e.NumeroDeLajes) + " de " + std::to_string(predio.lajes) + ")");
  f.Button55Click();
  if (!f.Image35Click()) return falha("gravação");
  return {};
}

// The whole building on every floor of `obra` and each floor's model.
inline std::string desenhaPredioNoEditor(const std::string& obra, const Predio& predio) {
  using vz::platform::DialogScript;
  auto falha = [](const std::string& passo) { return passo + ": " + ultimoDialogo(); };
  DialogScript::reset();
  int numeroDePisos = 0;
  {
    EditorAmostra a;
    ::plantor::TForm2014a& f = *a.f;
    auto& e = f.estado;
    numeroDePisos = e.Cabecalho.NumeroDePisos;
    if (e.PisoAtivo != 1 || numeroDePisos < 2) return falha("piso ativo");
    if (auto r = desenhaPiso(a, obra, predio, false); !r.empty()) return r;
    // Loads entered on the roof's column nodes.
    bool cargas = false;
    for (std::size_t k = 0; k < predio.pilares.size(); ++k) {
      const PilarDoPredio& p = predio.pilares[k];
      if (p.cargaNoPonto <= 0) continue;
      const int32_t j = int32_t(k + 1);
      const std::string nome = "P" + std::to_string(j);
      f.Image8Click();
      f.Button6Click();
      a.clica(p.centro.x, p.centro.y);
      if (f.Panel10->isHidden() || f.Edit30->text() != QString::number(j)) return falha(nome + " carga (escolha)");
      f.Edit67->setText(QString::fromStdString(vz::floatToText(float(p.cargaNoPonto))));
      f.Button59Click();
      f.Button22Click();
      if (e.DXFpilar[j].carga != float(p.cargaNoPonto)) return falha(nome + " carga");
      cargas = true;
    }
    if (cargas && !f.Image35Click()) return falha("gravação das cargas da cobertura");
    if (numeroDePisos > 2) {
      f.Button136Click();
      if (e.PisoAtivo != 2) return falha("piso 2");
      if (auto r = desenhaPiso(a, obra, predio, true); !r.empty()) return r;
    }
    // Copied to every floor below, the foundation the last.
    const int origem = e.PisoAtivo;
    f.Image97Click();
    f.arquitetura->setChecked(true);
    for (int piso = origem + 1; piso <= numeroDePisos; ++piso) {
      f.Button129Click();
      if (f.PisoDestino != piso) return falha("cópia para o piso " + std::to_string(piso));
      f.Button128Click();
    }
    f.Button134Click();
  }
  // Columns starting on a beam: marked on the lowest floor above the
  // foundation, removed from the foundation.
  std::vector<int32_t> nascem;
  for (std::size_t k = 0; k < predio.pilares.size(); ++k)
    if (predio.pilares[k].nasceEmViga) nascem.push_back(int32_t(k + 1));
  if (!nascem.empty()) {
    if (numeroDePisos < 3) return "pilar nascendo em viga num prédio sem piso abaixo da cobertura";
    EditorAmostra a;
    ::plantor::TForm2014a& f = *a.f;
    auto& e = f.estado;
    while (e.PisoAtivo < numeroDePisos - 1) {
      const int antes = e.PisoAtivo;
      f.Button136Click();
      if (e.PisoAtivo != antes + 1) return falha("troca de piso");
    }
    for (int32_t j : nascem) {
      const std::string nome = "P" + std::to_string(j);
      const Xy c = predio.pilares[std::size_t(j - 1)].centro;
      f.Image8Click();
      f.Button6Click();
      a.clica(c.x, c.y);
      if (f.Panel10->isHidden() || f.Edit30->text() != QString::number(j)) return falha(nome + " nasce (escolha)");
      f.PilarNovo->setChecked(true);
      f.Button59Click();
      f.Button22Click();
      if (e.DXFpilar[j].continuo != 0) return falha(nome + " nasce");
    }
    if (!f.Image35Click()) return falha("gravação do piso " + std::to_string(e.PisoAtivo));
    f.Button136Click();
    if (e.PisoAtivo != numeroDePisos) return falha("fundação");
    for (int32_t j : nascem) {
      const std::string nome = "P" + std::to_string(j);
      const Xy c = predio.pilares[std::size_t(j - 1)].centro;
      f.Image8Click();
      f.Button10Click();
      a.clica(c.x, c.y);
      if (f.Panel6->isHidden()) return falha(nome + " retirado da fundação (escolha)");
      f.Button11->click();
      if (e.DXFpilar[j].bw != 0) return falha(nome + " retirado da fundação");
    }
    if (!f.Image35Click()) return falha("gravação da fundação");
  }
  {
    // Every floor's model from the top, each floor saved after it.
    EditorAmostra b;
    auto& r = b.f->estado;
    if (r.NumeroDePilaresDxf == 0 && !b.f->Image36Click()) return falha("leitura do piso");
    for (int piso = 1; piso <= numeroDePisos; ++piso) {
      const std::string passo = "modelo do piso " + std::to_string(piso);
      for (int vezes = 0; r.PisoAtivo != piso && vezes < numeroDePisos; ++vezes) {
        if (r.PisoAtivo < piso) b.f->Button136Click();
        else b.f->Button137Click();
      }
      if (r.PisoAtivo != piso) return falha(passo);
      DialogScript::reset();
      if (piso != numeroDePisos) DialogScript::queueAnswer(5);  // "Sim": the slab file started afresh
      emit b.f->Image89->clicked();
      QElapsedTimer t;
      t.start();
      while (b.f->gerador->aguardandoLajes() && t.elapsed() < 30000) {
        vz::platform::processPendingMessages();
        vz::platform::sleepMs(5);
      }
      if (b.f->gerador->aguardandoLajes()) return passo + ": o módulo de lajes não terminou";
      const std::string pronto = b.f->Edit1->text().toStdString();
      if (pronto != vz::plantor::kFundacaoPronta && pronto.rfind("Modelo de cálculo do Piso", 0) != 0)
        return passo + ": " + pronto + " " + ultimoDialogo();
      if (!b.f->Image35Click()) return falha(passo);
    }
  }
  DialogScript::reset();
  return {};
}

}  // namespace vz::percurso::teste
