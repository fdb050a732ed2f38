// The model button through the window, offscreen: the question, the wait
// panel while the stand-in slab module runs as a real process, the reaction
// pass when it ends; the cancel and the time limit of the wait; the
// consistency reset on the floor panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <fstream>

#include "platform/dialogs.h"
#include "platform/timers.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/model/GeraModelo.h"
#include "plantor/model/tests/PisoExemplo.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/shell/tests/ObraFixture.h"
#include "shared/model/arquivos.h"
#include "shared/ui/TForm3.h"

using namespace plantor;
using vz::platform::DialogScript;
namespace fs = std::filesystem;

namespace {

struct Janela {
  vz::test::TempBase b;
  std::unique_ptr<TForm2014a> f;
  std::unique_ptr<TForm3> dlg;
  std::unique_ptr<TSalvalancamento> salva;
  explicit Janela(const fs::path& placor) {
    test::escreveObra(b, "CUR01");
    b.write("obras/CUR01/projeto/leia.txt", "");
    if (!placor.empty()) {
      fs::copy_file(placor, b.dir() / "Placor");
      fs::permissions(b.dir() / "Placor", fs::perms::owner_all, fs::perm_options::add);
    }
    DialogScript::reset();
    f = std::make_unique<TForm2014a>(QStringList{"99"});
    dlg = std::make_unique<TForm3>(f.get());
    salva = std::make_unique<TSalvalancamento>(f.get());
    f->ligaDialogos(dlg.get(), salva.get());
    f->resize(1366, 768);
    f->show();
    auto& st = f->estado;
    st.LeuDxf = 1;
    st.desenhoescalonado = 1;
    st.PontoBaseInformado = 1;
    st.PisoAtivo = 1;
    vz::plantor::teste::Retangulo(st);
  }
  // Lets the window run until the wait for the slab module is over.
  bool esperaFim(int limiteMs = 30000) {
    QElapsedTimer t;
    t.start();
    while (f->gerador->aguardandoLajes() && t.elapsed() < limiteMs) {
      vz::platform::processPendingMessages();
      vz::platform::sleepMs(5);
    }
    return !f->gerador->aguardandoLajes();
  }
  std::string ultima() const { return DialogScript::log().empty() ? "" : DialogScript::log().back().text; }
};

// A slab module that takes its time: a script that only sleeps.
fs::path placorLento(const fs::path& pasta) {
  const fs::path p = pasta / "placor_lento.sh";
  std::ofstream(p) << "#!/bin/sh\nsleep 3\n";
  fs::permissions(p, fs::perms::owner_all);
  return p;
}

}  // namespace

TEST(PlantorModelo, GeraOModeloEsperaOModuloDeLajesEDistribuiAsReacoes) {
  Janela j(VZ_PLACOR_SUBSTITUTO);
  TForm2014a& f = *j.f;
  DialogScript::queueAnswer(5);  // "Sim": the slab file is re-initialised
  emit f.Image89->clicked();
  // The stand-in may end before the click returns; the pass then ran already.
  ASSERT_TRUE(j.esperaFim());
  EXPECT_FALSE(f.Panel23->isVisible());
  EXPECT_TRUE(f.Panel1->isEnabled());
  EXPECT_EQ(f.Edit1->text().toStdString(),
            "Modelo de cálculo do Piso 1 pronto: reações das lajes distribuídas nas vigas");
  auto V = vz::lerVigas(vz::caminhoVigas("CUR01", 1));
  ASSERT_TRUE(V) << V.erro();
  ASSERT_EQ(V->size(), 5u);
  auto B = vz::lerBarras(vz::caminhoBarras("CUR01", 1));
  ASSERT_TRUE(B);
  EXPECT_EQ((*B)[5].Laje1, 1);
  EXPECT_NEAR((*B)[5].ReacaoLaje1, 500.3, 1e-3);
  EXPECT_FALSE(f.Image100->isHidden());  // the bars' slab fields are not saved yet

  // Commands run again once the pass is over.
  f.Button148->click();
  EXPECT_FALSE(fs::exists(vz::caminhoPontosObra("CUR01")));
}

TEST(PlantorModelo, CancelaELimiteDeTempoDaEsperaPeloModuloDeLajes) {
  vz::test::TempBase scripts;
  Janela j(placorLento(scripts.dir()));
  TForm2014a& f = *j.f;
  DialogScript::queueAnswer(5);
  emit f.Image89->clicked();
  ASSERT_TRUE(f.gerador->aguardandoLajes()) << j.ultima();
  EXPECT_TRUE(f.Panel23->isVisible());
  EXPECT_FALSE(f.Panel1->isEnabled());
  EXPECT_EQ(f.Label84->text().toStdString(), vz::plantor::kObtendoReacaoLajes);
  f.grab().save(QString::fromStdString((fs::path(VZ_BUILD_DIR) / "plantor_modelo_espera.png").string()));
  // A second click while the slab module runs is refused by the window.
  f.Image89Click();
  EXPECT_TRUE(f.gerador->aguardandoLajes());
  EXPECT_EQ(f.Edit1->text().toStdString(), "Aguarde: um comando ainda está em andamento.");
  f.Button152->click();
  EXPECT_FALSE(f.gerador->aguardandoLajes());
  EXPECT_FALSE(f.Panel23->isVisible());
  EXPECT_TRUE(f.Panel1->isEnabled());
  EXPECT_NE(j.ultima().find("cancelada"), std::string::npos) << j.ultima();
  // The beam file keeps its record 0 only: no reaction was spread.
  EXPECT_EQ(fs::file_size(vz::caminhoVigas("CUR01", 1)), 10000u);

  f.limiteEsperaLajesMs = 200;
  DialogScript::queueAnswer(5);
  emit f.Image89->clicked();
  ASSERT_TRUE(f.gerador->aguardandoLajes()) << j.ultima();
  ASSERT_TRUE(j.esperaFim(10000));
  EXPECT_NE(j.ultima().find("não terminou em"), std::string::npos) << j.ultima();
  EXPECT_FALSE(f.Panel23->isVisible());
  EXPECT_EQ(fs::file_size(vz::caminhoVigas("CUR01", 1)), 10000u);
}

TEST(PlantorModelo, SemPlacorNadaEGravado) {
  Janela j({});
  TForm2014a& f = *j.f;
  emit f.Image89->clicked();
  EXPECT_FALSE(f.gerador->aguardandoLajes());
  EXPECT_NE(j.ultima().find("Placor não foi encontrado"), std::string::npos) << j.ultima();
  EXPECT_FALSE(fs::exists(vz::caminhoPontos("CUR01", 1)));
  EXPECT_FALSE(fs::exists(vz::caminhoPilares("CUR01", 1)));
}
