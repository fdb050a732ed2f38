#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "colunex/engine/desenho.h"
#include "colunex/shell/TZCalculaPilar.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/tests/CadeiaDeFoco.h"
#include "shared/model/arquivos.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

using vz::platform::DialogScript;
using vz::platform::ProcessRequest;

namespace {

// The sample project copied into a throw-away base directory, with a stand-in
// for the calculation driver and a recorder in place of starting programs.
struct Janela {
  vz::test::TempBase base;
  std::vector<ProcessRequest> iniciados;
  colunex::TZCalculaPilar w;
  TForm3 Form3{&w};

  Janela() {
    std::filesystem::copy(std::filesystem::path(VZ_SOURCE_DIR) / "sample", base.dir(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    base.write("Resolvix", "");
    vz::platform::setProcessStarter([this](const ProcessRequest& r, std::string*) {
      iniciados.push_back(r);
      return true;
    });
    DialogScript::reset();
    w.Form3 = &Form3;
    w.esperaDescidaMs = -1;  // the test starts the take-down itself
    w.FormCreate();
  }
  ~Janela() { vz::platform::setProcessStarter({}); }
  // Saves the window as a PNG when VZ_CAPTURA names a folder.
  void captura(const char* nome) {
    if (const char* d = std::getenv("VZ_CAPTURA")) {
      w.resize(1366, 768);
      w.show();
      w.grab().save(QString::fromStdString(std::string(d) + "/" + nome));
    }
  }
};

}  // namespace

TEST(ColunexJanela, StartsOnTheSampleTakesTheLoadsDownDesignsAndHandsOn) {
  Janela j;
  EXPECT_TRUE(j.w.inicio.configuracaoLida);
  EXPECT_EQ(j.w.LabelObra->text().toStdString(), "Obra : CUR01");
  EXPECT_EQ(j.w.NomePisoAtivo->text().toStdString(), "Cobertura");

  // The take-down asks whether the typical floor's columns keep their own
  // height; the answer is the mouse's, on the dialog's own button, while the
  // take-down runs with the window's commands disabled.
  DialogScript::queueAnswer(55);  // "Não p/ Todos"
  j.w.Timer2Timer();
  ASSERT_TRUE(j.w.s.descidaFeita) << (DialogScript::log().empty() ? "" : DialogScript::log().back().text);
  EXPECT_EQ(j.w.s.eng.PISOREFERENCIA, 0);
  ASSERT_EQ(DialogScript::log().size(), 1u);  // an answer for all: asked once
  const auto& altura = DialogScript::log()[0];
  EXPECT_NE(altura.text.find("tem Altura diferente do pé direito do piso ?"), std::string::npos) << altura.text;
  EXPECT_EQ(altura.buttons, (std::vector<std::string>{"Não p/ Todos", "Não", "Sim", "Sim p/ Todos"}));
  EXPECT_EQ(altura.answer, 55);
  EXPECT_EQ(j.w.Form3->resposta, 55);
  EXPECT_TRUE(DialogScript::failures().empty());
  // A point that holds no column: "Calcula Todos Pilares " asks for a column
  // first and designs nothing.
  j.w.s.eng.PILARREFERENCIA = 10;  // past the sample's nine columns
  j.w.ExplorerButton4Click();  // the level reloaded on the point
  ASSERT_EQ(j.w.NumeroPilar->text().toStdString(), "0");
  DialogScript::reset();
  std::vector<std::optional<std::string>> copias;
  for (int n = 0; n < 5; ++n) copias.push_back(vz::readWholeFile(vz::caminhoPilaresNivel("CUR01", n)));
  DialogScript::queueAnswer(5);  // "Ok"
  j.w.CalculaTudoClick();
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].text, "Posicione no Pilar (1) em qualquer dos Pisos");
  EXPECT_EQ(DialogScript::log()[0].buttons, std::vector<std::string>{"Ok"});
  for (int n = 0; n < 5; ++n)
    EXPECT_EQ(vz::readWholeFile(vz::caminhoPilaresNivel("CUR01", n)), copias[std::size_t(n)]) << n;
  j.w.s.eng.PILARREFERENCIA = 1;
  // Level 1 is the highest repetition of "Tipo", where column 1 stands.
  j.w.ExplorerButton1Click();
  EXPECT_EQ(j.w.NomePisoAtivo->text().toStdString(), "2º Tipo");
  EXPECT_EQ(j.w.NumeroPilar->text().toStdString(), "1");
  EXPECT_FALSE(j.w.c("Vcarga")->text().isEmpty());

  j.w.CalculaTudoClick();
  const auto n1 = vz::lerPilares(vz::caminhoPilaresNivel("CUR01", 1));
  ASSERT_TRUE(n1);
  EXPECT_GT((*n1)[1].AreaFerro, 0.0f);
  EXPECT_EQ((*n1)[1].Detalhado, 1);
  j.w.MostraPilarClick();
  EXPECT_FALSE(j.w.c("Detalhaaspa")->isHidden());
  j.captura("colunex.png");

  // The screen's detailing ("Calcula", "< Ø") keeps the drawings made; a run
  // makes them stale and clears them.
  j.w.MontaDesenhosClick();
  const auto indice = vz::colunex::caminhoIndiceDesenhos("CUR01");
  const auto desenho = vz::colunex::caminhoDesenhoPilar("CUR01", 1, 1);
  ASSERT_TRUE(std::filesystem::exists(indice));
  ASSERT_TRUE(std::filesystem::exists(desenho));
  j.w.ExplorerButton5Click();
  j.w.Button4Click();
  EXPECT_TRUE(std::filesystem::exists(indice));
  EXPECT_TRUE(std::filesystem::exists(desenho));
  j.w.ReprojetaPilarAtivoClick();
  EXPECT_FALSE(std::filesystem::exists(indice));
  EXPECT_FALSE(std::filesystem::exists(desenho));

  j.w.VerificaPiso1Click();
  EXPECT_FALSE(j.w.Memo1->isHidden());
  EXPECT_TRUE(j.w.Memo1->toPlainText().startsWith("Relatório de Verificação do Cálculo"));
  j.captura("colunex_relatorio.png");
  j.w.Button24Click();

  j.w.Button14Click();
  EXPECT_TRUE(j.w.encerrado);
  EXPECT_TRUE(std::filesystem::exists(j.base.dir() / "obras/CUR01/CUR01FV.EG"));
  ASSERT_EQ(j.iniciados.size(), 1u);
  EXPECT_EQ(j.iniciados[0].program.filename(), "Resolvix");
  EXPECT_EQ(j.iniciados[0].args, (std::vector<std::string>{"124", "cad"}));
}

// A value box only read is painted on the window's colour by its palette:
// the same pixels as the style sheet "background: palette(window)" it
// replaces, on a group box as in the window, with and without a value,
// enabled and disabled.
TEST(ColunexJanela, ReadOnlyBoxesOnTheWindowColourPaintAsByTheirStyleSheet) {
  struct Caso {
    const char* texto;
    bool habilitada;
  } casos[] = {{"", true}, {"123,45", true}, {"4*12.5(310)c-15", true}, {"", false}, {"-0,07", false}};
  auto desenha = [](const Caso& c, bool folhaDeEstilo) {
    QGroupBox grupo("Pilar Ativo");
    grupo.resize(220, 80);
    auto* e = new QLineEdit(&grupo);
    e->setGeometry(20, 30, 150, 24);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (folhaDeEstilo) e->setStyleSheet("QLineEdit { background: palette(window); }");
    else colunex::fundoDaJanela(e);
    e->setText(c.texto);
    e->setEnabled(c.habilitada);
    return grupo.grab().toImage();
  };
  for (const Caso& c : casos) {
    const QImage referencia = desenha(c, true), nova = desenha(c, false);
    ASSERT_EQ(nova.size(), referencia.size()) << c.texto;
    EXPECT_TRUE(nova == referencia) << '"' << c.texto << "\" " << c.habilitada;
  }
}

// The load panel and the report memos, hidden at start, are built the first
// time anything reaches them; reached by their own buttons on a designed
// column, the window shows what it shows when they are built at start: the
// same pixels, the same values in the load panel's boxes, the same report,
// the same tab order (the whole window's, against a window that builds them
// where its start defines them, as it did before they were built on first
// use).
TEST(ColunexJanela, LoadPanelAndMemosBuiltOnFirstUseShowWhatTheyShowBuiltAtStart) {
  struct Visto {
    QImage inicio, carga, proximaBarra, relatorio;
    std::map<std::string, std::pair<std::string, bool>> caixas;  // load panel: text, visible
    std::string memo;
    std::vector<std::string> ordem;  // tab order from Panel4's last command
    std::string ordemToda;  // every focusable widget's, from the window on
  };
  const char* nomesCarga[] = {"tcargapilar", "tmomentobw", "tmomentoh", "tflamba", "tPedireito", "tnumeponto"};
  auto percorre = [&](bool deInicio) {
    Visto v;
    vz::platform::OrdemTab::imediata = deInicio;
    Janela j;
    vz::platform::OrdemTab::imediata = false;
    if (deInicio) {
      j.w.painelCarga.garante();
      j.w.memos.garante();
    }
    j.w.resize(1366, 768);
    j.w.show();
    QApplication::processEvents();
    v.inicio = j.w.grab().toImage();
    j.w.Timer2Timer();
    EXPECT_TRUE(j.w.s.descidaFeita);
    j.w.ExplorerButton1Click();  // level 1, column 1
    j.w.CalculaTudoClick();
    j.w.MostraPilarClick();
    EXPECT_EQ(j.w.painelCarga.feito(), deInicio);  // showing a column does not build it
    EXPECT_EQ(j.w.memos.feito(), deInicio);
    vz::test::clicaBotao(j.w.Button2);  // "Altera/ Mostra Carregamento Pilar Ativo"
    QApplication::processEvents();
    EXPECT_TRUE(j.w.Panel7->isVisible());
    v.carga = j.w.grab().toImage();
    for (const char* n : nomesCarga) v.caixas[n] = {j.w.c(n)->text().toStdString(), j.w.c(n)->isVisible()};
    vz::test::clicaBotao(j.w.Button3);  // the next bar at the node
    QApplication::processEvents();
    v.proximaBarra = j.w.grab().toImage();
    vz::test::clicaBotao(j.w.Button10);  // "Verifica Cálculo dos Pilares"
    QApplication::processEvents();
    EXPECT_TRUE(j.w.Memo1->isVisible());
    v.relatorio = j.w.grab().toImage();
    v.memo = j.w.Memo1->toPlainText().toStdString();
    for (QWidget* w = j.w.ExplorerButton5->nextInFocusChain(); w != &j.w; w = w->nextInFocusChain())
      if (w->focusPolicy() & Qt::TabFocus) v.ordem.push_back(w->objectName().toStdString());
    v.ordemToda = vz::test::ordemTab(j.w);
    return v;
  };
  const Visto aoUsar = percorre(false), deInicio = percorre(true);
  EXPECT_TRUE(aoUsar.inicio == deInicio.inicio);
  EXPECT_TRUE(aoUsar.carga == deInicio.carga);
  EXPECT_TRUE(aoUsar.proximaBarra == deInicio.proximaBarra);
  EXPECT_TRUE(aoUsar.relatorio == deInicio.relatorio);
  EXPECT_EQ(aoUsar.caixas, deInicio.caixas);
  EXPECT_FALSE(deInicio.caixas.at("tcargapilar").first.empty());
  EXPECT_TRUE(deInicio.caixas.at("tcargapilar").second);
  EXPECT_EQ(aoUsar.memo, deInicio.memo);
  EXPECT_EQ(aoUsar.ordem, deInicio.ordem);
  EXPECT_EQ(aoUsar.ordemToda, deInicio.ordemToda);
  EXPECT_GT(std::count(deInicio.ordemToda.begin(), deInicio.ordemToda.end(), ' '), 30);
  {
    // The report before the load panel, the reverse of the start's order:
    // each still takes its own place.
    Janela j;
    j.w.resize(1366, 768);
    j.w.show();
    QApplication::processEvents();
    j.w.Timer2Timer();
    j.w.ExplorerButton1Click();
    j.w.CalculaTudoClick();
    j.w.MostraPilarClick();
    vz::test::clicaBotao(j.w.Button10);
    QApplication::processEvents();
    ASSERT_TRUE(j.w.memos.feito());
    ASSERT_FALSE(j.w.painelCarga.feito());
    vz::test::clicaBotao(j.w.Button24);  // the report's "Fecha": the column's panel shows again
    vz::test::clicaBotao(j.w.Button2);
    QApplication::processEvents();
    ASSERT_TRUE(j.w.painelCarga.feito());
    EXPECT_EQ(vz::test::ordemTab(j.w), deInicio.ordemToda);
  }
  ASSERT_GE(deInicio.ordem.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(deInicio.ordem.begin(), deInicio.ordem.begin() + 12),
            (std::vector<std::string>{"tcargapilar", "tmomentobw", "tmomentoh", "tflamba", "tPedireito", "tnumeponto",
                                      "Button3", "CheckBox3", "Button22", "Memo1", "Memo2", "Button24"}));
}

// The take-down starts by itself a set time after the window is first
// painted, never before the user has seen the window.
TEST(ColunexJanela, TakeDownStartsOnlyAfterTheFirstPaint) {
  Janela j;  // FormCreate ran with no timer (esperaDescidaMs -1)
  colunex::TZCalculaPilar w;
  TForm3 f(&w);
  w.Form3 = &f;
  w.esperaDescidaMs = 0;
  DialogScript::reset();
  w.FormCreate();
  ASSERT_TRUE(w.inicio.configuracaoLida);
  EXPECT_EQ(w.Edit1->text().toStdString(), "Descida de cargas em 1 s ...");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_FALSE(w.s.descidaFeita);  // not shown, not painted: nothing started
  DialogScript::queueAnswer(55);   // "Não p/ Todos"
  w.show();
  for (int i = 0; i < 200 && !w.s.descidaFeita; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(w.s.descidaFeita);
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].answer, 55);
}

TEST(ColunexJanela, PointWithoutColumnKeepsTheLayoutAndStepsToAColumn) {
  Janela j;
  j.w.Timer2Timer();
  ASSERT_TRUE(j.w.s.descidaFeita);
  j.w.resize(1366, 768);
  j.w.show();
  QApplication::processEvents();
  // Where the labels and units stand while a column is shown.
  std::vector<QRect> antes;
  const auto rotulos = j.w.TabelaPilar->findChildren<QLabel*>();
  for (QLabel* l : rotulos) antes.push_back(l->geometry());
  j.w.s.eng.PILARREFERENCIA = 10;  // a node without a column (the sample has nine)
  j.w.ExplorerButton4Click();
  QApplication::processEvents();
  ASSERT_EQ(j.w.NumeroPilar->text().toStdString(), "0");
  EXPECT_TRUE(j.w.c("Vcarga")->isHidden());
  j.captura("colunex_ponto_sem_pilar.png");
  for (qsizetype i = 0; i < rotulos.size(); ++i)
    if (rotulos[i]->isVisible()) { EXPECT_EQ(rotulos[i]->pos(), antes[i].topLeft()) << rotulos[i]->text().toStdString(); }
  // "Ponto >>" goes on to a column of the level.
  j.w.ExplorerButton3Click();
  EXPECT_NE(j.w.NumeroPilar->text().toStdString(), "0");
  EXPECT_NE(j.w.s.eng.PILARREFERENCIA, 10);
  EXPECT_FALSE(j.w.c("Vcarga")->isHidden());
}

TEST(ColunexJanela, MissingMaterialsStopTheStartUpAndTheWindowStaysUsable) {
  Janela j0;  // only for the copy's layout: a fresh window below reads the changed project
  std::filesystem::remove(j0.base.dir() / "obras/CUR01/CUR01.MPI");
  // The sample keeps the level copies of its last take-down: without them, a
  // level copy after the refusal could only come from a take-down.
  for (int n = 0; std::filesystem::exists(vz::caminhoPilaresNivel("CUR01", n)); ++n)
    std::filesystem::remove(vz::caminhoPilaresNivel("CUR01", n));
  DialogScript::reset();
  colunex::TZCalculaPilar w;
  TForm3 f(&w);
  w.Form3 = &f;
  w.esperaDescidaMs = -1;
  w.FormCreate();
  EXPECT_FALSE(w.inicio.configuracaoLida);
  ASSERT_FALSE(DialogScript::log().empty());
  EXPECT_EQ(DialogScript::log().back().text, "Arquivo de Materiais de Pilares não encontrado.");
  w.Timer2Timer();
  w.CalculaTudoClick();  // refused: no take-down
  EXPECT_FALSE(w.s.descidaFeita);
  EXPECT_FALSE(std::filesystem::exists(vz::caminhoPilaresNivel("CUR01", 0)));
}

TEST(ColunexJanela, TypeButtonsWriteTheRecordEvenAfterAReportClosedTheFiles) {
  Janela j;
  j.w.Timer2Timer();
  ASSERT_TRUE(j.w.s.descidaFeita);
  j.w.ExplorerButton1Click();  // level 1, column 1
  ASSERT_EQ(j.w.NumeroPilar->text().toStdString(), "1");
  const int tipo = j.w.c("TipoAtual")->text().toInt();
  j.w.VerificaPiso1Click();    // closes the screen's working files
  EXPECT_EQ(j.w.s.eprimeiro, 0);
  j.w.Button11Click();
  const int novo = std::min(tipo + 1, 5);
  EXPECT_EQ(j.w.c("TipoAtual")->text().toInt(), novo);
  auto n1 = vz::lerPilares(vz::caminhoPilaresNivel("CUR01", 1));
  ASSERT_TRUE(n1);
  EXPECT_EQ((*n1)[1].TipoSecaoFixo, novo);
  // A fourth digit typed into bw is refused; Backspace still works.
  j.w.c("Vbw")->setText("123");
  QKeyEvent quatro(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4");
  EXPECT_TRUE(j.w.eventFilter(j.w.c("Vbw"), &quatro));
  QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  EXPECT_FALSE(j.w.eventFilter(j.w.c("Vbw"), &apaga));
}

// On the sample project, with a column designed and shown, the window fits a
// 1366 x 768 screen with its frame: its smallest size leaves room for the
// title bar, it shows no bigger than the screen, and every value box is wide
// enough for its value.
TEST(ColunexJanela, FitsA1366By768ScreenOnTheSampleProject) {
  Janela j;
  j.w.Timer2Timer();
  ASSERT_TRUE(j.w.s.descidaFeita);
  j.w.ExplorerButton1Click();
  j.w.CalculaTudoClick();
  j.w.MostraPilarClick();
  ASSERT_FALSE(j.w.c("Vcarga")->text().isEmpty());
  j.w.show();
  const QSize minimo = j.w.minimumSizeHint();
  EXPECT_LE(minimo.width(), 1366) << minimo.width() << " x " << minimo.height();
  EXPECT_LE(minimo.height(), 740) << minimo.width() << " x " << minimo.height();
  const QRect quadro = j.w.frameGeometry();
  EXPECT_LE(quadro.width(), 1366) << quadro.width() << " x " << quadro.height();
  EXPECT_LE(quadro.height(), 768) << quadro.width() << " x " << quadro.height();
  for (QLineEdit* e : j.w.findChildren<QLineEdit*>()) {
    if (!e->isVisible() || e->text().isEmpty()) continue;
    const int precisa = e->fontMetrics().horizontalAdvance(e->text()) + 8;
    EXPECT_LE(precisa, e->width()) << e->objectName().toStdString() << " \"" << e->text().toStdString() << "\"";
  }
  if (const char* d = std::getenv("VZ_CAPTURA")) j.w.grab().save(QString(d) + "/colunex_1366.png");
}
