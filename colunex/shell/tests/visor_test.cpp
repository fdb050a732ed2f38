#include <gtest/gtest.h>

#include <cstdlib>

#include "colunex/engine/desenho.h"
#include "colunex/shell/TZCalculaPilar.h"
#include "colunex/shell/Tformdesenhalanca.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "shared/model/arquivos.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

using vz::platform::DialogScript;
using vz::platform::ProcessRequest;
namespace fs = std::filesystem;

namespace {

// The sample project copied into a throw-away base directory, its loads taken
// down, every column designed and the column drawings made; a recorder in
// place of starting programs.
struct Visor {
  vz::test::TempBase base;
  std::vector<ProcessRequest> iniciados;
  colunex::TZCalculaPilar w;
  TForm3 Form3{&w};

  Visor() {
    fs::copy(fs::path(VZ_SOURCE_DIR) / "sample", base.dir(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    base.write("Resolvix", "");
    vz::platform::setProcessStarter([this](const ProcessRequest& r, std::string*) {
      iniciados.push_back(r);
      return true;
    });
    DialogScript::reset();
    w.Form3 = &Form3;
    w.esperaDescidaMs = -1;
    w.FormCreate();
    w.Timer2Timer();
    w.CalculaTudoClick();
    w.MontaDesenhosClick();
  }
  ~Visor() { vz::platform::setProcessStarter({}); }

  colunex::PainelVisor& v() { return *w.visor; }
  colunex::Tformdesenhalanca& f() { return *w.formdesenhalanca; }

  // Pixels of an image that are not the background.
  static int tinta(const QImage& img, QRgb fundo = 0xFFFFFFFFu) {
    int n = 0;
    for (int y = 1; y < img.height() - 1; ++y)
      for (int x = 1; x < img.width() - 1; ++x) n += img.pixel(x, y) != fundo;
    return n;
  }
  void captura(QWidget& janela, const char* nome) {
    if (const char* d = std::getenv("VZ_CAPTURA")) janela.grab().save(QString::fromStdString(std::string(d) + "/" + nome));
  }
};

}  // namespace

TEST(ColunexVisor, ExpandsOnTheActiveColumnShowsPlanAndDrawingAndExportsTheDxf) {
  Visor j;
  ASSERT_TRUE(fs::exists(vz::colunex::caminhoIndiceDesenhos("CUR01")));
  j.w.ExplorerButton1Click();  // level 1, column 1
  ASSERT_EQ(j.w.NumeroPilar->text().toStdString(), "1");
  const float peDireito = j.w.s.eng.PeDireito[2];
  const int32_t niveis = j.w.s.eng.Numero_de_Pisos;

  j.w.Button31Click();
  ASSERT_NE(j.w.visor, nullptr);
  EXPECT_EQ(j.w.chamou, 1);
  EXPECT_EQ(j.w.Espandido, 1);
  // The viewer reads its own copy of the project: the design keeps its own.
  EXPECT_EQ(j.w.s.eng.PeDireito[2], peDireito);
  EXPECT_EQ(j.w.s.eng.Numero_de_Pisos, niveis);
  EXPECT_EQ(j.f().proj.Numero_de_Pisos, niveis);
  EXPECT_EQ(j.f().proj.ObraEmUsodes, "CUR01");
  // The plan's window takes the image's proportions from the project's
  // display file (6500 mm high): one scale in x and y.
  EXPECT_EQ(j.f().exib.Limiteydes, 6500);
  EXPECT_EQ(j.f().exib.Limitexdes, int32_t(6500 * 452.0 / 350));
  EXPECT_NEAR(j.f().u.Ux / j.f().u.Uy, 1.0, 1e-3);
  EXPECT_EQ(j.f().exib.corfundodes, 15);
  EXPECT_EQ(j.f().NumeroPontoSel, j.w.NumeroPonto->text().toInt());

  // The column list of level 1 holds the active column's drawing, selected
  // and shown with its bars.
  ASSERT_FALSE(j.f().itens.empty());
  const int sel = j.v().ilListaNome->currentRow();
  ASSERT_GE(sel, 0);
  EXPECT_EQ(j.f().itens[std::size_t(sel)].arquivo, "CUR011P.1");
  EXPECT_TRUE(j.f().desenhoCarregado);
  EXPECT_GT(j.f().modelo.Retas.size(), 0);
  EXPECT_GT(Visor::tinta(j.v().ilImagemDesenho->bitmap()), 200);
  EXPECT_GT(Visor::tinta(j.v().Imagelancamento->bitmap()), 50);
  EXPECT_TRUE(j.v().ilampulheta->isHidden());
  j.v().resize(j.v().sizeHint());
  j.captura(j.v(), "colunex_visor.png");
  EXPECT_LE(j.v().sizeHint().width(), 1366);
  EXPECT_LE(j.v().sizeHint().height(), 740);

  // A second "Inicio" changes nothing.
  colunex::PainelVisor* antes = j.w.visor;
  j.w.ilButton1Click();
  EXPECT_EQ(j.w.visor, antes);

  // Zoom and fit of the drawing repaint from memory.
  const auto janela = j.f().u1;
  j.f().ilButton56Click();
  EXPECT_LT(j.f().u1.Delta_RUx, janela.Delta_RUx);
  j.f().ilButton61Click();
  EXPECT_EQ(j.f().u1.XUMAX, janela.XUMAX);
  // "Novo Desenho" clears the area; the next tool shows the drawing again.
  j.f().ilButton48Click();
  EXPECT_EQ(Visor::tinta(j.v().ilImagemDesenho->bitmap()), 0);
  j.f().ilButton61Click();
  EXPECT_GT(Visor::tinta(j.v().ilImagemDesenho->bitmap()), 200);
  // The drawing's own zoom window: two presses, lower-left first; the first
  // only keeps its corner, the second zooms and draws at once on the area
  // just cleared. The fit then turns the tool off.
  j.f().ilButton48Click();
  j.f().ilButton64Click();
  ASSERT_EQ(j.f().comando1, 3);
  {
    const auto& u1 = j.f().u1;
    const auto antes1 = u1;
    const int32_t xa = u1.Xtela(100), ya = u1.Ytela(300), xb = u1.Xtela(300), yb = u1.Ytela(100);
    j.f().ilImagemDesenhoMouseDown(100, 300);
    EXPECT_EQ(u1.XUMIN, antes1.XUMIN);
    EXPECT_EQ(u1.XUMAX, antes1.XUMAX);
    EXPECT_EQ(Visor::tinta(j.v().ilImagemDesenho->bitmap()), 0);
    j.f().ilImagemDesenhoMouseDown(300, 100);
    EXPECT_EQ(u1.XUMIN, xa);
    EXPECT_EQ(u1.YUMIN, ya);
    EXPECT_EQ(u1.XUMAX, xb);
    EXPECT_EQ(u1.YUMAX, yb);
    EXPECT_GT(Visor::tinta(j.v().ilImagemDesenho->bitmap()), 0);
  }
  j.f().ilButton61Click();
  EXPECT_EQ(j.f().comando1, 0);
  EXPECT_EQ(j.f().u1.XUMAX, janela.XUMAX);

  // DXF output, opened in the viewer the user chose.
  const fs::path visorDxf = j.base.dir() / "VisorDxf";
  j.base.write("VisorDxf", "");
  j.f().verdxf = visorDxf.string();
  j.v().ilRadioButton2->setChecked(true);
  j.iniciados.clear();
  j.f().ilButton35Click();
  const fs::path dxf = j.base.dir() / "obras/CUR01/dxfs/CUR011P_1.dxf";
  ASSERT_TRUE(fs::exists(dxf)) << j.v().ilEdit8->text().toStdString();
  const auto texto = vz::readWholeFile(dxf);
  ASSERT_TRUE(texto);
  EXPECT_EQ(texto->rfind("EOF"), texto->size() - 5);  // "EOF\r\n"
  EXPECT_NE(texto->find("LINE"), std::string::npos);
  ASSERT_EQ(j.iniciados.size(), 1u);
  EXPECT_EQ(j.iniciados[0].program, visorDxf);
  EXPECT_EQ(j.iniciados[0].args, (std::vector<std::string>{dxf.string()}));
  EXPECT_EQ(j.v().ilEdit8->text().toStdString(), "Pilar 1 Piso " + j.f().proj.NomePisosdes[2] +
                                                     " Criado com sucesso na pasta Dxfs");
  EXPECT_EQ(j.f().GeraDxf, 0);

  // The file is a DXF an independent reader audits clean.
  const std::string cmd = "/usr/bin/python3 " + (fs::path(VZ_SOURCE_DIR) / "colunex/viewer/tests/audita_dxf.py").string() +
                          " AC1027 -1"
                          " '" + dxf.string() + "' > '" + (j.base.dir() / "audita.log").string() + "' 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << vz::readWholeFile(j.base.dir() / "audita.log").value_or("");

  // A viewer program that is missing: the file stays and the user is told.
  j.f().verdxf = (j.base.dir() / "naoexiste").string();
  fs::remove(dxf);
  j.f().ilButton35Click();
  EXPECT_TRUE(fs::exists(dxf));
  EXPECT_NE(j.v().ilEdit8->text().toStdString().find("não encontrado"), std::string::npos);

  // A drawing cut short: the DXF path says what the reader said, as the screen
  // does, and does not call the partial file a success.
  j.f().verdxf = visorDxf.string();
  const fs::path desenho = j.base.dir() / "obras/CUR01/CUR011P.1";
  const auto inteiro = vz::readWholeFile(desenho);
  ASSERT_TRUE(inteiro);
  j.base.write("obras/CUR01/CUR011P.1", inteiro->substr(0, inteiro->size() / 2));
  j.f().ilButton35Click();
  const std::string status = j.v().ilEdit8->text().toStdString();
  EXPECT_NE(status.find("O arquivo de desenho termina antes do seu fim"), std::string::npos) << status;
  EXPECT_NE(status.find("incompleto"), std::string::npos) << status;
  EXPECT_EQ(status.find("sucesso"), std::string::npos) << status;
  // The screen path shows the same message.
  j.v().ilRadioButton1->setChecked(true);
  j.f().ilButton35Click();
  EXPECT_NE(j.v().ilEdit8->text().toStdString().find("O arquivo de desenho termina antes do seu fim"),
            std::string::npos);
  j.v().ilRadioButton2->setChecked(true);

  // No item selected: only the message.
  j.v().ilListaNome->setCurrentRow(-1);
  j.f().ilButton35Click();
  EXPECT_EQ(j.v().ilEdit8->text().toStdString(), "Primeiro selecione um Desenho para Mostrar");
}

TEST(ColunexVisor, PlanToolsOptionsAndTheColumnPick) {
  Visor j;
  j.w.ExplorerButton1Click();
  j.w.Button31Click();
  ASSERT_NE(j.w.visor, nullptr);
  auto& f = j.f();
  auto& v = j.v();

  EXPECT_DOUBLE_EQ(f.u.XUMAX, f.exib.Limitexdes);  // the whole floor at first
  ASSERT_TRUE(f.u.SetUniverso(0, 0, 4000, 3000));
  f.ilBt9Click();
  EXPECT_DOUBLE_EQ(f.u.XUMIN, 500);
  EXPECT_DOUBLE_EQ(f.u.XUMAX, 3500);
  EXPECT_DOUBLE_EQ(f.u.YUMIN, 375);
  EXPECT_DOUBLE_EQ(f.u.YUMAX, 2625);
  f.ilBt46Click();
  EXPECT_DOUBLE_EQ(f.u.XUMAX, f.exib.Limitexdes);

  // Zoom window by two presses, lower-left first; the move tool pans once
  // per press.
  f.ilBt46Click();
  f.ilBt47Click();
  const int32_t xa = f.u.Xtela(100), ya = f.u.Ytela(300), xb = f.u.Xtela(300), yb = f.u.Ytela(100);
  f.ImagelancamentoMouseDown(100, 300);
  f.ImagelancamentoMouseDown(300, 100);
  EXPECT_EQ(f.u.XUMIN, xa);
  EXPECT_EQ(f.u.YUMIN, ya);
  EXPECT_EQ(f.u.XUMAX, xb);
  EXPECT_EQ(f.u.YUMAX, yb);
  f.ilBt47Click();
  f.ilBt45Click();
  const double x0 = f.u.XUMIN, largura = f.u.Delta_RUx;
  f.ImagelancamentoMouseDown(200, 200);
  f.ImagelancamentoMouseMove(220, 200);
  EXPECT_DOUBLE_EQ(f.u.XUMIN, x0 - largura / 4);
  f.ImagelancamentoMouseMove(260, 200);  // one step per press
  EXPECT_DOUBLE_EQ(f.u.XUMIN, x0 - largura / 4);
  f.ilBt45Click();
  f.ilBt46Click();

  // "Zoom " twice: the tool is off and the status line empty.
  f.ilBt44Click();
  EXPECT_EQ(f.comando, 2);
  EXPECT_TRUE(v.ilBt44->isChecked());
  f.ilBt44Click();
  EXPECT_EQ(f.comando, 0);
  EXPECT_FALSE(v.ilBt44->isChecked());
  EXPECT_TRUE(v.ilEdit8->text().isEmpty());

  // Options panel: switches and colours, applied on "Fecha".
  f.ilBt11Click();
  EXPECT_EQ(v.pilhaPlanta->currentWidget(), v.ilPa1);
  v.ilCheckBox[2]->setChecked(true);
  v.ilCheckBox[6]->setChecked(true);
  for (int i = 0; i < 20; ++i) f.CorPlanta(1, 1);
  EXPECT_EQ(f.exib.corpilardes, 15);
  for (int i = 0; i < 20; ++i) f.CorPlanta(1, -1);
  EXPECT_EQ(f.exib.corpilardes, 0);
  f.CorPlanta(1, 1);
  v.resize(v.sizeHint());
  j.captura(v, "colunex_visor_opcoes.png");
  f.ilBt12Click();
  EXPECT_EQ(v.pilhaPlanta->currentWidget(), v.Imagelancamento);
  EXPECT_EQ(f.exib.mostranomepontodes, 1);
  EXPECT_EQ(f.exib.mostranomebarrades, 1);

  // Double click on the node of another column makes it the active one.
  int32_t alvo = 0;
  vz::TPontoCalculo no{};
  for (const auto& p : f.piso.Pontosdes)
    if (p.NumeroPilar > 0 && p.x > 0 && p.NumeroPilar != j.w.NumeroPilar->text().toInt() &&
        j.w.s.ContPilar[std::size_t(p.NumeroPilar)] != 0) {
      alvo = p.NumeroPilar;
      no = p;
      break;
    }
  ASSERT_GT(alvo, 0);
  v.ilEdit3->setText(QString::number(no.x + 10));
  v.ilEdit2->setText(QString::number(no.y - 10));
  f.ImagelancamentoDblClick();
  EXPECT_EQ(j.w.NumeroPilar->text().toInt(), alvo)
      << v.ilEdit8->text().toStdString() << " | " << (DialogScript::log().empty() ? "" : DialogScript::log().back().text);
  EXPECT_EQ(f.NumeroPontoSel, j.w.NumeroPonto->text().toInt());

  // A click far from every column picks nothing and changes nothing.
  v.ilEdit3->setText("900000");
  v.ilEdit2->setText("900000");
  f.ImagelancamentoDblClick();
  EXPECT_EQ(j.w.NumeroPilar->text().toInt(), alvo);

  // DXF settings: the panel stores them in configdxf.par.
  f.ilButton36Click();
  EXPECT_EQ(v.pilhaPaineis->currentWidget(), v.ilPanel3);
  v.resize(v.sizeHint());
  j.captura(v, "colunex_visor_dxf.png");
  v.ilNumberBox[0]->setValue(42);
  for (int i = 0; i < 20; ++i) f.CorDxf(4, 1);
  f.ilButton37Click();
  EXPECT_EQ(v.pilhaPaineis->currentWidget(), v.ilPanel2);
  vz::colunex::ConfigDxf lido;
  ASSERT_TRUE(vz::colunex::LeConfigDxf(vz::colunex::caminhoConfigDxf(), lido));
  EXPECT_EQ(lido.tabtamanho[0], 42);
  EXPECT_EQ(lido.cortraco[1], 15);
  // "Cancela" stores nothing.
  f.ilButton36Click();
  v.ilNumberBox[0]->setValue(7);
  f.ilButton60Click();
  EXPECT_EQ(f.cfg.tabtamanho[0], 42);

  // Closing the viewer window contracts it.
  v.close();
  EXPECT_EQ(j.w.Espandido, 0);
}

TEST(ColunexVisor, SheetsWithTheTemplateAndTheLevelSteps) {
  Visor j;
  j.w.ExplorerButton1Click();
  j.w.Button31Click();
  ASSERT_NE(j.w.visor, nullptr);
  auto& f = j.f();
  auto& v = j.v();
  // An assembled sheet of the columns of level 1: two lines, a text, a circle.
  j.base.write("obras/CUR01/CUR01P1.1", "2\n0 0 4000 0 1\n0 0 0 2800 2\n1\n100 100 0 1 2\nP1!20x20\n1\n50 50 60 60 8\n0 0\n");
  v.ilSel02->setChecked(true);
  f.ilImage4Click();
  ASSERT_EQ(f.itens.size(), 1u);
  EXPECT_EQ(f.itens[0].titulo, "Prancha 1 de Pilares Piso " + f.proj.NomePisosdes[2]);
  EXPECT_EQ(f.Edesenho, 0);
  f.ilButton35Click();
  ASSERT_TRUE(f.desenhoCarregado) << v.ilEdit8->text().toStdString();
  EXPECT_FALSE(f.modelo.elemento);
  EXPECT_EQ(f.modelo.Retas.size(), 2);  // no frame lines: the project has a template
  EXPECT_GT(f.modelo.EditRetas.size(), 0);  // the template's lines, for the screen
  EXPECT_DOUBLE_EQ(f.u1.XUMIN, -300);
  EXPECT_GT(Visor::tinta(v.ilImagemDesenho->bitmap()), 100);
  v.resize(v.sizeHint());
  j.captura(v, "colunex_visor_prancha.png");

  // As DXF, R14: the template's keys take the project's values.
  v.ilRadioButton2->setChecked(true);
  v.ilCheckBox11->setChecked(true);
  f.verdxf = (j.base.dir() / "Resolvix").string();
  f.ilButton35Click();
  const fs::path dxf = j.base.dir() / "obras/CUR01/dxfs/CUR01P1_1.dxf";
  ASSERT_TRUE(fs::exists(dxf)) << v.ilEdit8->text().toStdString();
  const auto texto = vz::readWholeFile(dxf);
  ASSERT_TRUE(texto);
  EXPECT_NE(texto->find("AC1014"), std::string::npos);
  EXPECT_NE(texto->find("Resid\xEAncia Exemplo"), std::string::npos);  // Windows-1252 in R14
  const std::string cmd = "/usr/bin/python3 " + (fs::path(VZ_SOURCE_DIR) / "colunex/viewer/tests/audita_dxf.py").string() +
                          " AC1014 -1 '" + dxf.string() + "' > '" + (j.base.dir() / "audita.log").string() + "' 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << vz::readWholeFile(j.base.dir() / "audita.log").value_or("");

  // Level steps of the column list: bounded at both ends, the floor reloaded
  // only when the level's floor type changes.
  const int32_t niveis = f.proj.Numero_de_Pisos;
  for (int i = 0; i < niveis + 2; ++i) f.ilButton34Click();
  EXPECT_EQ(f.NumeroPisoPilar, niveis - 1);
  EXPECT_EQ(f.proj.PisoAtivodes, f.proj.NumeroDePisosdes);
  EXPECT_EQ(v.ilEdit6->text().toStdString(), vz::colunex::NomePisosTemppi(j.w.s, niveis - 1));
  for (int i = 0; i < niveis + 2; ++i) f.ilButton33Click();
  EXPECT_EQ(f.NumeroPisoPilar, 0);
  EXPECT_EQ(f.proj.PisoAtivodes, 1);
}
