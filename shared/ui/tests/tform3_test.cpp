#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "platform/dialogs.h"
#include "shared/ui/TForm3.h"

using vz::platform::DialogScript;

TEST(TForm3, EachButtonStoresItsCode) {
  struct Case {
    int queued;
    int expected;
  } cases[] = {{5, 5}, {6, 6}, {66, 66}, {55, 55}};
  for (const auto& c : cases) {
    DialogScript::reset();
    TForm3 f;
    for (QPushButton* b : {f.Button2, f.Button3, f.Button4, f.Button5}) b->setVisible(true);
    f.resposta = 0;
    DialogScript::queueAnswer(c.queued);
    f.ShowModal();
    EXPECT_EQ(f.resposta, c.expected);
  }
}

TEST(TForm3, OkDialogAndCloseBox) {
  DialogScript::reset();
  TForm3 f;
  f.resposta = 77;
  DialogScript::queueAnswer(5);
  f.mostraOk(" Crítica da entrada de dados ", "Piso Ativo não tinha sido  Salvo");
  EXPECT_EQ(f.resposta, 5);
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].caption, " Crítica da entrada de dados ");
  EXPECT_EQ(DialogScript::log()[0].buttons, std::vector<std::string>{"Ok"});
  // Closed by the close box: the previous code stays.
  f.resposta = 6;
  f.mostraOk("t", "x");
  EXPECT_EQ(f.resposta, 6);
}

TEST(TForm3, AButtonTheUserCannotPressFailsTheScriptedAnswer) {
  // The window that owns the dialog disabling its own commands must not reach
  // the dialog's buttons; when it does, the answer fails like a user's click.
  struct Caso {
    const char* nome;
    int codigo;
    bool ocultar, desabilitar;
  } casos[] = {{"hidden", 66, true, false}, {"disabled", 5, false, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DialogScript::reset();
    QWidget janela;
    TForm3 f(&janela);
    std::vector<std::string> falhas;
    auto antes = DialogScript::setFailureHandler([&](const std::string& m) { falhas.push_back(m); });
    f.Button2->setVisible(true);
    f.Button4->setVisible(!c.ocultar);
    if (c.desabilitar)
      for (QPushButton* b : janela.findChildren<QPushButton*>()) b->setEnabled(false);
    f.resposta = 7;
    DialogScript::queueAnswer(c.codigo);
    f.ShowModal();
    DialogScript::setFailureHandler(std::move(antes));
    EXPECT_EQ(f.resposta, 7);
    EXPECT_EQ(falhas.size(), 1u);
  }
  DialogScript::reset();
}

TEST(TForm3, LineFeedsMakeLinesAndSinkKeepsResposta) {
  DialogScript::reset();
  TForm3 f;
  f.mostraOk("t", "um\ndois\ntres");
  EXPECT_EQ(f.Label1->text().split('\n').size(), 3);
  f.resposta = 55;
  Form3Sink sink(f);
  DialogScript::queueAnswer(5);
  sink.mostra("Aviso", "texto");
  EXPECT_EQ(f.resposta, 55);
}

// The warning mark is drawn the first time it is painted (the dialog shown or
// its picture taken), not when the dialog is built: an amber disc with its
// "!", transparent outside, painted at the mark's place.
TEST(TForm3, TheWarningMarkIsDrawnBeforeTheDialogIsSeen) {
  TForm3 f;
  EXPECT_TRUE(f.Image1->pixmap().isNull());
  const QImage dialogo = f.grab().toImage();
  ASSERT_FALSE(f.Image1->pixmap().isNull());
  const QImage marca = f.Image1->pixmap().toImage();
  ASSERT_EQ(marca.size(), QSize(65, 65));
  const QColor ambar(0xF0, 0xB0, 0x20);
  EXPECT_EQ(QColor(marca.pixel(14, 32)), ambar);
  EXPECT_EQ(qAlpha(marca.pixel(1, 1)), 0);
  EXPECT_EQ(QColor(dialogo.pixel(8 + 14, 32)), ambar);
  // The "!" is dark on the disc.
  bool escuro = false;
  for (int y = 10; y < 56; ++y) escuro = escuro || qGray(marca.pixel(32, y)) < 100;
  EXPECT_TRUE(escuro);
}

