// The beam window's floor commands on the sample project: the detailing
// hand-off with the stand-in detailer (status 3 where it drew, its error
// report opened, the wait shown and refusing other commands), a missing
// detailer and a cancelled wait; the two report memos.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dialogs.h"
#include "platform/process.h"
#include "shared/tests/TempBase.h"
#include "shared/ui/TForm3.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/DetalhaViga.h"
#include "travex/shell/TZCalculaViga.h"

using travex::TZCalculaViga;
using vz::platform::DialogScript;
using vz::platform::ProcessRequest;
namespace fs = std::filesystem;
namespace tv = vz::travex;

namespace {

// Records every start; the detailer alone is really started, so that the
// stand-in runs as the outside program would.
struct Inicios {
  std::vector<ProcessRequest> pedidos;
  Inicios() {
    vz::platform::setProcessStarter([this](const ProcessRequest& r, std::string* err) {
      pedidos.push_back(r);
      if (r.program.filename() != "Ferrulo") return true;
      const bool ok = QProcess::startDetached(QString::fromStdString(r.program.string()), {});
      if (!ok && err) *err = "Não foi possível iniciar o programa " + r.program.string();
      return ok;
    });
  }
  ~Inicios() { vz::platform::setProcessStarter({}); }
};

// The sample project with floor 1 calculated, the window on it.
struct Obra {
  vz::test::TempBase b;
  Inicios inicios;
  std::unique_ptr<TZCalculaViga> f;
  std::unique_ptr<TForm3> dlg;
  std::string antigoTexto;
  bool tinhaTexto = false;
  explicit Obra(bool comDetalhador = true, const std::string& controle = "") {
    fs::copy(fs::path(VZ_SOURCE_DIR) / "sample", b.dir(), fs::copy_options::recursive);
    if (comDetalhador) fs::copy_file(FERRULO_SUBSTITUTO, b.dir() / "Ferrulo");
    if (!controle.empty()) b.write("tabelas/substituto.opt", controle);
    if (const char* t = std::getenv("VODOZERO_TEXTO")) antigoTexto = t, tinhaTexto = true;
    ::setenv("VODOZERO_TEXTO", "/bin/true", 1);
    DialogScript::reset();
    f = std::make_unique<TZCalculaViga>();
    dlg = std::make_unique<TForm3>(f.get());
    f->show();
    f->ligaDialogos(dlg.get());
    vz::MessageLog log;
    EXPECT_EQ(tv::CalculaTodas(f->st, tv::janelaPadrao(f->st), log).erronocalculo, 0);
    // Only the reminder for the balcony's cantilever V8 on its single column.
    for (const auto& m : log.msgs)
      if (m.texto != "Viga 8 com um só vão e engastada, Verifique se OK.") {
        ADD_FAILURE() << m.texto;
      }
    EXPECT_TRUE(tv::carregaViga(f->st, 1, 0));
    f->st.EPrimeiro = 2;
    DialogScript::reset();
  }
  ~Obra() {
    if (tinhaTexto) ::setenv("VODOZERO_TEXTO", antigoTexto.c_str(), 1);
    else ::unsetenv("VODOZERO_TEXTO");
  }
  std::vector<int32_t> status() {
    std::vector<int32_t> s;
    vz::TVigaCalculo V;
    for (int32_t r = 1; r <= f->st.NumeroDeVigas; ++r) s.push_back(f->st.ArquivoViga.get(r, V) ? V.Status : -1);
    return s;
  }
  // Events processed until the wait ends (the poll is every 2 s).
  bool esperaFim(int limiteMs = 30000) {
    QElapsedTimer t;
    t.start();
    while (f->emEspera() && t.elapsed() < limiteMs) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return !f->emEspera();
  }
  std::string mensagens() {
    std::string s;
    for (const auto& d : DialogScript::log()) s += d.text + "\n";
    return s;
  }
};

}  // namespace

TEST(TravexDetalhamento, StandInDetailerMarksDrawnBeamsAndShowsItsErrors) {
  Obra o(true, "pula 2\nerro\n");
  TZCalculaViga& f = *o.f;
  ASSERT_EQ(o.status(), (std::vector<int32_t>(9, 2)));
  // Readable on a 1366 x 768 screen, before and during the wait.
  EXPECT_LE(f.width(), 1366);
  EXPECT_LE(f.height(), 768);
  f.DetalhaTodas->click();
  ASSERT_TRUE(f.emEspera()) << o.mensagens();
  EXPECT_TRUE(f.PainelEspera->isVisible());
  EXPECT_NE(f.LabelEspera->text().toStdString().find("Aguardando o detalhador Ferrulo (9 viga(s))"), std::string::npos);
  EXPECT_FALSE(f.DetalhaTodas->isEnabled());
  EXPECT_FALSE(f.Button3->isEnabled());
  EXPECT_TRUE(f.CancelaEspera->isEnabled());
  EXPECT_FALSE(f.ExplorerButton3->isVisible());
  QApplication::processEvents();
  EXPECT_LE(f.width(), 1366);
  EXPECT_LE(f.height(), 768);
  if (const char* png = std::getenv("VZ_CAPTURA")) f.grab().save(png);
  // A command given while waiting is refused, never run again inside it.
  f.DetalhaTodasClick();
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].text, "Aguarde o fim do detalhamento ou cancele a espera.");
  EXPECT_EQ(o.b.read("tabelas/detalha.opt"), "1\n1\n1\n2\n3\n4\n5\n6\n7\n8\n9\n-1\n");

  ASSERT_TRUE(o.esperaFim()) << o.mensagens();
  EXPECT_FALSE(f.PainelEspera->isVisible());
  EXPECT_TRUE(f.DetalhaTodas->isEnabled());
  EXPECT_TRUE(f.ExplorerButton3->isVisible());
  // The stand-in drew every record but 2.
  EXPECT_EQ(o.status(), (std::vector<int32_t>{3, 2, 3, 3, 3, 3, 3, 3, 3}));
  EXPECT_TRUE(fs::exists(o.b.dir() / "obras/CUR01/CUR011D.1"));
  // Its error report opened in the text viewer, with the button to see it again.
  EXPECT_TRUE(f.Button19->isVisible());
  ASSERT_FALSE(o.inicios.pedidos.empty());
  const ProcessRequest& visor = o.inicios.pedidos.back();
  EXPECT_EQ(visor.program, fs::path("/bin/true"));
  EXPECT_EQ(visor.args, std::vector<std::string>{tv::caminhoErroDetalhe().string()});
  EXPECT_EQ(o.inicios.pedidos.front().program, o.b.dir() / "Ferrulo");
  EXPECT_TRUE(o.inicios.pedidos.front().args.empty());
  // The floor check brought a beam back.
  EXPECT_GT(f.st.VigaAtiva, 0);
  EXPECT_NE(f.Edit1->text().toStdString().find("8 viga(s) detalhada(s), 1 sem desenho"), std::string::npos)
      << f.Edit1->text().toStdString();
}

TEST(TravexDetalhamento, ActiveBeamComesBackAfterItsHandOff) {
  Obra o;
  TZCalculaViga& f = *o.f;
  ASSERT_TRUE(tv::carregaViga(f.st, 3, 0));
  f.DetalhaVativa->click();
  ASSERT_TRUE(f.emEspera()) << o.mensagens();
  EXPECT_EQ(o.b.read("tabelas/detalha.opt"), "1\n1\n3\n-1\n");
  ASSERT_TRUE(o.esperaFim());
  EXPECT_EQ(o.status(), (std::vector<int32_t>{2, 2, 3, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(f.st.VigaAtiva, 3);
  EXPECT_EQ(f.NumeroViga->text(), "3");
  EXPECT_TRUE(f.statusViga->isChecked());
  EXPECT_FALSE(f.Button19->isVisible());
}

TEST(TravexDetalhamento, MissingDetailerAndCancelledWaitMarkNothing) {
  {
    Obra o(false);
    TZCalculaViga& f = *o.f;
    f.DetalhaTodas->click();
    EXPECT_FALSE(f.emEspera());
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_NE(DialogScript::log()[0].text.find("O detalhador Ferrulo não foi encontrado"), std::string::npos);
    EXPECT_FALSE(fs::exists(tv::caminhoListaDetalhe()));
    EXPECT_EQ(o.status(), (std::vector<int32_t>(9, 2)));
  }
  {
    Obra o(true, "nunca\n");
    TZCalculaViga& f = *o.f;
    f.DetalhaTodas->click();
    ASSERT_TRUE(f.emEspera());
    // The stand-in has drawn and ended without its signal; the user gives up.
    QElapsedTimer t;
    t.start();
    while (!fs::exists(o.b.dir() / "obras/CUR01/CUR011D.9") && t.elapsed() < 10000)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    f.CancelaEspera->click();
    EXPECT_FALSE(f.emEspera());
    EXPECT_FALSE(f.PainelEspera->isVisible());
    EXPECT_TRUE(f.DetalhaTodas->isEnabled());
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_NE(DialogScript::log()[0].text.find("nenhuma viga foi marcada como detalhada"), std::string::npos);
    EXPECT_EQ(o.status(), (std::vector<int32_t>(9, 2)));
  }
}

TEST(TravexRelatorios, MemosWithDecimalCommasAndBadRecordBox) {
  Obra o;
  TZCalculaViga& f = *o.f;
  // The memos are built by the first report shown, over the window.
  EXPECT_FALSE(f.memos.feito());
  f.Button5->click();
  EXPECT_TRUE(f.Memo2->isVisible());
  EXPECT_EQ(f.Memo2->parentWidget(), &f);
  EXPECT_TRUE(f.Button7->isVisible());
  const QString reacoes = f.Memo2->toPlainText();
  EXPECT_TRUE(reacoes.startsWith("Obra : CUR01  Piso : Cobertura")) << reacoes.toStdString();
  EXPECT_TRUE(reacoes.contains(QRegularExpression("V\\(  1\\)  1 , +[0-9]+,[0-9]{2}  1,00"))) << reacoes.toStdString();
  EXPECT_TRUE(fs::exists(o.b.dir() / "obras/CUR01/ReacoesPilares1.txt"));
  if (const char* png = std::getenv("VZ_CAPTURA_MEMO")) f.grab().save(png);
  f.Button7->click();
  EXPECT_FALSE(f.Memo2->isVisible());

  f.Nuvigamemoria->setText("1,5");
  f.Button4->click();
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_NE(DialogScript::log()[0].text.find("Registro \"1,5\" inválido"), std::string::npos);
  EXPECT_FALSE(f.Memo1->isVisible());
  f.Nuvigamemoria->setText("0");
  f.Button4->click();
  EXPECT_TRUE(f.Memo1->isVisible());
  EXPECT_FALSE(f.Nuvigamemoria->isVisible());
  EXPECT_EQ(f.Memo1->toPlainText().count("Viga V("), 9);
  EXPECT_TRUE(f.Memo1->toPlainText().contains("Vão 4,974 m"));  // V1 from P1 to P2
  f.Button6->click();
  EXPECT_FALSE(f.Memo1->isVisible());
  EXPECT_TRUE(f.Nuvigamemoria->isVisible());

  // The sample's beams resting on others (V6 on V3 and V5, V9 on V8 and V2)
  // are neither wider nor deeper than the beams carrying them: no warning,
  // no viewer.
  const auto pedidos = o.inicios.pedidos.size();
  f.VeSuspe->click();
  EXPECT_EQ(f.Edit1->text(), "Nenhuma viga pede armadura de suspensão.");
  EXPECT_EQ(o.inicios.pedidos.size(), pedidos);
}
