#include <gtest/gtest.h>

#include <QApplication>

#include "plantor/architecture/SalvaPiso.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/architecture/tests/PisoExemplo.h"

using namespace vz::plantor;
using namespace vz::plantor::test;

TEST(TSalvalancamento, ShowsTheWriterRunningAndClosesWithItsStatus) {
  vz::test::TempBase base;
  criaPastasDaObra(base);
  base.write(std::string("obras/") + kObra + "/" + kObra + ".edi",
             "Obra\nDono\nRua\nx\n2\nCobertura\n2.80\n1\n1\nFundacao\n1.00\n1\n1\n");
  auto st = PisoCompleto();
  TSalvalancamento dlg;
  dlg.logica.PisoDestino = 1;
  dlg.FormCreate(kObra);
  EXPECT_EQ(dlg.windowTitle().toStdString(), "Salva o Lançamento da Obra");
  EXPECT_EQ(dlg.Edit1->text().toStdString(), kObra);
  EXPECT_EQ(dlg.Edit29->text().toStdString(), "Cobertura");
  EXPECT_TRUE(dlg.Edit29->isReadOnly());
  // The writer's button and "Fim" lie outside the 392 x 110 client area.
  EXPECT_GE(dlg.Button2->geometry().top(), 110);
  EXPECT_GE(dlg.Button3->geometry().left(), 392);

  JanelaPiso j;
  j.ObraEmUso = kObra;
  vz::MessageLog log;
  j.mensagens = &log;
  bool vistoRodando = false;
  j.processaMensagens = [&] {
    TSalvalancamento::processaMensagens();
    if (dlg.isVisible() && dlg.AniIndicator1->isVisible() &&
        dlg.Edit2->text().toStdString() == "Aguarde... Salvando o Piso")
      vistoRodando = true;
  };
  bool salvo = false;
  j.mostraSalvo = [&] { salvo = true; };
  st->Cabecalho.NomePisos[1] = "Cobertura";
  ASSERT_TRUE(Image35Click(*st, dlg.logica, j));
  EXPECT_TRUE(vistoRodando);
  EXPECT_TRUE(salvo);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_FALSE(dlg.AniIndicator1->isVisible());
  EXPECT_EQ(dlg.Edit2->text().toStdString(), "Ok Dados do Piso Salvos ...");
}

// The dialog's controls are not built with it (every plan editor start builds
// it, hidden): shown, it holds them as a dialog that built them at once, the
// same texts and pixels.
TEST(TSalvalancamento, ControlsBuiltWhenFirstShownAsWhenBuiltAtOnce) {
  vz::test::TempBase base;
  criaPastasDaObra(base);
  base.write(std::string("obras/") + kObra + "/" + kObra + ".edi",
             "Obra\nDono\nRua\nx\n2\nCobertura\n2.80\n1\n1\nFundacao\n1.00\n1\n1\n");
  TSalvalancamento depois, antes;
  antes.construcao.garante();
  for (TSalvalancamento* d : {&depois, &antes}) {
    d->logica.PisoDestino = 1;
    d->FormCreate(kObra);
  }
  EXPECT_EQ(depois.findChild<QLineEdit*>("Edit1"), nullptr);
  EXPECT_EQ(depois.findChild<QProgressBar*>("AniIndicator1"), nullptr);
  // Each shown alone, as the program shows it (the active dialog's field
  // draws its focus).
  QImage vistas[2];
  for (int i = 0; i < 2; ++i) {
    TSalvalancamento* d = i == 0 ? &depois : &antes;
    d->show();
    QApplication::setActiveWindow(d);
    QApplication::processEvents();
    vistas[i] = d->grab().toImage();
    d->hide();
  }
  ASSERT_NE(depois.findChild<QLineEdit*>("Edit1"), nullptr);
  for (const char* nome : {"Edit1", "Edit29", "Edit2"})
    EXPECT_EQ(depois.findChild<QLineEdit*>(nome)->text(), antes.findChild<QLineEdit*>(nome)->text()) << nome;
  EXPECT_EQ(depois.Edit1->text().toStdString(), kObra);
  EXPECT_EQ(depois.AniIndicator1->isHidden(), antes.AniIndicator1->isHidden());
  EXPECT_EQ(vistas[0], vistas[1]);
}
