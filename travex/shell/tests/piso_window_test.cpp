// The beam window on the sample project's floor: "Calcula Todas" with its
// progress and the refusal of commands that would re-enter the run, the
// active beam's screen filled and fitting a 1366 x 768 screen, the beam and
// span steps, the floor check and the section edit refusing a bad number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/dialogs.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/tests/Pasta.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"
#include "shared/ui/TForm3.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/GravacaoCalculo.h"
#include "travex/shell/TZCalculaViga.h"

using travex::TZCalculaViga;
using vz::platform::DialogScript;

namespace {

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

// The sample keeps its floors calculated; floor 1 taken back to status 1, as
// the load take-off leaves it, for a run that has work to do.
void exemploNaoCalculado(const vz::test::TempBase& b) {
  copiaExemplo(b);
  auto V = vz::lerVigas(vz::caminhoVigas("CUR01", 1));
  ASSERT_TRUE(V) << V.erro();
  for (std::size_t r = 1; r < V->size(); ++r) (*V)[r].Status = 1;
  ASSERT_TRUE(vz::gravarVigas(vz::caminhoVigas("CUR01", 1), *V, int32_t(V->size()) - 1));
}

std::string texto(const QLabel* l) { return l->text().toStdString(); }

// Records in use of the open floor.
std::vector<int32_t> usadas(TZCalculaViga& f) {
  std::vector<int32_t> u;
  vz::TVigaCalculo V;
  for (int32_t r = 1; r <= f.st.NumeroDeVigas; ++r)
    if (f.st.ArquivoViga.get(r, V) && V.Barra[0] != 0) u.push_back(r);
  return u;
}

}  // namespace

TEST(TravexPiso, CalculaTodasOnTheSampleFloorFillsTheScreen) {
  vz::test::TempBase b;
  exemploNaoCalculado(b);
  DialogScript::reset();
  Janela j;
  TZCalculaViga& f = *j.f;
  ASSERT_EQ(f.st.VigaAtiva, 1);
  EXPECT_NE(texto(f.va.Problemas).find("não calculada"), std::string::npos);

  // Commands pressed while the run works are refused, not re-entered.
  int tentativas = 0;
  std::string statusDuranteRun;
  bool botoesDesligados = false;
  QTimer::singleShot(0, &f, [&] {
    ++tentativas;
    botoesDesligados = !f.va.CalculaViga->isEnabled() && !f.ExplorerButton3->isEnabled() && !f.Button3->isEnabled();
    EXPECT_TRUE(f.emExecucao());
    const int32_t ativa = f.st.VigaAtiva;
    f.CalculaVigaClick();
    f.RecalculaVigaClick();
    f.ExplorerButton3Click();
    f.AlterabwhClick();
    EXPECT_EQ(f.st.VigaAtiva, ativa);
    statusDuranteRun = f.Edit1->text().toStdString();
  });
  f.va.CalculaViga->click();
  EXPECT_EQ(tentativas, 1);
  EXPECT_TRUE(botoesDesligados);
  EXPECT_EQ(statusDuranteRun, "Aguarde: o cálculo do piso está em andamento.");
  // Only the reminder the beam program gives for the balcony's cantilever V8
  // on its single column.
  for (const auto& m : DialogScript::log())
    if (m.text != "Viga 8 com um só vão e engastada, Verifique se OK.") {
      ADD_FAILURE() << m.caption << ": " << m.text;
    }
  EXPECT_FALSE(f.emExecucao());
  EXPECT_TRUE(f.va.CalculaViga->isEnabled());
  EXPECT_TRUE(f.Button3->isEnabled());
  EXPECT_EQ(f.ProgressBar1->value(), 100);

  // Every beam calculated; one shown with its results.
  const auto u = usadas(f);
  ASSERT_FALSE(u.empty());
  for (int32_t r : u) {
    vz::TVigaCalculo V;
    ASSERT_TRUE(f.st.ArquivoViga.get(r, V));
    EXPECT_EQ(V.Status, 2) << r;
  }
  ASSERT_GT(f.st.VigaAtiva, 0);
  EXPECT_EQ(f.NumeroViga->text().toInt(), f.st.VigaAtiva);
  EXPECT_FALSE(f.Qtdprob->text().isEmpty());
  EXPECT_EQ(texto(f.va.Problemas).find("não calculada"), std::string::npos);
  EXPECT_NE(texto(f.va.Vao), "0,00");
  EXPECT_NE(texto(f.va.Mv), "0,00");
  EXPECT_GE(f.va.TabelaVaos->rowCount(), 1);
  EXPECT_EQ(f.va.TabelaVaos->item(0, 0)->text().toStdString(), "Vão 1");

  // The screen: within 1366 x 768, every value of the results on screen,
  // filled with a decimal comma where it has decimals.
  EXPECT_LE(f.width(), 1366);
  EXPECT_LE(f.frameGeometry().height(), 768);
  const QRect tela = f.rect();
  for (QLabel* l : {f.va.MAe, f.va.Mv, f.va.MAd, f.va.As1T, f.va.AS3T, f.va.As2T, f.va.QFIA3, f.va.FA3, f.va.CE,
                    f.va.CD, f.va.ASWE, f.va.ESPACA1, f.va.FIED, f.va.FLECHAVIGA, f.va.Flemax, f.va.flechavibra,
                    f.va.Vao, f.va.AP1, f.va.AP2}) {
    EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
    EXPECT_FALSE(l->text().trimmed().isEmpty()) << l->objectName().toStdString();
    EXPECT_EQ(l->text().indexOf('.'), -1) << l->objectName().toStdString();
    const QRect r(l->mapTo(&f, QPoint(0, 0)), l->size());
    EXPECT_TRUE(tela.contains(r)) << l->objectName().toStdString();
    // A value box wide enough for what it shows.
    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->objectName().toStdString();
  }
  // The grab is the window, drawn all over: each quarter holds text and boxes.
  const QImage img = f.grab().toImage();
  EXPECT_EQ(img.size(), f.size() * img.devicePixelRatio());
  for (int q = 0; q < 4; ++q) {
    std::set<QRgb> cores;
    const int x0 = (q % 2) * img.width() / 2, y0 = (q / 2) * img.height() / 2;
    for (int y = y0; y < y0 + img.height() / 2; y += 3)
      for (int x = x0; x < x0 + img.width() / 2; x += 3) cores.insert(img.pixel(x, y));
    EXPECT_GT(cores.size(), 8u) << "quarter " << q;
  }
  if (const char* png = std::getenv("VZ_CAPTURA_PISO")) img.save(png);
  if (const char* png = std::getenv("VZ_CAPTURA_CARGAS")) {
    f.va.abas->setCurrentIndex(1);
    f.grab().save(png);
    f.va.abas->setCurrentIndex(0);
  }

  // Beam "+" walks every record in use and comes back to the first.
  std::vector<int32_t> vistos;
  for (std::size_t i = 0; i < u.size(); ++i) {
    f.ExplorerButton3->click();
    vistos.push_back(f.st.VigaAtiva);
    EXPECT_EQ(f.NumeroViga->text().toInt(), f.st.VigaAtiva);
  }
  std::vector<int32_t> esperado;
  const auto it = std::find(u.begin(), u.end(), vistos.back());
  ASSERT_NE(it, u.end());
  std::set<int32_t> a(vistos.begin(), vistos.end()), e(u.begin(), u.end());
  EXPECT_EQ(a, e);
  // Beam "-" goes back.
  const int32_t antes = f.st.VigaAtiva;
  f.ExplorerButton3->click();
  f.ExplorerButton2->click();
  EXPECT_EQ(f.st.VigaAtiva, antes);

  // The two-span beam (record 1): a typed record number is the target of
  // the next step; span "+" walks its spans and wraps.
  f.ExplorerButton3->click();
  ASSERT_NE(f.st.VigaAtiva, 1);
  f.NumeroViga->setText("1");
  f.ExplorerButton3->click();
  ASSERT_EQ(f.st.VigaAtiva, 1);
  ASSERT_EQ(f.st.Vigas.NumeroDeVaos, 2);
  EXPECT_EQ(texto(f.va.VaoTexto), "->1");
  f.va.ExplorerButton6->click();
  EXPECT_EQ(texto(f.va.VaoTexto), "->2");
  EXPECT_EQ(f.va.TabelaVaos->selectedItems().front()->row(), 1);
  std::set<std::string> vaos;
  for (int i = 0; i < 4; ++i) {
    f.va.ExplorerButton6->click();
    vaos.insert(texto(f.va.VaoTexto));
  }
  EXPECT_TRUE(vaos.count("->1"));
  // A span picked in the table of spans.
  f.va.TabelaVaos->cellClicked(1, 0);
  EXPECT_EQ(texto(f.va.VaoTexto), "->2");

  // A section edit with a bad number is refused before anything changes.
  const float h = f.st.Vigas.hVao[2];
  f.va.hvg->setText("6O");
  DialogScript::reset();
  f.va.AlteraAvaos->click();
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_NE(DialogScript::log()[0].text.find("6O"), std::string::npos);
  EXPECT_FLOAT_EQ(f.st.Vigas.hVao[2], h);

  // The floor check jumps to the first problem beam or says there is none.
  DialogScript::reset();
  f.va.VerificaPiso->click();
  EXPECT_TRUE(DialogScript::log().empty());
  EXPECT_GT(f.st.VigaAtiva, 0);
  if (f.Qtdprob->text() == "0")
    EXPECT_TRUE(f.Edit1->text() == "Vigas Sem problemas." || !f.vista.problemas.empty());
  else
    EXPECT_FALSE(f.vista.problemas.empty());

  // Floor "-" on floor 1 saves and loads floor 1 again, showing its first beam.
  f.ExplorerButton1->click();
  EXPECT_EQ(f.st.PisoAtivo, 1);
  EXPECT_EQ(f.st.VigaAtiva, f.st.primeiravalida);
  EXPECT_EQ(texto(f.va.VaoTexto), "->1");
}

namespace {

// The plan editor writes floor 1's model anew over the calculated sample:
// fresh beam records with their bars, nodes, sections and loads, no spans and
// no results yet, at `status` (0 as the model writer leaves them, 1 after the
// load take-off). The earlier calculation's choice files and reports stay in
// the project's folder.
void registrosDeModeloNovo(std::vector<vz::TVigaCalculo>& V, int32_t status) {
  for (std::size_t r = 1; r < V.size(); ++r) {
    const vz::TVigaCalculo& a = V[r];
    auto n = std::make_unique<vz::TVigaCalculo>();
    n->Status = status;
    n->NumeroViga = a.NumeroViga;
    n->TorcaoLiberada = a.TorcaoLiberada;
    n->ConsideraTorcao = a.ConsideraTorcao;
    n->NumeroDeBarras = a.NumeroDeBarras;
    std::copy(std::begin(a.Barra), std::end(a.Barra), n->Barra);
    std::copy(std::begin(a.TipoNo), std::end(a.TipoNo), n->TipoNo);
    std::copy(std::begin(a.No), std::end(a.No), n->No);
    std::copy(std::begin(a.bwBarra), std::end(a.bwBarra), n->bwBarra);
    std::copy(std::begin(a.hBarra), std::end(a.hBarra), n->hBarra);
    std::copy(std::begin(a.ComprimentoBarra), std::end(a.ComprimentoBarra), n->ComprimentoBarra);
    std::copy(std::begin(a.CargaBarra), std::end(a.CargaBarra), n->CargaBarra);
    std::copy(std::begin(a.CargaLaje1), std::end(a.CargaLaje1), n->CargaLaje1);
    std::copy(std::begin(a.CargaLaje2), std::end(a.CargaLaje2), n->CargaLaje2);
    std::copy(std::begin(a.blinhaBarra), std::end(a.blinhaBarra), n->blinhaBarra);
    std::copy(std::begin(a.hlinhaBarra), std::end(a.hlinhaBarra), n->hlinhaBarra);
    V[r] = *n;
  }
}

void modeloReescrito(int32_t status) {
  auto V = vz::lerVigas(vz::caminhoVigas("CUR01", 1));
  ASSERT_TRUE(V) << V.erro();
  registrosDeModeloNovo(*V, status);
  ASSERT_TRUE(vz::gravarVigas(vz::caminhoVigas("CUR01", 1), *V, int32_t(V->size()) - 1));
}

// The plan editor's "Modelo" on floor 1 while the beam program has it open:
// the floor's nodes, bars, node/column records and new beam records (at
// status 1, as after the take-off) put in place by the plan editor's model
// commit.
void modeloGeradoDeNovo() {
  auto V = vz::lerVigas(vz::caminhoVigas("CUR01", 1));
  ASSERT_TRUE(V) << V.erro();
  registrosDeModeloNovo(*V, 1);
  auto vigas = vz::conteudoVigas(*V, int32_t(V->size()) - 1);
  ASSERT_TRUE(vigas) << vigas.erro();
  std::vector<std::pair<std::filesystem::path, std::string>> arquivos;
  for (const auto& c : {vz::caminhoPontos("CUR01", 1), vz::caminhoBarras("CUR01", 1), vz::caminhoPilares("CUR01", 1)}) {
    auto t = vz::readWholeFile(c);
    ASSERT_TRUE(t) << c;
    arquivos.emplace_back(c, *t);
  }
  arquivos.emplace_back(vz::caminhoVigas("CUR01", 1), *vigas);
  auto r = vz::confirmarArquivosDoModelo("CUR01", 1, std::move(arquivos));
  ASSERT_TRUE(r) << r.erro();
}

std::string dialogos() {
  std::string s;
  for (const auto& m : DialogScript::log()) s += m.caption + ": " + m.text + "\n";
  return s;
}

}  // namespace

// A calculated floor whose model is written again: the earlier choice files no
// longer fit the beams (which have no spans yet) and are passed over with a
// quiet note; a run stopped by the missing take-off says so and shows no
// problem count; after the take-off the floor is calculated again with no
// message, to the same results as before.
TEST(TravexPiso, ModelWrittenAgainOverACalculatedFloor) {
  vz::test::TempBase b;
  copiaExemplo(b);
  ASSERT_TRUE(std::filesystem::exists(vz::obraFile("CUR01", "CUR011f.1")));
  const auto antes = vz::lerVigas(vz::caminhoVigas("CUR01", 1));
  ASSERT_TRUE(antes) << antes.erro();
  const auto reacoesAntes = vz::lerPilares(vz::caminhoPilares("CUR01", 1));
  ASSERT_TRUE(reacoesAntes) << reacoesAntes.erro();

  modeloReescrito(0);
  {
    DialogScript::reset();
    Janela j;
    TZCalculaViga& f = *j.f;
    EXPECT_TRUE(DialogScript::log().empty()) << dialogos();
    ASSERT_GT(f.st.VigaAtiva, 0);
    EXPECT_NE(texto(f.va.Problemas).find("ignoradas: não correspondem à viga."), std::string::npos)
        << texto(f.va.Problemas);

    f.va.CalculaViga->click();
    ASSERT_EQ(DialogScript::log().size(), 1u) << dialogos();
    EXPECT_EQ(DialogScript::log()[0].text, "Antes de calcular execute o levantamento de cargas.");
    EXPECT_EQ(f.ProgressBar1->value(), 40);
    EXPECT_EQ(f.Edit1->text().toStdString(),
              "Cálculo do piso interrompido, nenhuma viga calculada: Antes de calcular execute o levantamento de "
              "cargas.");
    EXPECT_TRUE(f.Qtdprob->text().isEmpty()) << f.Qtdprob->text().toStdString();
    if (const char* png = std::getenv("VZ_CAPTURA_PARADA")) f.grab().save(png);
  }

  modeloReescrito(1);
  DialogScript::reset();
  Janela j;
  TZCalculaViga& f = *j.f;
  EXPECT_TRUE(DialogScript::log().empty()) << dialogos();
  f.va.CalculaViga->click();
  // Only the reminder for the balcony's cantilever V8 on its single column.
  for (const auto& m : DialogScript::log()) {
    EXPECT_EQ(m.text, "Viga 8 com um só vão e engastada, Verifique se OK.");
  }
  EXPECT_EQ(f.ProgressBar1->value(), 100);
  EXPECT_EQ(texto(f.va.Problemas).find("ignoradas"), std::string::npos) << texto(f.va.Problemas);

  // Every beam calculated again, to the results the floor had before; the
  // problem count is that of the beams.
  int32_t comProblema = 0;
  const auto c = f.problemasDaTela();
  for (int32_t r : usadas(f)) {
    SCOPED_TRACE("viga " + std::to_string(r));
    vz::TVigaCalculo V;
    ASSERT_TRUE(f.st.ArquivoViga.get(r, V));
    const vz::TVigaCalculo& A = (*antes)[std::size_t(r)];
    EXPECT_EQ(V.Status, 2);
    EXPECT_EQ(V.NumeroDeVaos, A.NumeroDeVaos);
    for (int v = 0; v < vz::kVaosViga; ++v) {
      EXPECT_FLOAT_EQ(V.MomentoVao[v], A.MomentoVao[v]) << v;
      EXPECT_FLOAT_EQ(V.MomentoApoio[v], A.MomentoApoio[v]) << v;
      EXPECT_FLOAT_EQ(V.AcoVao[v][0], A.AcoVao[v][0]) << v;
    }
    if (V.VerificadaManual == 0 && vz::travex::temProblema(V, c)) ++comProblema;
  }
  EXPECT_EQ(f.Qtdprob->text().toStdString(), std::to_string(comProblema));
  const auto reacoes = vz::lerPilares(vz::caminhoPilares("CUR01", 1));
  ASSERT_TRUE(reacoes) << reacoes.erro();
  ASSERT_EQ(reacoes->size(), reacoesAntes->size());
  for (std::size_t i = 1; i < reacoes->size(); ++i)
    for (int k = 0; k < vz::kVigasPorNo; ++k)
      EXPECT_FLOAT_EQ((*reacoes)[i].ReacaoViga[k], (*reacoesAntes)[i].ReacaoViga[k]) << "nó " << i;
}

// The plan editor generates floor 1's model again while the beam program has
// the floor open. Each command that would calculate or write from the model
// it loaded (the two floor runs, the active beam's calculation, the span's
// choices saved) writes nothing: the new model stays byte for byte, and one
// question says why and offers to load the floor again. "Não" leaves the
// window as it was; "Sim" loads the floor again, and the run then goes
// through on the new model.
TEST(TravexPiso, AModelGeneratedAgainWhileTheFloorIsOpenIsNeverOverwritten) {
  namespace tv = vz::travex;
  struct Comando {
    const char* nome;
    std::function<void(TZCalculaViga&)> pressiona;
    const char* naoFeito;
    bool corrida;  // a floor run, which says on the status line that it stopped
  };
  const Comando comandos[] = {
      {"Calcula Todas", [](TZCalculaViga& f) { f.va.CalculaViga->click(); }, tv::kNadaCalculado, true},
      {"Recalcula Todas", [](TZCalculaViga& f) { f.va.RecalculaViga->click(); }, tv::kNadaCalculado, true},
      {"Recalcula a viga ativa", [](TZCalculaViga& f) { f.RecalculaVativa->click(); }, tv::kNadaCalculado, false},
      {"Salva", [](TZCalculaViga& f) { f.Button11->click(); }, tv::kNadaGravado, false},
  };
  for (const Comando& c : comandos) {
    SCOPED_TRACE(c.nome);
    vz::test::TempBase b;
    copiaExemplo(b);
    DialogScript::reset();
    Janela j;
    TZCalculaViga& f = *j.f;
    ASSERT_TRUE(DialogScript::log().empty()) << dialogos();
    ASSERT_GT(f.st.VigaAtiva, 0);
    const int32_t ativa = f.st.VigaAtiva;

    modeloGeradoDeNovo();
    const auto novo = vz::test::arquivos(b.dir());
    DialogScript::queueAnswer(6);  // "Não"
    c.pressiona(f);
    ASSERT_EQ(DialogScript::log().size(), 1u) << dialogos();
    const auto& d = DialogScript::log()[0];
    EXPECT_EQ(d.caption, tv::kTituloModeloRegravado);
    EXPECT_EQ(d.text, std::string(tv::kModeloRegravado) + " " + c.naoFeito + "\nRecarregar o piso agora?");
    EXPECT_EQ(d.buttons, (std::vector<std::string>{"Sim", "Não"}));
    EXPECT_EQ(vz::test::diferentes(vz::test::arquivos(b.dir()), novo), "");
    EXPECT_TRUE(f.st.modeloRegravado);
    EXPECT_FALSE(f.emExecucao());
    EXPECT_EQ(f.st.VigaAtiva, ativa);
    if (c.corrida) {
      EXPECT_EQ(f.Edit1->text().toStdString(),
                "Nada calculado: " + std::string(tv::kModeloRegravado) + " " + tv::kRecarregueOPiso);
      EXPECT_TRUE(f.Qtdprob->text().isEmpty());
      if (const char* png = std::getenv("VZ_CAPTURA_MODELO")) {
        f.grab().save(png);
        j.dlg->adjustSize();
        j.dlg->grab().save(QString(png) + ".pergunta.png");
      }
    }

    // Asked again, "Sim": the floor is loaded again and nothing written.
    DialogScript::reset();
    DialogScript::queueAnswer(5);
    c.pressiona(f);
    ASSERT_EQ(DialogScript::log().size(), 1u) << dialogos();
    EXPECT_EQ(DialogScript::log()[0].caption, tv::kTituloModeloRegravado);
    EXPECT_FALSE(f.st.modeloRegravado);
    EXPECT_EQ(vz::test::diferentes(vz::test::arquivos(b.dir()), novo), "");
    EXPECT_GT(f.st.VigaAtiva, 0);
    EXPECT_EQ(f.NumeroViga->text().toInt(), f.st.VigaAtiva);

    // The new model is calculated: every beam at status 2, no question.
    if (!c.corrida) continue;
    DialogScript::reset();
    f.va.CalculaViga->click();
    for (const auto& m : DialogScript::log())
      EXPECT_EQ(m.text, "Viga 8 com um só vão e engastada, Verifique se OK.") << dialogos();
    EXPECT_EQ(f.ProgressBar1->value(), 100);
    for (int32_t r : usadas(f)) {
      vz::TVigaCalculo V;
      ASSERT_TRUE(f.st.ArquivoViga.get(r, V));
      EXPECT_EQ(V.Status, 2) << r;
    }
    const auto calculado = vz::lerVigas(vz::caminhoVigas("CUR01", 1));
    ASSERT_TRUE(calculado);
    for (std::size_t r = 1; r < calculado->size(); ++r)
      if ((*calculado)[r].Barra[0] != 0) {
        EXPECT_EQ((*calculado)[r].Status, 2) << r;
      }
  }
}
