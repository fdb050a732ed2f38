// The plan editor window around the DXF import and the tool panels: the
// canvas taken at its current size, the floor panel back after an import,
// the DXF panel, the entity switches of the layer panel and the state the
// column tool sets and clears.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRect>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "plantor/architecture/PainelLayersWidget.h"
#include "plantor/elements/Panel4.h"
#include "plantor/shell/NavegacaoVista.h"
#include "plantor/shell/PlanRenderer.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/shell/tests/ObraFixture.h"
#include "shared/palette.h"
#include "shared/ui/TForm3.h"

using namespace plantor;
using vz::platform::DialogScript;
using Kind = vz::RecordingCanvas::Kind;

namespace {

// The window on the sample project, its message dialog connected.
struct Janela {
  vz::test::TempBase b;
  std::unique_ptr<TForm2014a> f;
  std::unique_ptr<TForm3> dlg;
  Janela() {
    test::copiaExemplo(b);
    DialogScript::reset();
    f = std::make_unique<TForm2014a>(QStringList{"99"});
    dlg = std::make_unique<TForm3>(f.get());
    f->ligaDialogos(dlg.get(), nullptr);
  }
  void importa(const std::filesystem::path& arquivo) {
    DialogScript::queueFile(arquivo);
    f->Image2Click();
  }
  std::filesystem::path plantaExemplo() const { return b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf"; }
};

double numeroComVirgula(QString s) { return s.replace(',', '.').toDouble(); }

std::map<Kind, int> contaPorTipo(vz::plantor::PlantorState& st) {
  vz::RecordingCanvas c;
  vz::plantor::Image3Click(st, c);
  std::map<Kind, int> n;
  for (const auto& op : c.ops) ++n[op.kind];
  return n;
}

}  // namespace

// The start paints the canvas's background without making its bitmap; once
// anything reaches the bitmap, it and its clean copy hold that background,
// and the canvas shows the same pixels as before.
TEST(PlantorJanela, CanvasPaintsItsBackgroundBeforeItsBitmapIsMade) {
  Janela j;
  TForm2014a& f = *j.f;
  f.show();
  QApplication::processEvents();
  ASSERT_TRUE(f.Image1->fillPending());
  EXPECT_TRUE(f.CopiaImage1.isNull());
  const QImage antes = f.Image1->grab().toImage();
  const QRgb fundo = QColor::fromRgba(f.estado.corfundo == 1 ? vz::TabCores[15] : vz::TabCores[0]).rgba();
  EXPECT_EQ(antes.pixel(0, 0), fundo);
  EXPECT_EQ(antes.pixel(antes.width() - 1, antes.height() - 1), fundo);

  const QImage& bmp = f.Image1->bitmap();
  EXPECT_FALSE(f.Image1->fillPending());
  EXPECT_EQ(bmp.size(), f.Image1->size());
  EXPECT_EQ(bmp.pixel(bmp.width() - 1, bmp.height() - 1), fundo);
  EXPECT_EQ(f.CopiaImage1, bmp);
  EXPECT_EQ(f.Image1->grab().toImage(), antes);
}

TEST(PlantorJanela, ImportFitsTheCanvasAtItsCurrentSize) {
  Janela j;
  TForm2014a& f = *j.f;
  f.show();
  // The calibrated size (the sample's) first, then a maximised window.
  const QSize inicial = f.Image1->size();
  f.resize(1400, 960);
  QApplication::processEvents();
  const QSize tela = f.Image1->size();
  ASSERT_NE(tela, inicial);
  ASSERT_GT(tela.height(), inicial.height());

  j.importa(j.plantaExemplo());
  ASSERT_EQ(f.estado.LeuDxf, 1);
  EXPECT_EQ(f.Image1->bitmap().size(), tela);
  EXPECT_EQ(f.CopiaImage1.size(), tela);
  EXPECT_EQ(f.estado.vista.R_max, tela.width());
  EXPECT_EQ(f.estado.vista.R_may, tela.height());
  EXPECT_EQ(f.st.deltaxcliente, tela.width());
  EXPECT_EQ(f.st.deltaycliente, tela.height());
  // The whole drawing fits the new canvas and starts at its bottom-left.
  EXPECT_NEAR(f.estado.vista.Ytela(tela.height()), 0, 1e-9);
  EXPECT_NEAR(f.estado.vista.Xtela(0), 0, 1e-9);
  EXPECT_GE(f.estado.Limitex, f.estado.MaximoDxfX);
  EXPECT_GE(f.estado.Limitey, f.estado.MaximoDxfY);
  // A read-out on the canvas's last row is at the drawing's base, not below it.
  f.Image1MouseMove(10, tela.height() - 1);
  const double y = numeroComVirgula(f.ilEdit2->text());
  EXPECT_GE(y, 0);
  EXPECT_LT(y, f.estado.vista.Uy + 0.01);
  // The plan is painted over the whole bitmap: its last rows hold the plan
  // background, as the first ones do.
  EXPECT_EQ(f.Image1->bitmap().pixel(tela.width() - 1, tela.height() - 1),
            f.Image1->bitmap().pixel(tela.width() - 1, 0));
}

TEST(PlantorJanela, FloorPanelComesBackAfterEveryImport) {
  Janela j;
  TForm2014a& f = *j.f;
  const std::filesystem::path enorme = std::filesystem::path(VZ_DXF_FIXTURES) / "coordenadas_1e308.dxf";
  struct Caso {
    const char* nome;
    std::optional<std::filesystem::path> arquivo;
    int32_t leu;
    const char* critica;  // start of the message shown; nullptr: none
  } casos[] = {
      {"cancelada", std::nullopt, 0, " Leitura Arquivo DXF, Cancelada"},
      {"coordenadas 1e308", enorme, 0, " Arquivo DXF com coordenadas grandes demais: a linha 22 "},
      {"planta", j.plantaExemplo(), 1, nullptr},
  };
  for (const auto& c : casos) {
    DialogScript::reset();
    DialogScript::queueFile(c.arquivo);
    f.Image2Click();
    EXPECT_EQ(f.estado.LeuDxf, c.leu) << c.nome;
    EXPECT_FALSE(f.Panel13->isHidden()) << c.nome;
    EXPECT_TRUE(f.Panel22->isHidden()) << c.nome;
    EXPECT_EQ(f.Edit39->text(), "CUR01") << c.nome;
    // The log holds the file dialog, then the critique when there is one.
    const auto& log = DialogScript::log();
    if (c.critica) {
      ASSERT_FALSE(log.empty()) << c.nome;
      EXPECT_EQ(log.back().text.rfind(c.critica, 0), 0u) << log.back().text;
    } else {
      for (const auto& d : log) EXPECT_EQ(d.caption.find("Crítica"), std::string::npos) << d.text;
    }
  }
}

TEST(PlantorJanela, DxfPanelIs265HighWithOneTitle) {
  Janela j;
  TForm2014a& f = *j.f;
  f.show();
  f.Image87Click();
  EXPECT_FALSE(f.Panel22->isHidden());
  // 265 high, unless its controls need more at the system's font.
  EXPECT_EQ(f.Panel22->height(), std::max(265, f.Panel22->sizeHint().height()));
  EXPECT_EQ(f.Panel22->x(), 35);
  int titulos = 0;
  for (const QLabel* l : f.Panel22->findChildren<QLabel*>())
    titulos += l->text() == QString::fromUtf8("Lendo extraindo e Convertendo Arquivo .DXF");
  EXPECT_EQ(titulos, 1);
  // Every control of the panel lies inside it.
  for (const QWidget* w : f.Panel22->findChildren<QWidget*>()) {
    if (w->isHidden() || w->parentWidget() != f.painelDxf) continue;
    const QRect r(w->mapTo(f.Panel22, QPoint(0, 0)), w->size());
    EXPECT_TRUE(f.Panel22->rect().contains(r)) << w->objectName().toStdString();
    EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
  }
  f.Button115Click();
  EXPECT_TRUE(f.Panel22->isHidden());
}

TEST(PlantorJanela, EntitySwitchesOfTheLayerPanelHideEachKind) {
  Janela j;
  TForm2014a& f = *j.f;
  j.importa(std::filesystem::path(VZ_DXF_FIXTURES) / "planta_r2000.dxf");
  ASSERT_EQ(f.estado.LeuDxf, 1);
  auto& st = f.estado;
  ASSERT_GT(st.NumeroDeCirculosDXF, 0);
  ASSERT_GT(st.NumeroDePolilinesDXF, 0);
  st.AcrescentaLinhaAuxiliar({1, 1, 2, 1, 0});
  st.AcrescentaLinhaAuxiliar({1, 2, 2, 2, 0});
  f.Image18Click();
  EXPECT_EQ(f.Panel5->findChild<QLabel*>()->text(), QString::fromUtf8("Seleção dos Layers"));
  // The snap points start hidden, everything else shown.
  EXPECT_FALSE(f.CheckBoxponto->isChecked());
  f.CheckBoxponto->setChecked(true);
  EXPECT_TRUE(st.CheckBoxponto);
  const auto todos = contaPorTipo(st);

  struct Caso {
    QCheckBox* chave;
    Kind tipo;
    int some;  // operations of that kind that disappear; -1: every mark of a snap point
  } casos[] = {
      {f.CheckBoxlinha, Kind::Line, st.NumeroDeLinhasDXF},
      {f.CheckBoxpolyline, Kind::Line, st.TotalLadosPolyline},
      {f.CheckBoxcirculo, Kind::Ellipse, st.NumeroDeCirculosDXF},
      {f.CheckBoxarco, Kind::Arc, st.NumeroDeArcosDXF},
      {f.CheckBoxtesto, Kind::Text, st.NumeroDeTextosDXF},
      {f.CheckBoxLaux, Kind::Line, 2},
      {f.CheckBoxponto, Kind::Ellipse, -1},
  };
  for (const auto& c : casos) {
    const std::string nome = c.chave->objectName().toStdString();
    EXPECT_FALSE(c.chave->isHidden()) << nome;
    EXPECT_FALSE(c.chave->text().isEmpty()) << nome;
    EXPECT_TRUE(f.Panel5->rect().contains(QRect(c.chave->mapTo(f.Panel5, QPoint(0, 0)), c.chave->size()))) << nome;
    ASSERT_TRUE(c.chave->isChecked()) << nome;
    c.chave->setChecked(false);
    auto n = contaPorTipo(st);
    if (c.some >= 0) {
      EXPECT_GT(c.some, 0) << nome;
      EXPECT_EQ(n[c.tipo], todos.at(c.tipo) - c.some) << nome;
    } else {
      EXPECT_EQ(n[c.tipo], st.NumeroDeCirculosDXF) << nome;  // only the drawing's circles remain
    }
    for (Kind k : {Kind::Line, Kind::Ellipse, Kind::Arc, Kind::Text}) {
      if (k == c.tipo) continue;
      EXPECT_EQ(n[k], todos.count(k) ? todos.at(k) : 0) << nome;
    }
    c.chave->setChecked(true);
    EXPECT_EQ(contaPorTipo(st), todos) << nome;
  }
}

TEST(PlantorJanela, LabelModeChoiceIsShownOnTheLayerPanel) {
  Janela j;
  TForm2014a& f = *j.f;
  f.show();
  f.Image18Click();
  for (QWidget* r : {static_cast<QWidget*>(f.sonumero), static_cast<QWidget*>(f.soapelido),
                     static_cast<QWidget*>(f.osdois)}) {
    EXPECT_TRUE(r->isVisible()) << r->objectName().toStdString();
    const QRect g(r->mapTo(f.Panel5, QPoint(0, 0)), r->size());
    EXPECT_TRUE(f.Panel5->rect().contains(g)) << r->objectName().toStdString();
    EXPECT_GE(r->height(), r->sizeHint().height()) << r->objectName().toStdString();
  }
  // The layer rows take their full height.
  auto* primeira = vz::platform::named<QLineEdit>(f.Panel5, "Edit8");
  ASSERT_NE(primeira, nullptr);
  EXPECT_GE(primeira->height(), primeira->sizeHint().height());
  f.soapelido->setChecked(true);
  EXPECT_TRUE(f.estado.soapelido);
  EXPECT_FALSE(f.estado.sonumero);
}

TEST(PlantorJanela, ColumnToolSetsAndClearsItsFlags) {
  struct Estado {
    bool Button146, vigas, Panel18, Panel3, Panel4, CheckBoxponto;
    int32_t vigareta, ptreferencia, incluirpilar, retirarpilar, alterarpilar, ultimocomando, manipulaviga;
    bool operator==(const Estado&) const = default;
  };
  auto le = [](TForm2014a& f) {
    return Estado{!f.painelPilar->Button146->isHidden(),
                  !f.Image71->isHidden() || !f.Image72->isHidden() || !f.Image73->isHidden() ||
                      !f.Image74->isHidden() || !f.Image75->isHidden(),
                  !f.Panel18->isHidden(),
                  !f.Panel3->isHidden(),
                  !f.Panel4->isHidden(),
                  f.CheckBoxponto->isChecked() && f.estado.CheckBoxponto,
                  f.estado.vigareta,
                  f.estado.ptreferencia,
                  f.incluirpilar,
                  f.retirarpilar,
                  f.alterarpilar,
                  f.nav.ultimocomando,
                  f.estado.manipulaviga};
  };
  // Before each action: a beam being entered (modes shown, flags set, snap
  // box ticked) over a scaled drawing with its base point.
  auto prepara = [](TForm2014a& f) {
    f.estado.LeuDxf = f.estado.desenhoescalonado = f.estado.PontoBaseInformado = 1;
    f.painelPilar->Button146->setVisible(false);
    for (auto* i : {f.Image71.get(), f.Image72.get(), f.Image73.get(), f.Image74.get(), f.Image75.get()}) i->setVisible(true);
    f.Panel18->setVisible(true);
    f.Panel3->setVisible(true);
    f.marcaCheckBoxponto(true);
    f.estado.vigareta = f.estado.ptreferencia = 0;
  };
  // A column command armed and interrupted while beams were handled.
  auto armaPilar = [](TForm2014a& f) {
    f.incluirpilar = f.retirarpilar = f.alterarpilar = 1;
    f.nav.ultimocomando = 101;
    f.estado.manipulaviga = 1;
    f.marcaCheckBoxponto(true);
  };
  struct Caso {
    const char* nome;
    std::function<void(TForm2014a&)> acao;
    Estado esperado;
  } casos[] = {
      // Opening on a drawing not yet scaled: only the opening's first step.
      {"abre sem escala", [](TForm2014a& f) { f.estado.desenhoescalonado = 0; f.Image8Click(); },
       {true, false, false, true, false, true, 1, 1, 0, 0, 0, 0, 0}},
      // Opening: the view panel away, the snap box unticked, the panel shown.
      {"abre", [](TForm2014a& f) { f.Image8Click(); }, {true, false, false, false, true, false, 1, 1, 0, 0, 0, 0, 0}},
      // "Fim": the column commands and the beam handling end.
      {"Fim", [&](TForm2014a& f) { f.Image8Click(); armaPilar(f); f.painelPilar->Button3->click(); },
       {true, false, false, false, false, false, 1, 1, 0, 0, 0, 0, 0}},
      // The circle row back at its centre mark unticks the snap box.
      {"circulo", [](TForm2014a& f) {
         f.Image8Click();
         f.painelPilar->PilarCircular->click();
         for (int k = 0; k < 4; ++k) f.painelPilar->ClicaImagem(vz::plantor::TipoPilar::Circular);
         f.marcaCheckBoxponto(true);
         f.painelPilar->ClicaImagem(vz::plantor::TipoPilar::Circular);
       },
       {true, false, false, false, true, false, 1, 1, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : casos) {
    Janela j;
    TForm2014a& f = *j.f;
    prepara(f);
    c.acao(f);
    EXPECT_TRUE(le(f) == c.esperado) << c.nome;
  }
}

TEST(PlantorJanela, SampleSettingsDrawTheSamplePlanTrueAndNavigable) {
  Janela j;
  TForm2014a& f = *j.f;
  j.importa(j.plantaExemplo());
  ASSERT_EQ(f.estado.LeuDxf, 1);
  const vz::Viewport& v = f.estado.vista;
  // Square pixels: as many pixels a metre across as down.
  EXPECT_NEAR(v.Ux / v.Uy, 1.0, 1e-3);
  // Steps the step buttons keep (4 to 50) and the calibration gives a 768-high window.
  EXPECT_EQ(f.st.resotela.DeltaZoom, 12);
  EXPECT_EQ(f.st.resotela.DeltaZoomINOUT, 6);
  // "+" zooms in, "-" back out; an arrow moves the plan by a step, not off the screen.
  const double largura = v.XUMAX - v.XUMIN;
  f.ilBt9Click();
  EXPECT_TRUE(f.Edit1->text().isEmpty()) << f.Edit1->text().toStdString();
  const double maisPerto = v.XUMAX - v.XUMIN;
  EXPECT_LT(maisPerto, largura);
  f.ilBt10Click();
  EXPECT_TRUE(f.Edit1->text().isEmpty()) << f.Edit1->text().toStdString();
  EXPECT_GT(v.XUMAX - v.XUMIN, maisPerto);
  const double x0 = v.XUMIN;
  f.Image65Click();
  EXPECT_NE(v.XUMIN, x0);
  EXPECT_LT(std::fabs(v.XUMIN - x0), largura / 4);
  // The drawing's colour stands out from the white background (contrast of
  // at least 3 to 1).
  auto luminancia = [](uint32_t argb) {
    auto canal = [](uint32_t c) {
      const double s = c / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal((argb >> 16) & 0xFF) + 0.7152 * canal((argb >> 8) & 0xFF) + 0.0722 * canal(argb & 0xFF);
  };
  ASSERT_EQ(f.estado.corfundo, 1);
  EXPECT_GE(1.05 / (luminancia(vz::corDaTabela(f.estado.cordxf)) + 0.05), 3.0);
}
