// The beam program's window on a project in a throw-away base directory:
// start-up captions and settings, the message routine, "Ok" and "Ajuda".
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/tests/CadeiaDeFoco.h"
#include "shared/tests/TempBase.h"
#include "shared/ui/TForm3.h"
#include "travex/engine/tests/Fixture.h"
#include "travex/shell/Cabecalho.h"
#include "travex/shell/Grupo.h"
#include "travex/shell/Rotulo.h"
#include "travex/shell/TZCalculaViga.h"

using travex::TZCalculaViga;
using vz::platform::DialogScript;
using vz::platform::ProcessRequest;

namespace {

// Records the programs the window starts, in place of starting them.
struct Gravador {
  std::vector<ProcessRequest> iniciados;
  Gravador() {
    vz::platform::setProcessStarter([this](const ProcessRequest& r, std::string*) {
      iniciados.push_back(r);
      return true;
    });
  }
  ~Gravador() { vz::platform::setProcessStarter({}); }
};

// The window with its message dialog, as the process entry makes them.
struct Janela {
  std::unique_ptr<TZCalculaViga> f;
  std::unique_ptr<TForm3> dlg;
  Janela() {
    f = std::make_unique<TZCalculaViga>();
    dlg = std::make_unique<TForm3>(f.get());
    f->show();
    f->ligaDialogos(dlg.get());
  }
};

void copiaExemplo(const vz::test::TempBase& b) {
  std::filesystem::copy(std::filesystem::path(VZ_SOURCE_DIR) / "sample", b.dir(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

std::vector<std::string> visiveis(const travex::BotoesSobDemanda& grupo) {
  std::vector<std::string> v;
  for (QRadioButton* b : grupo) v.push_back(b->isHidden() ? "-" : b->text().toStdString());
  return v;
}

}  // namespace

TEST(Travex, StartsOnTheSampleProjectAndOkStartsTheDriver) {
  vz::test::TempBase b;
  copiaExemplo(b);
  b.write("Resolvix.exe", "");
  Gravador g;
  DialogScript::reset();
  Janela j;
  TZCalculaViga& f = *j.f;
  EXPECT_TRUE(DialogScript::log().empty()) << DialogScript::log()[0].text;
  EXPECT_EQ(f.Label20->text(), "CUR01");
  EXPECT_EQ(f.NomePisoAtivo->text(), "Cobertura");
  EXPECT_EQ(f.NumeroViga->text(), "1");
  EXPECT_EQ(f.NomeA->text(), "1");
  EXPECT_EQ(f.pos(), QPoint(0, 0));
  // Default flags: the six problem boxes but the double-reinforcement one.
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(f.caixaOpcao(i)->isChecked(), i >= 7 && i != 10) << i;
  EXPECT_EQ(b.read("obras/CUR01/CalcViga.txt"), "0\n0\n0\n0\n0\n0\n1\n1\n1\n1\n1\n1\n");
  // Materials and parameters on the window.
  const std::vector<std::string> princ = {"-", "-", "10,0", "12,5", "16,0", "20,0", "-", "25,0", "-", "-"};
  EXPECT_EQ(visiveis(f.me), princ);
  EXPECT_EQ(visiveis(f.md), princ);
  EXPECT_EQ(visiveis(f.mv), princ);
  EXPECT_EQ(visiveis(f.e), (std::vector<std::string>{"-", "-", "-", "5,0", "-", "6,3", "8,0", "-", "-", "-"}));
  EXPECT_TRUE(f.estremos->isChecked());
  EXPECT_EQ(f.Label10->text(), "Brita 1 -- Diametro do vibrador 2,5 cm");
  EXPECT_EQ(f.AltProp->text(), "50");
  EXPECT_EQ(f.BwProposto->text(), "14");
  EXPECT_EQ(f.Hmm->text(), "5");
  EXPECT_EQ(f.tole10por->text(), "5");
  EXPECT_EQ(f.EscH->text(), "50");
  EXPECT_EQ(f.EscV->text(), "25");
  EXPECT_FALSE(f.RadioButton4->isChecked());
  EXPECT_TRUE(f.Button19->isHidden());
  EXPECT_TRUE(f.ExplorerButton3->isEnabled());
  if (const char* png = std::getenv("VZ_CAPTURA")) f.grab().save(png);

  // The engineer unticks the deflection problem and ticks double reinforcement.
  f.UsaFlecha->setChecked(false);
  f.UsaSubArma->setChecked(true);
  f.Button3->click();
  ASSERT_EQ(g.iniciados.size(), 1u);
  EXPECT_EQ(g.iniciados[0].program, b.dir() / "Resolvix.exe");
  EXPECT_EQ(g.iniciados[0].args, (std::vector<std::string>{"124", "cad"}));
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(b.read("obras/CUR01/CalcViga.txt"), "0\n0\n0\n0\n0\n0\n1\n1\n0\n1\n1\n1\n");
  EXPECT_TRUE(DialogScript::log().empty());

  // The next start shows the deflection box unticked; double reinforcement
  // starts unticked whatever the file says.
  Janela k;
  EXPECT_FALSE(k.f->UsaFlecha->isChecked());
  EXPECT_FALSE(k.f->UsaSubArma->isChecked());
  EXPECT_TRUE(k.f->usafissura->isChecked());
}

TEST(Travex, FixedCaptions) {
  vz::travex::test::ObraViga o;
  Janela j;
  TZCalculaViga& f = *j.f;
  const std::pair<QWidget*, const char*> legendas[] = {
      {f.VeSuspe, "Verifica Suspensão em Vigas."}, {f.RadioButton1, "Não Protegidas / Meio Agressivo."},
      {f.RadioButton2, "Concreto Protendido"},     {f.RadioButton3, "Concretro Armado"},
      {f.estremos, "Extremos Semi Engastados"},    {f.VerificadaManualmente, "Não verifique esta viga."},
      {f.CheckBox1, "H Mínimo"},                   {f.CheckBox2, "10% do Vão."},
      {f.CheckBox3, "Flecha Máxima."},             {f.CheckBox4, "Sub-Armação."},
      {f.CheckBox5, "Obedece Bw mínimo."},         {f.Usa10porcento, "h < 10 % do Vão"},
      {f.UsaMomento, "Momento Duplo > 30%"},       {f.UsaCortante, "Cortante > Cort. máximo"},
      {f.UsaFlecha, "Flecha Máxima."},             {f.UsaSubArma, "Sub-Armação."},
      {f.usafissura, "Fissuração."},               {f.usatorcao, "Verifica torção."},
      {f.Label2, "% de Tolerância."},              {f.LabelHmm, "h (cm) múltiplo de:"},
      {f.LTELA, "Cálculo de Vigas."},              {f.Button11, "Salva"},
      {f.Label6, "0 -> Inferior  1 -> Superior"},  {f.statusViga, "Viga Detalhada."},
      {f.Aplicar, "<- Aplicar"},                   {f.LabelAlturaP, "Altura Mínima (cm)"},
      {f.Labelbwmin, "Bw mínimo (cm)"},            {f.LVao, "Vão"},
      {f.LVao1, "Vão"},                            {f.LVao3, "Vão"},
      {f.Button3, "Ok"},                           {f.Button10, "Ajuda"},
  };
  for (auto [w, texto] : legendas) {
    QString t;
    if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
    else if (auto* a = qobject_cast<QAbstractButton*>(w)) t = a->text();
    EXPECT_EQ(t.toStdString(), texto) << w->objectName().toStdString();
  }
  EXPECT_EQ(f.GroupBox7->title(), "Geometria");
  EXPECT_EQ(f.GroupBox9->title(), "Fissuração");
}

TEST(Travex, FlagsOtherThanOneLeaveTheirBoxUnticked) {
  vz::travex::test::ObraViga o;
  o.escreve("CalcViga.txt", "2\n1\n0\n0\n0\n0\n2\n1\n1\n1\n1\n1\n");
  Janela j;
  EXPECT_FALSE(j.f->CheckBox1->isChecked());
  EXPECT_TRUE(j.f->CheckBox2->isChecked());
  EXPECT_FALSE(j.f->UsaMomento->isChecked());
  EXPECT_TRUE(j.f->UsaCortante->isChecked());
}

TEST(Travex, InchSteelCaptionsTheMainBarsAndSavedSectionsTickTheirBox) {
  vz::travex::test::ObraViga o;
  o.escreve("TESTE.MVI", vz::travex::test::mviPadrao(1));
  o.escreve("TESTEbwhvi1.dim", "-1\n-1\n-1\n");
  Janela j;
  EXPECT_EQ(visiveis(j.f->mv), (std::vector<std::string>{"-", "5/16", "3/8", "1/2", "5/8", "3/4", "-", "-", "-", "-"}));
  EXPECT_EQ(j.f->e[3]->text(), "5,0");
  EXPECT_TRUE(j.f->RadioButton4->isChecked());
}

TEST(Travex, MissingMaterialsStopTheStartUpAndDisableTheCommands) {
  vz::travex::test::ObraViga o;
  std::filesystem::remove(o.caminho("TESTE.MVI"));
  DialogScript::reset();
  Janela j;
  TZCalculaViga& f = *j.f;
  // The first message goes to the plain message box, without a title.
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].caption, "");
  EXPECT_EQ(DialogScript::log()[0].text, "Arquivo " + o.caminho("TESTE.MVI").string() + " não encontrado");
  EXPECT_FALSE(f.st.ArquivoViga.isOpen());
  EXPECT_EQ(f.NumeroViga->text(), "");
  for (QWidget* w : std::initializer_list<QWidget*>{f.ExplorerButton1, f.ExplorerButton4, f.ExplorerButton2,
                                                    f.ExplorerButton3, f.Button11})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_NE(f.Edit1->text().toStdString().find("TESTE.MVI não encontrado"), std::string::npos);
  EXPECT_TRUE(f.Button3->isEnabled());
  // Later messages go to the message dialog with their title, cut to the
  // buffers' sizes.
  f.mostraMensagem(std::string(150, 'T'), std::string(300, 'x'));
  ASSERT_EQ(DialogScript::log().size(), 2u);
  EXPECT_EQ(DialogScript::log()[1].caption, std::string(111, 'T'));
  EXPECT_EQ(DialogScript::log()[1].text, std::string(255, 'x'));
  EXPECT_EQ(DialogScript::log()[1].buttons, std::vector<std::string>{"Ok"});
}

TEST(Travex, ProjectWithoutHeaderFallsBackToCur01AndSaysSoInTheDialog) {
  vz::test::TempBase b;
  copiaExemplo(b);
  b.write("tabelas/ObraAtiva.par", "SUMIU\n1\n1\n");
  DialogScript::reset();
  Janela j;
  EXPECT_EQ(j.f->Label20->text(), "CUR01");
  EXPECT_EQ(b.read("tabelas/ObraAtiva.par"), "CUR01\n1\n1\n");
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].caption, "Critica do Calculo de Vigas");
  EXPECT_NE(DialogScript::log()[0].text.find("Cabeçalho da obra SUMIU não encontrado"), std::string::npos);
  EXPECT_NE(DialogScript::log()[0].text.find("usando a obra CUR01"), std::string::npos);
}

TEST(Travex, HelpStartsTheViewerAndMissingProgramsAreTold) {
  vz::travex::test::ObraViga o;
  o.b.write("Guiador.exe", "");
  Gravador g;
  DialogScript::reset();
  Janela j;
  j.f->Button10->click();
  ASSERT_EQ(g.iniciados.size(), 1u);
  EXPECT_EQ(g.iniciados[0].program, o.b.dir() / "Guiador.exe");
  EXPECT_EQ(g.iniciados[0].args, (std::vector<std::string>{(o.b.dir() / "ajuda/calculo/calculoviga.htm").string()}));
  EXPECT_TRUE(j.f->isVisible());
  // No calculation driver: "Ok" says so, still writes the flags and closes.
  j.f->Button3->click();
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_NE(DialogScript::log()[0].text.find("Programa Resolvix não encontrado"), std::string::npos);
  EXPECT_EQ(o.arquivo("CalcViga.txt"), "0\n0\n0\n0\n0\n0\n1\n1\n1\n0\n1\n1\n");
  EXPECT_FALSE(j.f->isVisible());
}

// On the sample project the window fits a 1366 x 768 screen with its frame:
// its smallest size leaves room for the title bar, it shows no bigger than the
// screen, and every value box is wide enough for its value.
TEST(Travex, FitsA1366By768ScreenOnTheSampleProject) {
  vz::test::TempBase b;
  copiaExemplo(b);
  Janela j;
  TZCalculaViga& f = *j.f;
  ASSERT_EQ(f.NomeA->text(), "1");  // the first beam shown, with its values
  const QSize minimo = f.minimumSizeHint();
  EXPECT_LE(minimo.width(), 1366) << minimo.width() << " x " << minimo.height();
  EXPECT_LE(minimo.height(), 740) << minimo.width() << " x " << minimo.height();
  const QRect quadro = f.frameGeometry();
  EXPECT_LE(quadro.width(), 1366) << quadro.width() << " x " << quadro.height();
  EXPECT_LE(quadro.height(), 768) << quadro.width() << " x " << quadro.height();
  for (QLineEdit* e : f.findChildren<QLineEdit*>()) {
    if (!e->isVisible() || e->text().isEmpty()) continue;
    const int precisa = e->fontMetrics().horizontalAdvance(e->text()) + 8;
    EXPECT_LE(precisa, e->width()) << e->objectName().toStdString() << " \"" << e->text().toStdString() << "\"";
  }
  if (const char* d = std::getenv("VZ_CAPTURA")) f.grab().save(QString(d) + "/travex_1366.png");
}

// The active span's values can be selected with the mouse, to copy one: the
// mouse comes over a value and a double click selects it; the value looks the
// same before and after.
TEST(Travex, ValuesOfTheActiveSpanAreSelectedWithTheMouse) {
  vz::test::TempBase b;
  copiaExemplo(b);
  Janela j;
  TZCalculaViga& f = *j.f;
  for (QLabel* l : {f.va.Mv, f.va.FLECHAVIGA, f.va.ASWE}) {
    ASSERT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();
    const QImage antes = l->grab().toImage();
    const QPointF meio = QPointF(l->rect().center());
    QEnterEvent entra(meio, l->mapTo(&f, meio), l->mapToGlobal(meio));
    QApplication::sendEvent(l, &entra);
    EXPECT_EQ(l->grab().toImage(), antes) << l->objectName().toStdString();
    // The double click on the text, near the right edge where it is aligned.
    const QPointF ponto(l->width() - 8, l->height() / 2.0);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
      QMouseEvent ev(t, ponto, l->mapToGlobal(ponto), Qt::LeftButton,
                     t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(l, &ev);
    }
    EXPECT_TRUE(l->hasSelectedText()) << l->objectName().toStdString();
    EXPECT_TRUE(l->text().contains(l->selectedText())) << l->selectedText().toStdString();
  }
}

namespace {

// A press and release on tab `i` of the window's tab bar, as the engineer
// opens it.
void clicaAba(QTabWidget* abas, int i) {
  QTabBar* barra = abas->tabBar();
  const QPointF p = QPointF(barra->tabRect(i).center());
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent ev(t, p, barra->mapToGlobal(p), Qt::LeftButton,
                   t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(barra, &ev);
  }
  QApplication::processEvents();
}

// The loads table as text: each row's nine cells, a load box as "[x]" or "[ ]".
std::vector<std::string> cargas(QTableWidget* t) {
  std::vector<std::string> v;
  for (int r = 0; r < t->rowCount(); ++r) {
    std::string linha = t->verticalHeaderItem(r) ? t->verticalHeaderItem(r)->text().toStdString() + ":" : "?:";
    for (int c = 0; c < t->columnCount(); ++c) {
      const QTableWidgetItem* it = t->item(r, c);
      if (!it) linha += " -";
      else if (c == 3) linha += it->checkState() == Qt::Checked ? " [x]" : " [ ]";
      else linha += " " + it->text().toStdString();
    }
    v.push_back(linha);
  }
  return v;
}

// The index of the ticked button of each bar position, -1 for none.
std::vector<int> escolhidas(TZCalculaViga& f) {
  std::vector<int> v;
  for (const travex::BotoesSobDemanda* g : {&f.me, &f.md, &f.mv, &f.e}) {
    int k = -1;
    for (int i = 0; i < 10; ++i)
      if ((*g)[std::size_t(i)]->isChecked()) k = i;
    v.push_back(k);
  }
  return v;
}

}  // namespace

// The tabs hidden at the start and the report memos, built when first
// reached, take the place in the keyboard order the start gave them when it
// built them: Tab from the loads' "Salva Alterações" reaches the first
// diameter, not the control made last. One window builds them where the start
// did; the other opens the beam-reaction report by its button, then the
// diameters' tab before the loads' tab, the reverse of the start's order.
TEST(Travex, PartsBuiltOnFirstUseKeepTheStartsTabOrder) {
  vz::test::TempBase b;
  copiaExemplo(b);
  vz::platform::OrdemTab::imediata = true;
  Janela antes;
  vz::platform::OrdemTab::imediata = false;
  Janela j;
  ASSERT_TRUE(antes.f->memos.feito());
  ASSERT_FALSE(j.f->memos.feito());
  ASSERT_FALSE(j.f->abaCargas.feito());
  for (Janela* w : {&j, &antes}) {
    vz::test::clicaBotao(w->f->Button5);
    QApplication::processEvents();
    vz::test::clicaBotao(w->f->Button7);
    clicaAba(w->f->va.abas, 2);
    clicaAba(w->f->va.abas, 1);
  }
  ASSERT_TRUE(j.f->memos.feito());
  ASSERT_TRUE(j.f->abaBitolas.feito());
  ASSERT_TRUE(j.f->abaCargas.feito());
  const std::string esperada = vz::test::ordemTab(*antes.f);
  EXPECT_NE(esperada.find("Button14 me1 "), std::string::npos) << esperada;
  EXPECT_EQ(vz::test::ordemTab(*j.f), esperada);
}

// The loads and diameters tabs are built when the engineer first opens them,
// with the values of the beam on screen then: the same as a window whose
// tabs were open before it stepped to that beam.
TEST(Travex, HiddenTabsShowTheBeamOnScreenWhenFirstOpened) {
  vz::test::TempBase b;
  copiaExemplo(b);
  Janela aberta;
  clicaAba(aberta.f->va.abas, 1);
  clicaAba(aberta.f->va.abas, 2);
  clicaAba(aberta.f->va.abas, 0);
  aberta.f->ExplorerButton3->click();
  ASSERT_EQ(aberta.f->NumeroViga->text(), "2");

  Janela j;
  TZCalculaViga& f = *j.f;
  EXPECT_FALSE(f.abaCargas.feito());
  EXPECT_FALSE(f.abaBitolas.feito());
  f.ExplorerButton3->click();
  ASSERT_EQ(f.NumeroViga->text(), "2");
  EXPECT_FALSE(f.abaCargas.feito());

  clicaAba(f.va.abas, 1);
  QTableWidget* t = f.va.TabelaCargas.seFeito();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isVisible());
  EXPECT_TRUE(f.va.Button14.seFeito()->isVisible());
  const std::vector<std::string> linhas = cargas(t);
  ASSERT_EQ(linhas.size(), 10u);
  EXPECT_EQ(linhas, cargas(aberta.f->va.TabelaCargas));
  EXPECT_EQ(linhas[0].substr(0, 2), "1:");
  EXPECT_NE(linhas[0].find(" [ ]"), std::string::npos) << linhas[0];
  EXPECT_FALSE(f.abaBitolas.feito());

  clicaAba(f.va.abas, 2);
  ASSERT_TRUE(f.abaBitolas.feito());
  const std::vector<std::string> princ = {"-", "-", "10,0", "12,5", "16,0", "20,0", "-", "25,0", "-", "-"};
  EXPECT_EQ(visiveis(f.me), princ);
  EXPECT_EQ(visiveis(f.mv), princ);
  EXPECT_EQ(visiveis(f.e), (std::vector<std::string>{"-", "-", "-", "5,0", "-", "6,3", "8,0", "-", "-", "-"}));
  for (int k : {2, 3, 4, 5, 7}) EXPECT_TRUE(f.md[std::size_t(k)]->isVisible()) << k;
  EXPECT_EQ(escolhidas(f), escolhidas(*aberta.f));
  for (int k : escolhidas(f)) EXPECT_GE(k, 0);

  // The starter box of load 1 ticked in the tab built late, then saved by
  // the tab's own button, is ticked when the beam is shown again.
  t->item(0, 3)->setCheckState(Qt::Checked);
  f.va.Button14->click();
  Janela k;
  k.f->ExplorerButton3->click();
  clicaAba(k.f->va.abas, 1);
  EXPECT_EQ(k.f->va.TabelaCargas->item(0, 3)->checkState(), Qt::Checked);
  EXPECT_EQ(cargas(k.f->va.TabelaCargas)[1], linhas[1]);
}

// The marks of the active span (a problem in red and bold, a notice in blue
// and bold, no problem in green) are set on the widgets' palettes and fonts:
// each marked widget looks exactly as the same widget under the style sheet
// of that colour and weight. Checked in each state a beam shows: problems
// counted, deflections over their limits, cracking, a notice, and back to
// none.
TEST(Travex, MarksOfTheActiveSpanLookAsTheirStyleSheets) {
  vz::test::TempBase b;
  copiaExemplo(b);
  Janela j;
  TZCalculaViga& f = *j.f;
  auto& V = f.st.Vigas;
  const int vao = f.st.VaoAtivo;
  const auto original = V;
  const QString vermelho = "color: #b00000; font-weight: bold;";
  struct Estado {
    const char* nome;
    std::function<void()> muda;
    std::vector<std::pair<QWidget*, QString>> marcas;  // widget, the style sheet it looks as
  };
  const Estado estados[] = {
      {"sem problemas", [] {}, {{f.va.Problemas, "color: #206020;"}, {f.Edit1, ""}, {f.va.FLECHAVIGA, ""}}},
      {"problemas",
       [&] {
         V.ProblemaFlexao = 1;
         V.ProblemaCortante = 1;
       },
       {{f.va.Problemas, vermelho}, {f.Edit1, vermelho}}},
      {"flechas e fissura",
       [&] {
         V.Flecha[vao] = 99;
         V.FlechaVariavel[vao] = 99;
         V.FissuraVao[vao] = 1;
       },
       {{f.va.FLECHAVIGA, vermelho}, {f.va.flechaacidental, vermelho}, {f.va.fissuvao, vermelho},
        {f.va.ValorContraf, "color: #b00000;"}}},
      {"aviso", [&] { V.Status = 1; }, {{f.va.Problemas, "color: #204080; font-weight: bold;"}}},
      {"de volta", [&] { V = original; },
       {{f.va.Problemas, "color: #206020;"}, {f.Edit1, ""}, {f.va.FLECHAVIGA, ""}, {f.va.flechaacidental, ""}}},
  };
  for (const Estado& e : estados) {
    SCOPED_TRACE(e.nome);
    e.muda();
    f.MostreVigaClick();
    for (const auto& [w, estilo] : e.marcas) {
      const QImage marcada = w->grab().toImage();
      const QPalette paleta = w->palette();
      const QFont fonte = w->font();
      w->setPalette(QPalette());
      w->setFont(QFont());
      w->setStyleSheet(estilo);
      EXPECT_EQ(w->grab().toImage(), marcada) << w->objectName().toStdString();
      w->setStyleSheet(QString());
      w->setPalette(paleta);
      w->setFont(fonte);
    }
  }
  EXPECT_FALSE(f.va.Problemas->text().isEmpty());
}

// The window's labels of one line measure their text once for their size
// hints; each hint is QLabel's own for the same label, in each state a beam
// shows: at the start, on other beams and spans, with marked values, with a
// value made selectable by the mouse over it, and after a longer text.
TEST(Travex, LabelsMeasuredOnceHaveQLabelsSizeHints) {
  vz::test::TempBase b;
  copiaExemplo(b);
  Janela j;
  TZCalculaViga& f = *j.f;
  auto confere = [&](const char* estado) {
    SCOPED_TRACE(estado);
    int medidos = 0;
    for (QLabel* l : f.findChildren<QLabel*>()) {
      const auto* r = dynamic_cast<travex::Rotulo*>(l);
      if (!r) continue;
      const std::string nome = (l->objectName() + " \"" + l->text() + "\"").toStdString();
      EXPECT_EQ(l->sizeHint(), l->QLabel::sizeHint()) << nome;
      EXPECT_EQ(l->minimumSizeHint(), l->QLabel::minimumSizeHint()) << nome;
      if (!l->text().isEmpty() && !l->wordWrap()) ++medidos;
      // Heights at a width: each asked twice, at its own width, narrower and wider.
      if (l->wordWrap())
        for (int w : {l->width(), l->width(), l->width() / 2, l->width() * 2, l->width() / 2, 40})
          EXPECT_EQ(l->heightForWidth(w), l->QLabel::heightForWidth(w)) << nome << " a " << w;
    }
    EXPECT_GT(medidos, 60);
  };
  confere("início");
  f.ExplorerButton3->click();
  confere("viga 2");
  f.ExplorerButton3->click();
  f.va.ExplorerButton6->click();
  confere("viga 3, vão 2");
  f.st.Vigas.Flecha[f.st.VaoAtivo] = 99;
  f.st.Vigas.FissuraVao[f.st.VaoAtivo] = 1;
  f.MostreVigaClick();
  confere("flecha e fissura marcadas");
  QLabel* v = f.va.Mv;
  const QPointF meio = QPointF(v->rect().center());
  QEnterEvent entra(meio, v->mapTo(&f, meio), v->mapToGlobal(meio));
  QApplication::sendEvent(v, &entra);
  ASSERT_TRUE(v->textInteractionFlags() & Qt::TextSelectableByMouse);
  confere("valor selecionável");
  const QSize antes = f.Label20->sizeHint();
  f.Label20->setText("UMA OBRA DE NOME LONGO");
  v->setText("-12345,67");
  confere("textos mais longos");
  EXPECT_GT(f.Label20->sizeHint().width(), antes.width());
  // A wrapped line whose text, font or frame change after its height was asked.
  QLabel* p = f.va.Problemas;
  const int largura = p->width();
  const int umaLinha = p->heightForWidth(largura);
  p->setText(QString("Problemas: ") + QString("flecha excessiva no vão  ·  ").repeated(12));
  EXPECT_GT(p->heightForWidth(largura), umaLinha);
  confere("linha de problemas longa");
  QFont maior = p->font();
  maior.setPointSizeF(maior.pointSizeF() * 1.5);
  p->setFont(maior);
  confere("linha de problemas em fonte maior");
  p->setIndent(120);
  confere("linha de problemas com recuo");
  p->setIndent(-1);
  confere("linha de problemas sem recuo");
  p->setFrameShape(QFrame::Box);
  p->setLineWidth(12);
  confere("linha de problemas com moldura");
}

// The column headers of the spans and loads tables keep their size hint while
// their captions, font and style stay: each hint is QHeaderView's own, on
// other beams and spans, after the columns are fitted again, and after a
// caption of three lines, a hidden column and another font.
TEST(Travex, TableHeadersKeepingTheirHintHaveQHeaderViewsHint) {
  vz::test::TempBase b;
  copiaExemplo(b);
  Janela j;
  TZCalculaViga& f = *j.f;
  auto confere = [&](QTableWidget* t, const char* estado) {
    SCOPED_TRACE(estado);
    auto* h = dynamic_cast<travex::Cabecalho*>(t->horizontalHeader());
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->sectionsClickable());
    EXPECT_TRUE(h->highlightSections());
    EXPECT_TRUE(h->isVisible());
    EXPECT_GT(h->height(), 2 * t->fontMetrics().height());
    EXPECT_EQ(h->sizeHint(), h->QHeaderView::sizeHint());
    // Each caption's size as a plain header on the same captions measures
    // it (the qualified call above measures through the kept sizes).
    QHeaderView simples(Qt::Horizontal);
    simples.setModel(t->model());
    simples.setStyle(h->style());
    simples.setFont(h->font());
    for (int c = 0; c < h->count(); ++c) {
      simples.setSectionHidden(c, h->isSectionHidden(c));
      EXPECT_EQ(h->sectionSizeHint(c), simples.sectionSizeHint(c)) << "coluna " << c;
    }
    EXPECT_EQ(h->sizeHint(), simples.sizeHint());
  };
  QTableWidget* vaos = f.va.TabelaVaos;
  confere(vaos, "início");
  f.ExplorerButton3->click();
  confere(vaos, "viga 2");
  f.ExplorerButton3->click();
  f.va.ExplorerButton6->click();
  confere(vaos, "viga 3, vão 2");
  vaos->resizeColumnsToContents();
  confere(vaos, "colunas ajustadas");
  const QSize duasLinhas = vaos->horizontalHeader()->sizeHint();
  vaos->setHorizontalHeaderItem(3, new QTableWidgetItem("M esq.\n(tf·cm)\nmáx."));
  confere(vaos, "legenda de três linhas");
  EXPECT_GT(vaos->horizontalHeader()->sizeHint().height(), duasLinhas.height());
  vaos->setColumnHidden(3, true);
  confere(vaos, "coluna oculta");
  EXPECT_EQ(vaos->horizontalHeader()->sizeHint(), duasLinhas);
  QFont maior = vaos->horizontalHeader()->font();
  maior.setPointSizeF(maior.pointSizeF() * 1.5);
  vaos->horizontalHeader()->setFont(maior);
  confere(vaos, "fonte maior");
  EXPECT_GT(vaos->horizontalHeader()->sizeHint().height(), duasLinhas.height());
  vaos->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  confere(vaos, "legenda alinhada à esquerda");
  vaos->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  confere(vaos, "legendas alinhadas à direita");

  clicaAba(f.va.abas, 1);
  ASSERT_NE(f.va.TabelaCargas.seFeito(), nullptr);
  confere(f.va.TabelaCargas.seFeito(), "cargas");
  f.ExplorerButton2->click();
  confere(f.va.TabelaCargas.seFeito(), "cargas da viga 2");
}

// The window's groups keep their minimum size hint while what it is made of
// stays: each hint is QGroupBox's own, at the start, on another beam, with
// the tabs' groups built, and after a longer title, another font, a flat or
// checkable group, another title alignment and another control inside.
TEST(Travex, GroupsKeepingTheirHintHaveQGroupBoxsHint) {
  vz::test::TempBase b;
  copiaExemplo(b);
  Janela j;
  TZCalculaViga& f = *j.f;
  auto confere = [&](const char* estado) {
    SCOPED_TRACE(estado);
    int grupos = 0;
    for (QGroupBox* g : f.findChildren<QGroupBox*>()) {
      if (!dynamic_cast<travex::Grupo*>(g)) continue;
      ++grupos;
      for (int vez = 0; vez < 2; ++vez)
        EXPECT_EQ(g->minimumSizeHint(), g->QGroupBox::minimumSizeHint()) << g->objectName().toStdString();
    }
    EXPECT_EQ(grupos, 10);
  };
  confere("início");
  f.ExplorerButton3->click();
  confere("viga 2");
  clicaAba(f.va.abas, 2);
  confere("bitolas");
  QGroupBox* g = f.GroupBoxProblemas;
  const QSize antes = g->minimumSizeHint();
  g->setTitle("Problemas considerados em todas as vigas deste piso e dos outros");
  confere("título longo");
  EXPECT_GT(g->minimumSizeHint().width(), antes.width());
  QFont maior = g->font();
  maior.setPointSizeF(maior.pointSizeF() * 1.5);
  g->setFont(maior);
  confere("fonte maior");
  g->setFlat(true);
  confere("plano");
  g->setCheckable(true);
  confere("marcável");
  g->setAlignment(Qt::AlignRight);
  confere("título à direita");
  const QSize comTudo = g->minimumSizeHint();
  auto* largo = new QPushButton(QString("Um botão largo ").repeated(12), g);
  static_cast<QGridLayout*>(g->layout())->addWidget(largo, 20, 0);
  largo->show();
  confere("botão largo dentro");
  EXPECT_GT(g->minimumSizeHint().width(), comTudo.width());

  // A group without contents, where only the title makes the hint.
  travex::Grupo so("Seção");
  const QSize simples = so.minimumSizeHint();
  EXPECT_EQ(simples, so.QGroupBox::minimumSizeHint());
  so.setFont(maior);
  EXPECT_EQ(so.minimumSizeHint(), so.QGroupBox::minimumSizeHint());
  EXPECT_NE(so.minimumSizeHint(), simples);
}
