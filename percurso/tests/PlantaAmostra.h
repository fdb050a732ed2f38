#pragma once
// The front of the road for the sample project, with no checks: the sample
// building drawn on the sample plan through the plan editor's window as the
// engineer draws it (the sample DXF imported and scaled, the base point at
// the outer wall's corner, construction lines, columns P1..P5 20 x 20 cm,
// beams V1..V4 14 x 50 cm, the slab by a click), saved, copied to the floors
// below (the foundation takes the columns only), and each floor's model
// written by the model button with the stand-in slab module. The road test
// (percurso_test.cpp) takes the same steps with its checks at each one.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/elements/Panel12.h"
#include "plantor/elements/Panel4.h"
#include "plantor/model/GeraModelo.h"
#include "plantor/shell/TForm2014a.h"
#include "platform/dialogs.h"
#include "platform/timers.h"
#include "shared/paths.h"
#include "shared/ui/TForm3.h"

namespace vz::percurso::teste {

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
};

inline std::string ultimoDialogo() {
  const auto& l = vz::platform::DialogScript::log();
  return l.empty() ? std::string() : l.back().text;
}

// Draws the sample building on every floor of `obra` and writes each floor's
// model; the slab module "Placor" must be in the base directory and programs
// started for real. Returns "" or the step that failed with the last message.
inline std::string desenhaAmostraNoEditor(const std::string& obra, int numeroDePisos) {
  using vz::platform::DialogScript;
  struct Xy {
    double x, y;
  };
  const Xy pilares[] = {{1, 1}, {4, 1}, {7, 1}, {1, 5}, {7, 5}};
  // Each beam picked from the face of its first column to the face of its last.
  const std::pair<Xy, Xy> vigas[] = {{{1.1, 1}, {6.9, 1}}, {{1.1, 5}, {6.9, 5}}, {{1, 1.1}, {1, 4.9}}, {{7, 1.1}, {7, 4.9}}};
  auto falha = [](const std::string& passo) { return passo + ": " + ultimoDialogo(); };
  DialogScript::reset();
  {
    EditorAmostra a;
    ::plantor::TForm2014a& f = *a.f;
    auto& e = f.estado;
    if (e.PisoAtivo != 1) return falha("piso ativo");
    DialogScript::queueFile(obraDir(obra) / "dxfs/CUR01-terreo.dxf");
    f.Image2Click();
    if (e.LeuDxf != 1 || e.desenhoescalonado != 1) return falha("DXF");
    // The scale line (the lowest horizontal line) and the outer wall's
    // lower-left corner (the left end of the lowest 10 m wall).
    vz::plantor::TLinhaDxf escala{}, parede{};
    bool temEscala = false, temParede = false;
    for (int32_t i = 1; i <= e.NumeroDeLinhasDXF; ++i) {
      const auto& l = e.DXFlinha[i];
      if (l.y1 != l.y2) continue;
      if (!temEscala || l.y1 < escala.y1) escala = l, temEscala = true;
      if (std::fabs(std::fabs(l.x2 - l.x1) - 10.0) < 1e-6 && (!temParede || l.y1 < parede.y1))
        parede = l, temParede = true;
    }
    if (!temEscala || !temParede) return "DXF sem linha de escala ou parede externa";
    f.Image17Click();
    a.clica(escala.x1, escala.y1);
    a.clica(escala.x2, escala.y2);
    f.Edit15->setText("5,00");
    f.Button17Click();
    if (f.escalona != 0) return falha("escala");
    f.Image87Click();
    f.Button120Click();
    a.clica(std::min(parede.x1, parede.x2), parede.y1);
    f.Edit62->setText("0,00");
    f.Edit61->setText("0,00");
    f.Button122Click();
    if (e.PontoBaseInformado != 1) return falha("ponto base");
    // Construction lines along the beams' axes and the columns' faces.
    f.Image42Click();
    for (const char* y : {"1", "1,1", "4,9", "5", "5,1"}) {
      f.Edit16->setText("0");
      f.Edit18->setText(y);
      f.Edit68->setText("10");
      f.Edit69->setText(y);
      f.Button140Click();
    }
    f.AuxiHorizontal->setChecked(false);
    f.AuxiVertical->setChecked(true);
    for (const char* x : {"0,9", "1", "1,1", "3,9", "4", "6,9", "7"}) {
      f.Edit16->setText(x);
      f.Edit18->setText("0");
      f.Button20Click();
    }
    f.Button8Click();
    // Columns by their top-left corner.
    f.Image8Click();
    f.painelPilar->Edit6->setText("20");
    f.painelPilar->Edit7->setText("20");
    f.painelPilar->pilarconcretoaparente->setChecked(true);
    f.Button2Click();
    for (const auto& c : pilares) {
      a.clica(c.x - 0.1, c.y + 0.1);
      a.clica(c.x - 0.1, c.y + 0.1, Qt::RightButton);
    }
    f.Image98Click();
    if (e.NumeroDePilaresDxf != 5) return falha("pilares");
    // Beams by their axis.
    f.Image61Click();
    f.painelViga->Edit20->setText("14");
    f.painelViga->Edit21->setText("50");
    f.painelViga->mostraReferencia(vz::plantor::kCentro);
    f.Button42Click();
    for (const auto& [ini, fim] : vigas) {
      f.painelViga->mostraReferencia(vz::plantor::kCentro);
      a.clica(ini.x, ini.y);
      a.clica(fim.x, fim.y);
      a.clica(fim.x, fim.y, Qt::RightButton);
    }
    f.Button51Click();
    if (e.NumeroDeVigas != 4) return falha("vigas");
    // The slab, by a click inside the ring of beams.
    f.Image76Click();
    f.Button57Click();
    a.clica(4, 3);
    f.Button55Click();
    if (e.NumeroDeLajes != 1) return falha("laje");
    if (!f.Image35Click()) return falha("gravação do piso");
  }
  {
    // Read back by a new window, copied to the floors below, and every
    // floor's model written from the top.
    EditorAmostra b;
    auto& r = b.f->estado;
    if (r.NumeroDePilaresDxf == 0 && !b.f->Image36Click()) return falha("leitura do piso");
    b.f->Image97Click();
    b.f->arquitetura->setChecked(true);
    for (int piso = 2; piso <= numeroDePisos; ++piso) {
      b.f->Button129Click();
      b.f->Button128Click();
    }
    b.f->Button134Click();
    for (int piso = 1; piso <= numeroDePisos; ++piso) {
      const std::string passo = "modelo do piso " + std::to_string(piso);
      if (piso > 1) {
        b.f->Button136Click();
        if (r.PisoAtivo != piso) return falha(passo);
      }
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
