/*
 * Covers what the user does with whole floors: stepping between them, deleting their elements,
 * copying one to another and opening another project. The fixture keeps one live state, a dialog,
 * a window record and a switch record, all working on a temporary project folder. Its helpers save
 * a floor through the real command and read it back into a fresh state, so the files are judged
 * apart from what is in memory. The thread through the tests is that a floor's tables reach only
 * the files of its own number. A refused or failed step must leave the active floor, the dialog's
 * destination and the files as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "plantor/architecture/CarregaPiso.h"
#include "plantor/architecture/SalvaPiso.h"
#include "plantor/architecture/SelecaoPiso.h"
#include "plantor/architecture/tests/PisoExemplo.h"
#include "shared/project.h"

using namespace vz::plantor;
using namespace vz::plantor::test;
namespace fs = std::filesystem;

namespace {

class SelecaoDePiso : public ::testing::Test {
 protected:
  void SetUp() override {
    criaPastasDaObra(base);
    st = PisoCompleto();
    // The state and the window record write to the same log, so the tests find messages from both
    // in one place.
    st->mensagens = &log;
    j.ObraEmUso = kObra;
    j.tipochamada = 0;
    j.DeltaZoom = &deltaZoom;
    j.DeltaZoomINOUT = &deltaZoomInOut;
    j.mensagens = &log;
    j.larguraCanvas = 800;
    j.alturaCanvas = 600;
    j.mostraSalvo = [this] { eventos.push_back("salvo"); };
    j.redesenha = [this] { eventos.push_back("redesenha"); };
    // Stands in for the question to the user: it counts the calls and returns the answer the test
    // has set.
    t.perguntaSalvar = [this](const std::string&) {
      ++perguntas;
      return respostaSim;
    };
    dlg.FormCreate(kObra, st->Cabecalho);
  }
  fs::path projeto(const std::string& nome) { return base.dir() / "obras" / kObra / "projeto" / nome; }
  std::string le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // Saves `piso` as floor `n` of the project, through the save command.
  void gravaPiso(PlantorState& piso, int32_t n) {
    // Changes the active floor of the state passed in, not just the file names, so the caller's
    // state stays on floor n afterwards.
    piso.PisoAtivo = n;
    // A failed assertion in a helper only leaves the helper. The test goes on, but it is reported
    // as failed.
    ASSERT_TRUE(Image35Click(piso, dlg, j));
  }
  // Floor `n` read back from its files into a fresh state.
  std::unique_ptr<PlantorState> relePiso(int32_t n) {
    // Only the header and the floor number are handed over, so everything else found in the result
    // must come from the files.
    auto p = std::make_unique<PlantorState>();
    p->Cabecalho = st->Cabecalho;
    p->PisoAtivo = n;
    EXPECT_TRUE(Image36Click(*p, j)) << "floor " << n;
    return p;
  }

  vz::test::TempBase base;
  std::unique_ptr<PlantorState> st;
  Salvalancamento dlg;
  JanelaPiso j;
  TrocaDePiso t;
  vz::MessageLog log;
  std::vector<std::string> eventos;
  int perguntas = 0;
  bool respostaSim = true;
  double deltaZoom = 1.5, deltaZoomInOut = 0.2;
};

}  // namespace

TEST_F(SelecaoDePiso, SteppingSavesTheChangedFloorUnderItsOwnNumberAndLoadsTheNext) {
  // Floor 2 on file has a single column; floor 1 the whole example.
  auto outro = PisoCompleto();
  // A different column count on each floor shows later whose tables are in memory and whose are in
  // a file.
  outro->NumeroDePilaresDxf = 1;
  gravaPiso(*outro, 2);
  gravaPiso(*st, 1);

  // Floor 1 changed in memory (one beam taken away), then "+".
  st->NumeroDeVigas = 1;
  t.naoSalvo = true;
  // The number must change only between the save and the load: changed earlier, floor 1's tables
  // would be written over floor 2's files.
  ASSERT_TRUE(TrocaPiso(*st, dlg, j, t, st->PisoAtivo + 1, false));
  EXPECT_EQ(perguntas, 1);
  EXPECT_EQ(st->PisoAtivo, 2);
  EXPECT_EQ(st->NumeroDePilaresDxf, 1);  // floor 2's own tables
  EXPECT_EQ(dlg.PisoDestino, 2);

  // The next save (the automatic one before a column include, say) writes
  // floor 2's tables to floor 2.
  st->NumeroDeLajes = 0;
  ASSERT_TRUE(Image35Click(*st, dlg, j));

  auto p1 = relePiso(1);
  auto p2 = relePiso(2);
  EXPECT_EQ(p1->NumeroDeVigas, 1);       // floor 1's change reached floor 1
  EXPECT_EQ(p1->NumeroDePilaresDxf, 2);  // and floor 2's columns never did
  EXPECT_EQ(p2->NumeroDePilaresDxf, 1);
  EXPECT_EQ(p2->NumeroDeLajes, 0);
  // Floor 2 still has its two beams, so the single beam left on floor 1 was not written here.
  EXPECT_EQ(p2->NumeroDeVigas, 2);
}

TEST_F(SelecaoDePiso, AChangedFloorKeptByTheEngineerOrUnsavableStaysActive) {
  gravaPiso(*st, 1);
  auto outro = PisoCompleto();
  gravaPiso(*outro, 2);
  st->PisoAtivo = 1;
  // The file on disk still holds two beams. A count of 1 afterwards proves that the floor was
  // neither reloaded nor replaced.
  st->NumeroDeVigas = 1;
  t.naoSalvo = true;

  // "Não": nothing changes, nothing is written.
  respostaSim = false;
  // The whole text is kept, because a refused step must not write the changed beam table.
  const std::string vigas1 = le(projeto("Vigas1.plev10"));
  EXPECT_FALSE(TrocaPiso(*st, dlg, j, t, 2, false));
  EXPECT_EQ(st->PisoAtivo, 1);
  EXPECT_EQ(st->NumeroDeVigas, 1);
  EXPECT_EQ(le(projeto("Vigas1.plev10")), vigas1);

  // "Sim" but the save is refused (no base point): the floor stays.
  respostaSim = true;
  // Without a base point the save itself refuses, so agreeing to the question is not enough to
  // leave the floor.
  st->PontoBaseInformado = 0;
  EXPECT_FALSE(TrocaPiso(*st, dlg, j, t, 2, false));
  EXPECT_EQ(st->PisoAtivo, 1);
  EXPECT_EQ(st->NumeroDeVigas, 1);
  EXPECT_EQ(dlg.PisoDestino, 1);
}

TEST_F(SelecaoDePiso, StepsStayWithinTheProjectAndAFloorWithoutFilesIsAnEmptyPlan) {
  gravaPiso(*st, 1);
  eventos.clear();
  // "-" on floor 1 and "+" on the last floor leave the floor as it is.
  EXPECT_FALSE(TrocaPiso(*st, dlg, j, t, 0, false));
  EXPECT_EQ(st->PisoAtivo, 1);
  EXPECT_EQ(st->NumeroDeVigas, 2);

  // Floor 3 has no files: an empty plan, nothing to save.
  ASSERT_TRUE(TrocaPiso(*st, dlg, j, t, 99, false));
  EXPECT_EQ(st->PisoAtivo, 3);
  EXPECT_EQ(st->LeuDxf, 0);
  // Counts are not negative, so a sum of 0 means that every one of them is 0.
  EXPECT_EQ(st->NumeroDePilaresDxf + st->NumeroDeVigas + st->NumeroBarrasViga + st->NumeroDeLajes +
                st->numerojanelas + st->nuvinculos + st->NumeroDeLinhasDXF + st->qtdlayers,
            0);
  EXPECT_EQ(st->numerodajuncao, kJuncaoBase);
  EXPECT_EQ(st->Cabecalho.NomePisos[1], "Tipo");
  EXPECT_EQ(st->mensagens, &log);
  // An empty plan is drawn and marked as saved, so leaving it does not raise the question.
  EXPECT_EQ(eventos, (std::vector<std::string>{"redesenha", "salvo"}));
  // The empty plan has no drawing read, so the save refuses it and no files appear for floor 3.
  EXPECT_FALSE(Image35Click(*st, dlg, j));
  EXPECT_FALSE(PisoTemArquivos(kObra, 3));

  // A header count beyond 24 never lets a step past floor 24.
  st->Cabecalho.NumeroDePisos = 1000;
  // The number of floors is kept between 1 and 24 whatever the header says: 1000 gives 24 and 0
  // gives 1.
  EXPECT_EQ(PisosDaObra(st->Cabecalho), 24);
  st->Cabecalho.NumeroDePisos = 0;
  EXPECT_EQ(PisosDaObra(st->Cabecalho), 1);
}

TEST_F(SelecaoDePiso, ADamagedFloorIsNotEnteredAndThePreviousFloorKeepsItsTables) {
  gravaPiso(*st, 1);
  // Joining an empty name leaves a trailing separator, and parent_path removes it to give the
  // folder itself.
  fs::create_directories(projeto("").parent_path());
  // A file that exists but cannot be read is not the same as no file: the step fails instead of
  // giving an empty plan.
  std::ofstream(projeto("piso2.plev10")) << "lixo\n";
  log.msgs.clear();
  EXPECT_FALSE(TrocaPiso(*st, dlg, j, t, 2, false));
  EXPECT_EQ(st->PisoAtivo, 1);
  EXPECT_EQ(st->NumeroDeVigas, 2);
  EXPECT_EQ(dlg.PisoDestino, 1);
  EXPECT_FALSE(log.msgs.empty());
}

// ---- Deletions ---------------------------------------------------------------

TEST_F(SelecaoDePiso, DeletionsAreRefusedWhileDependentElementsExistAndClearWhatPointsAtThem) {
  log.msgs.clear();
  // Columns carry beams and beams carry slabs, so deletion has to go from slabs to beams to
  // columns. Each refusal names the elements that stand in the way.
  EXPECT_FALSE(DeletaPilares(*st));
  EXPECT_FALSE(DeletaVigas(*st));
  ASSERT_EQ(log.msgs.size(), 2u);
  EXPECT_EQ(log.msgs[0].texto, " Há Vigas neste Piso, primeiro apague as vigas");
  EXPECT_EQ(log.msgs[1].texto, " Há lajes neste Piso, primeiro apague as lajes");
  EXPECT_EQ(st->NumeroDePilaresDxf, 2);
  EXPECT_EQ(st->NumeroDeVigas, 2);
  EXPECT_EQ(st->NumeroBarrasViga, 4);

  // Slabs, then beams, then columns.
  st->AchouALaje = 1;
  DeletaLajes(*st);
  EXPECT_EQ(st->NumeroDeLajes, 0);
  EXPECT_EQ(st->AchouALaje, 0);
  st->numerodadosptexpande = 3;
  st->AchouAViga = 2;
  ASSERT_TRUE(DeletaVigas(*st));
  EXPECT_EQ(st->NumeroDeVigas, 0);
  EXPECT_EQ(st->nuvinculos, 0);
  EXPECT_EQ(st->NumeroBarrasViga, 0);
  EXPECT_EQ(st->numerojanelas, 0);  // the opening was cut into beam 1
  // Junction numbers start again from the base once the beams that formed them are gone.
  EXPECT_EQ(st->numerodajuncao, kJuncaoBase);
  EXPECT_EQ(st->numerodadosptexpande, 0);
  EXPECT_EQ(st->AchouAViga, 0);
  EXPECT_EQ(st->NumeroDePilaresDxf, 2);
  ASSERT_TRUE(DeletaPilares(*st));
  EXPECT_EQ(st->NumeroDePilaresDxf, 0);

  auto outro = PisoCompleto();
  // Openings can be deleted while beams exist, and the beams stay.
  DeletaJanelas(*outro);
  EXPECT_EQ(outro->numerojanelas, 0);
  EXPECT_EQ(outro->NumeroDeVigas, 2);
}

// ---- Copy ---------------------------------------------------------------------

TEST(ContagensDaCopia, ByButtonAndNothingButColumnsOnTheFoundation) {
  auto st = PisoCompleto();  // 4 bars, 1 opening, 2 beams, 2 links, 1 slab; 3 floors
  // The floor decides before the button does: floor 3 is the foundation, so even a full copy there
  // gives zeros. Columns have no count in this record.
  struct Caso {
    TipoCopia tipo;
    int32_t destino;
    ContagensDestino esperado;
  } casos[] = {
      {TipoCopia::SomentePilares, 2, {0, 0, 0, 0, 0}},
      {TipoCopia::PilaresEVigas, 2, {4, 1, 2, 2, 0}},
      {TipoCopia::Tudo, 2, {4, 1, 2, 2, 1}},
      {TipoCopia::SomentePilares, 3, {0, 0, 0, 0, 0}},
      {TipoCopia::PilaresEVigas, 3, {0, 0, 0, 0, 0}},
      {TipoCopia::Tudo, 3, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ContagensDaCopia(*st, c.tipo, c.destino), c.esperado) << int(c.tipo) << " -> " << c.destino;
}

TEST_F(SelecaoDePiso, ACopyWritesTheDestinationWholeAndLeavesTheActiveFloorAndLaterSavesAlone) {
  // A zero-length bar in beam 2's list: the writer's clean-up must not reach
  // the active floor's tables.
  st->BarrasDaViga[4].xcentrofim = st->BarrasDaViga[4].xcentroinicio;
  st->BarrasDaViga[4].ycentrofim = st->BarrasDaViga[4].ycentroinicio;
  gravaPiso(*st, 1);
  // The save just above already cleaned these tables, so the zero-length bar and beam 2's
  // reference to it are put back before the copy.
  st->BarrasDaViga[4].xcentrofim = st->BarrasDaViga[4].xcentroinicio;
  st->BarrasDaViga[4].ycentrofim = st->BarrasDaViga[4].ycentroinicio;
  st->Vigas[2].numerobarras = 1;
  st->Vigas[2].barras[1] = 4;
  const auto antes = std::make_unique<PlantorState>(*st);

  ASSERT_TRUE(CopiaPiso(*st, dlg, j, false, TipoCopia::SomentePilares, 2, true));
  EXPECT_EQ(st->PisoAtivo, 1);
  EXPECT_EQ(st->Vigas[2].numerobarras, 1);
  // The whole record is compared, since the clean-up could drop the bar from the beam's list.
  EXPECT_TRUE(st->Vigas[2] == antes->Vigas[2]);
  EXPECT_EQ(dlg.PisoDestino, 1);
  for (const char* f : {"Vigas2.plev10", "barrasviga2.plev10", "portJanela2.plev10", "lajes2.plev10"})
    EXPECT_EQ(le(projeto(f)), "0\n") << f;
  EXPECT_EQ(le(base.dir() / "obras" / kObra / "OBRA12.vincvg"), "0\n");
  EXPECT_EQ(le(projeto("pilar2.plev10")).substr(0, 2), "2\n");
  EXPECT_TRUE(fs::exists(projeto("piso2.plev10")));
  EXPECT_TRUE(fs::exists(projeto("expandejuncao2.plev10")));
  EXPECT_FALSE(fs::exists(base.dir() / "obras" / kObra / "dxfs" / "piso2.plev10"));
  auto p2 = relePiso(2);
  EXPECT_EQ(p2->NumeroDePilaresDxf, 2);
  EXPECT_EQ(p2->NumeroDeVigas, 0);

  // A later save of the active floor goes to floor 1, never to the copy's floor.
  st->NumeroDePilaresDxf = 1;
  ASSERT_TRUE(Image35Click(*st, dlg, j));
  EXPECT_EQ(le(projeto("pilar2.plev10")).substr(0, 2), "2\n");
  EXPECT_EQ(le(projeto("pilar1.plev10")).substr(0, 2), "1\n");
}

TEST_F(SelecaoDePiso, AChangedActiveFloorIsSavedToItsOwnFilesBeforeTheCopy) {
  gravaPiso(*st, 1);
  st->NumeroDeLajes = 0;
  // The first flag says that the active floor has unsaved changes, which makes the copy save that
  // floor first.
  ASSERT_TRUE(CopiaPiso(*st, dlg, j, true, TipoCopia::Tudo, 2, true));
  // The removed slab is gone from floor 1's own file, while the beams in floor 2's file show that
  // the copy was made as well.
  EXPECT_EQ(le(projeto("lajes1.plev10")), "0\n");
  EXPECT_EQ(le(projeto("Vigas2.plev10")).substr(0, 2), "2\n");
  EXPECT_EQ(dlg.PisoDestino, 1);
}

TEST_F(SelecaoDePiso, ARefusedCopyWritesNothing) {
  struct Caso {
    const char* nome;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*prepara)(PlantorState&);
    int32_t destino;
    bool arquitetura;
    const char* critica;  // nullptr: silent
  } casos[] = {
      {"sem desenho", [](PlantorState& s) { s.LeuDxf = 0; }, 2, true, nullptr},
      {"sem escala", [](PlantorState& s) { s.desenhoescalonado = 0; }, 2, true,
       " Arquitetuna ainda não foi escalonada"},
      {"sem ponto base", [](PlantorState& s) { s.PontoBaseInformado = 0; }, 2, true, " Ponto Base não informado"},
      {"o proprio piso", [](PlantorState&) {}, 1, true, " Piso de Origem é igual ao Piso de Destino"},
      {"piso 0", [](PlantorState&) {}, 0, true, " Piso de Destino não existe nesta Obra"},
      {"alem da obra", [](PlantorState&) {}, 4, true, " Piso de Destino não existe nesta Obra"},
      {"destino sem arquitetura", [](PlantorState&) {}, 2, false,
       " Piso de Destino ainda não tem arquitetura: marque \"Copia Também a Arquitetura\""},
  };
  for (const auto& c : casos) {
    auto piso = PisoCompleto();
    c.prepara(*piso);
    log.msgs.clear();
    // The floor is passed as unsaved here. If it were saved before the checks, its files would
    // appear, so the empty folder below proves that the checks come first.
    EXPECT_FALSE(CopiaPiso(*piso, dlg, j, true, TipoCopia::Tudo, c.destino, c.arquitetura)) << c.nome;
    ASSERT_EQ(log.msgs.size(), c.critica ? 1u : 0u) << c.nome;
    if (c.critica) {
      EXPECT_EQ(log.msgs[0].texto, c.critica) << c.nome;
    }
    EXPECT_TRUE(fs::is_empty(projeto("").parent_path())) << c.nome;
    EXPECT_EQ(dlg.PisoDestino, 1) << c.nome;
  }
  // A fresh state has no drawing read, so the copy window may not open.
  EXPECT_FALSE(PodeAbrirCopia([] {
    PlantorState s;
    return s;
  }()));
}

// ---- Another project ------------------------------------------------------------

namespace {

std::string cabecalho(int32_t pisos) {
  std::string s = "Edificio Teste\nProprietario\nRua A\nsenha\n" + std::to_string(pisos) + "\n";
  // The header lists 24 floors of four lines each whatever the count above says. Only the first
  // gets a name of its own, which is how the tests recognise the new project.
  for (int i = 1; i <= 24; ++i) s += (i == 1 ? std::string("Cobertura") : "(null)") + "\n2.90\n2\n1\n";
  return s;
}

}  // namespace

TEST_F(SelecaoDePiso, AnotherProjectWithAGoodHeaderIsOpenedOnItsFloorOne) {
  base.write("obras/ABC01/ABC01.edi", cabecalho(3));
  gravaPiso(*st, 1);
  std::string obra;
  // Only the project code is taken from the chosen path. The folder /outra/pasta does not exist
  // here, and the header is read from the project's place under the base folder.
  ASSERT_TRUE(LerOutraObra(*st, dlg, j, t, fs::path("/outra/pasta/ABC01.EDI"), &obra));
  EXPECT_EQ(obra, "ABC01");
  EXPECT_EQ(st->Cabecalho.NomePisos[1], "Cobertura");
  EXPECT_EQ(st->Cabecalho.NumeroDePisos, 3);
  EXPECT_EQ(st->PisoAtivo, 1);
  EXPECT_EQ(st->LeuDxf, 0);  // ABC01 has no floor files yet: an empty plan
  EXPECT_EQ(st->NumeroDeVigas, 0);
  // The header gives 2.90 and the state holds centimetres, hence 290.
  EXPECT_EQ(st->PeDireitoCentimetros, 290.0f);
  EXPECT_EQ(dlg.Edit1, "ABC01");
  EXPECT_EQ(base.read("tabelas/ObraAtiva.par"), "ABC01\n1\n1\n");
}

TEST_F(SelecaoDePiso, AnotherProjectIsRefusedWhenCancelledUnsafeOrWithoutAUsableHeader) {
  // These two headers can be read, but their floor counts of 0 and 30 lie outside 1 to 24.
  base.write("obras/ZERO/ZERO.edi", cabecalho(0));
  base.write("obras/MUITOS/MUITOS.edi", cabecalho(30));
  // Written beforehand, so that a refusal that still changed the active project would show in this
  // file.
  base.write("tabelas/ObraAtiva.par", "OBRA1\n1\n1\n");
  struct Caso {
    std::optional<fs::path> escolhido;
    const char* inicioDaCritica;
  } casos[] = {
      {std::nullopt, " Leitura da Obra, Cancelada"},
      {fs::path("/x/FALTA.EDI"), " Obra FALTA sem cabeçalho"},
      {fs::path("/x/ZERO.EDI"), " Obra ZERO: número de pisos"},
      {fs::path("/x/MUITOS.EDI"), " Obra MUITOS: número de pisos"},
      {fs::path("/x/..EDI"), " Nome de Obra inválido"},
      {fs::path("/x/..\\..\\OBRA.EDI"), " Nome de Obra inválido"},
      {fs::path("/x/CODIGOLONGO12.EDI"), " Nome de Obra inválido"},
  };
  for (const auto& c : casos) {
    log.msgs.clear();
    // A starting value that must survive, because the code is handed back only on success.
    std::string obra = "antes";
    EXPECT_FALSE(LerOutraObra(*st, dlg, j, t, c.escolhido, &obra));
    ASSERT_EQ(log.msgs.size(), 1u);
    EXPECT_EQ(log.msgs[0].texto.rfind(c.inicioDaCritica, 0), 0u) << log.msgs[0].texto;
    EXPECT_EQ(obra, "antes");
    EXPECT_EQ(st->Cabecalho.NomePisos[1], "Tipo");
    EXPECT_EQ(st->NumeroDeVigas, 2);
    EXPECT_EQ(base.read("tabelas/ObraAtiva.par"), "OBRA1\n1\n1\n");
  }
  // Only the last extension is removed, so a code may contain a dot itself, and a name without an
  // extension is taken whole.
  EXPECT_EQ(CodigoDaObraEscolhida("/a/b/XYZ.1.EDI"), std::optional<std::string>("XYZ.1"));
  EXPECT_EQ(CodigoDaObraEscolhida("/a/b/ABC01"), std::optional<std::string>("ABC01"));
}

TEST_F(SelecaoDePiso, AnotherProjectAsksToSaveTheChangedFloorFirst) {
  base.write("obras/ABC01/ABC01.edi", cabecalho(3));
  gravaPiso(*st, 1);
  st->NumeroDeLajes = 0;
  t.naoSalvo = true;
  respostaSim = false;
  // Answering no stops the opening before the header is replaced, so the old project's floor name
  // is still there.
  EXPECT_FALSE(LerOutraObra(*st, dlg, j, t, fs::path("ABC01.EDI"), nullptr));
  EXPECT_EQ(st->Cabecalho.NomePisos[1], "Tipo");
  respostaSim = true;
  ASSERT_TRUE(LerOutraObra(*st, dlg, j, t, fs::path("ABC01.EDI"), nullptr));
  // The path belongs to the first project: the changed floor was saved there and not under the
  // newly opened one.
  EXPECT_EQ(le(projeto("lajes1.plev10")), "0\n");
  // One question for each attempt: the refused one did not clear the unsaved flag.
  EXPECT_EQ(perguntas, 2);
}
