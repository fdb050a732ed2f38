// The whole road of the sample project through the suite, with no person: the
// calculation model as the plan editor writes it, the slab reactions on the
// bars, the load take-off (stand-in), the beam program's floor run on every
// floor, the column program's take-down, design of every column, drawings and
// hand-off, a drawing exported to DXF and audited by an independent reader.
// At each hand-off the test checks what an engineer would: every beam
// calculated with its reactions at its supports, loads adding up from the
// slab to the foundation, every column with a section and steel, no file
// left half-written. Screenshots of each program's main window are saved in
// the build folder (percurso/capturas). The road's front, the floor drawn in
// the plan editor's window and its model written by the plan editor, feeds
// the same back half in FloorDrawnInThePlanEditorDownToTheColumns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "colunex/engine/desenho.h"
#include "colunex/shell/TZCalculaPilar.h"
#include "colunex/shell/Tformdesenhalanca.h"
#include "percurso/LevantamentoCargas.h"
#include "percurso/tests/ArquivosDoPercurso.h"
#include "percurso/tests/ModeloPercurso.h"
#include "percurso/tests/CargasConservadas.h"
#include "percurso/tests/PlantaAmostra.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/elements/Panel12.h"
#include "plantor/elements/Panel4.h"
#include "plantor/model/GeraModelo.h"
#include "plantor/model/tests/PlacorSubstituto.h"
#include "plantor/shell/TForm2014a.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/timers.h"
#include "portalis/TFinicio.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/tests/Pasta.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"
#include "shared/ui/TForm3.h"
#include "travex/calc/viga.h"
#include "colunex/shell/Descida.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/shell/TZCalculaViga.h"

namespace fs = std::filesystem;
using vz::platform::DialogScript;
using vz::platform::ProcessRequest;

namespace vz::percurso {
namespace {

const std::string kObra = "CUR01";
constexpr int kPisos = 4;  // Cobertura, Tipo (× 3), Térreo, Fundação

// The sample project copied into a throw-away base directory, with the model
// of every floor as the plan editor writes it (unless the test's own plan
// editor writes it) and a recorder in place of starting programs (unless the
// programs are started for real until `gravaInicios`).
struct Obra {
  vz::test::TempBase base;
  std::vector<ProcessRequest> iniciados;
  explicit Obra(bool gravador = true, bool modelo = true) {
    fs::copy(fs::path(VZ_SOURCE_DIR) / "sample", base.dir(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    base.write("Resolvix", "");
    // The sample keeps the road's results: the road starts without them.
    teste::apagaEscritosPeloPercurso(obraDir(kObra), kObra);
    if (modelo) { EXPECT_EQ(teste::gravaModeloPercurso(kObra, kPisos), ""); }
    if (gravador) gravaInicios();
    DialogScript::reset();
  }
  void gravaInicios() {
    vz::platform::setProcessStarter([this](const ProcessRequest& r, std::string*) {
      iniciados.push_back(r);
      return true;
    });
  }
  ~Obra() { vz::platform::setProcessStarter({}); }
  fs::path pasta() const { return obraDir(kObra); }
};

// No model file of the project is left half-written: no temporary file beside
// it or in the project's subfolders, every record file made of whole records,
// every text file read whole.
void confereArquivosInteiros(const fs::path& pasta, const std::string& etapa) {
  SCOPED_TRACE(etapa);
  for (auto it = fs::recursive_directory_iterator(pasta); it != fs::recursive_directory_iterator(); ++it) {
    const auto& e = *it;
    if (!e.is_regular_file()) continue;
    const std::string nome = e.path().filename().string();
    EXPECT_EQ(nome.find(".tmp"), std::string::npos) << e.path();
    // The plan editor's commits: the journal, the new and the previous files.
    for (const char* t : {".gravacao", ".novo", ".anterior"}) EXPECT_EQ(nome.find(t), std::string::npos) << e.path();
    if (it.depth() > 0) continue;  // the model's record files are in the project's folder
    const auto tamanho = e.file_size();
    // "<code><kind>.<floor>" with a numbered floor (the drawing index PI.hed is not a record file).
    auto tem = [&](const char* tipo) {
      const std::string t = kObra + tipo;
      return nome.size() > t.size() && nome.compare(0, t.size(), t) == 0 &&
             nome.find_first_not_of("0123456789", t.size()) == std::string::npos;
    };
    if (tem("PI.") || tem("PI#.")) {
      EXPECT_EQ(tamanho % sizeof(TPilarCalculo), 0u) << nome;
    }
    if (tem("VG.")) {
      EXPECT_EQ(tamanho % sizeof(TVigaCalculo), 0u) << nome;
    }
    if (tem("PT.")) {
      EXPECT_TRUE(lerPontos(e.path())) << nome;
    }
    if (tem("BR.")) {
      EXPECT_TRUE(lerBarras(e.path())) << nome;
    }
  }
}

std::vector<TVigaCalculo> vigas(int piso) {
  auto r = lerVigas(caminhoVigas(kObra, piso));
  EXPECT_TRUE(r) << r.erro();
  return r ? *r : std::vector<TVigaCalculo>{};
}
std::vector<TPilarCalculo> pilares(const fs::path& arquivo) {
  auto r = lerPilares(arquivo);
  EXPECT_TRUE(r) << arquivo << ": " << r.erro();
  return r ? *r : std::vector<TPilarCalculo>{};
}

// Loads a floor type carries, kgf: the slab's load from its edge reactions on
// the bars, and the load its beams carry before their own weight.
double cargaLajeNasBarras(int piso) {
  double s = 0;
  auto b = lerBarras(caminhoBarras(kObra, piso));
  for (std::size_t i = 1; b && i < b->size(); ++i)
    s += std::floor((*b)[i].ReacaoLaje1) * (*b)[i].Comprimento + std::floor((*b)[i].ReacaoLaje2) * (*b)[i].Comprimento;
  return s;
}

std::string mensagens(const MessageLog& log) {
  std::string s;
  for (const auto& m : log.msgs) s += m.titulo + ": " + m.texto + "\n";
  return s;
}
std::string dialogos() {
  std::string s;
  for (const auto& d : DialogScript::log()) s += d.text + "\n";
  return s;
}

void captura(QWidget& janela, const char* nome) {
  const QString pasta = QString::fromUtf8(VZ_CAPTURAS);
  QDir().mkpath(pasta);
  janela.resize(1366, 768);
  janela.show();
  EXPECT_TRUE(janela.grab().save(pasta + "/" + nome)) << nome;
}

// 3. Beam program, floor by floor from the top: every beam calculated
//    (status 2), its reactions at its supports, and the reactions at the
//    columns add up to the loads on the beams plus their own weight (and the
//    load of a column starting on one of them). `c` gets each floor type's
//    reactions.
void calculaVigasDosPisos(const CabecalhoObra& cab, teste::CargasDoPredio& c) {
  {
    travex::EstadoTravex st;
    MessageLog log;
    travex::iniciaTravex(st, log);
    ASSERT_TRUE(log.msgs.empty()) << mensagens(log);
    for (int piso = 1; piso < cab.NumeroDePisos; ++piso) {
      SCOPED_TRACE("vigas, piso " + std::to_string(piso));
      if (piso > 1) {
        travex::fecharArquivosPiso(st);
        st.PisoAtivo = piso;
        ASSERT_EQ(travex::LePonViPi(st, log), travex::ResultadoCarga::Carregado) << mensagens(log);
      }
      const auto r = travex::CalculaTodas(st, travex::janelaPadrao(st), log);
      EXPECT_EQ(r.erronocalculo, 0) << mensagens(log);
      const auto V = vigas(piso);
      EXPECT_EQ(r.calculadas, int32_t(std::count_if(V.begin() + 1, V.end(), registroVigaEmUso)));
      EXPECT_EQ(teste::mensagensDasVigas(log), "");
      log.msgs.clear();
      st.ArquivoViga.flush();
      st.ArquivoPilar.flush();
      teste::confereVigasDoPiso(kObra, piso, cab, c);
      // The slab's load is part of it.
      EXPECT_GT(c.cargas[piso], cargaLajeNasBarras(piso));
    }
    travex::fecharArquivosPiso(st);
  }
  confereArquivosInteiros(obraDir(kObra), "vigas");
}

// 4. Column program, as the user drives it: take-down, every column
//    designed on every level where it stands, drawings, a drawing exported to
//    DXF, "Ok". `nascem` are the columns starting on a beam of the lowest
//    floor above the foundation: they do not stand on that level.
//    Screenshots named with `prefixo`.
void calculaPilares(Obra& o, const CabecalhoObra& cab, const teste::CargasDoPredio& c, int32_t nPilares,
                    const std::set<int32_t>& nascem, const std::string& prefixo) {
  {
    ::colunex::TZCalculaPilar w;
    TForm3 Form3{&w};
    w.Form3 = &Form3;
    w.esperaDescidaMs = -1;
    w.FormCreate();
    ASSERT_TRUE(w.inicio.configuracaoLida) << dialogos();
    w.Timer2Timer();
    ASSERT_TRUE(w.s.descidaFeita) << dialogos();
    const int32_t niveis = w.s.eng.Numero_de_Pisos;  // the roof, the repeated floors, the others, the foundation
    int32_t esperados = 0;
    for (int piso = 1; piso <= cab.NumeroDePisos; ++piso) esperados += cab.QtdRepete[std::size_t(piso)];
    ASSERT_EQ(niveis, esperados);
    auto existe = [&](int32_t n, int32_t j) { return !(n + 2 == niveis && nascem.count(j)); };
    // The first take-down finds every column's load changed from nothing and
    // asks, column by column, whether to detail it again; nothing else.
    std::size_t perguntas = 0;
    for (int32_t n = 0; n + 1 < niveis; ++n)
      for (int32_t j = 1; j <= nPilares; ++j) perguntas += existe(n, j);
    EXPECT_EQ(DialogScript::log().size(), perguntas) << dialogos();
    for (const auto& d : DialogScript::log()) EXPECT_NE(d.text.find("alterou de 0,00 para"), std::string::npos) << d.text;
    DialogScript::reset();
    w.CalculaTudoClick();
    // The run designs the levels above the foundation level; the collar
    // under the ground floor is detailed with the section above it.
    w.DetalhaPescocoClick();
    EXPECT_TRUE(DialogScript::log().empty()) << dialogos();
    confereArquivosInteiros(o.pasta(), "pilares");

    double descida = 0, naBase = 0;
    for (int32_t n = 0; n + 1 < niveis; ++n) {
      const auto nivel = pilares(caminhoPilaresNivel(kObra, n));
      ASSERT_GE(nivel.size(), std::size_t(nPilares) + 1);
      for (int32_t j = 1; j <= nPilares; ++j) {
        const TPilarCalculo& P = nivel[std::size_t(j)];
        SCOPED_TRACE("nível " + std::to_string(n) + ", P" + std::to_string(j));
        if (!existe(n, j)) {
          EXPECT_EQ(P.ExisteNoPiso, 0);
          continue;
        }
        EXPECT_EQ(P.ExisteNoPiso, 1);
        EXPECT_GE(P.bw, 14.0f);
        EXPECT_GE(P.h, P.bw > 0 ? 14.0f : 0.0f);
        EXPECT_GT(P.AreaFerro, 0.0f);
        EXPECT_GE(P.QtdFerros, 4);
        EXPECT_GT(P.Estribo1.Espac, 0);
        EXPECT_EQ(P.Detalhado, 1);
        descida += P.CargaNoPiso;
        if (n + 2 == niveis) naBase += P.CargaAcumulada * 1000.0;
      }
    }
    // Loads add up: each level receives its floor type's reactions, and the
    // columns hand the building's whole load to the foundation (each column's
    // running load is kept in whole kgf, rounded up).
    const auto esperado = teste::descidaEsperada(c, cab);
    EXPECT_NEAR(descida, esperado.niveis, 1.0);
    EXPECT_NEAR(naBase, esperado.fundacao, nPilares * 1.0 + 1.0);

    // Drawings of every column, then one exported to DXF from the viewer.
    w.MontaDesenhosClick();
    const auto indice = readWholeFile(colunex::caminhoIndiceDesenhos(kObra));
    ASSERT_TRUE(indice) << dialogos();
    EXPECT_FALSE(indice->empty());
    w.ExplorerButton1Click();  // level 1, column 1
    w.Button31Click();
    ASSERT_NE(w.visor, nullptr);
    captura(*w.visor, (prefixo + "colunex_visor.png").c_str());
    const fs::path visorDxf = o.base.dir() / "VisorDxf";
    o.base.write("VisorDxf", "");
    w.formdesenhalanca->verdxf = visorDxf.string();
    w.visor->ilRadioButton2->setChecked(true);
    w.formdesenhalanca->ilButton35Click();
    const fs::path dxf = o.pasta() / "dxfs/CUR011P_1.dxf";
    ASSERT_TRUE(fs::exists(dxf)) << w.visor->ilEdit8->text().toStdString();
    const fs::path relato = o.base.dir() / "audita.log";
    const std::string cmd = "/usr/bin/python3 '" +
                            (fs::path(VZ_SOURCE_DIR) / "colunex/viewer/tests/audita_dxf.py").string() +
                            "' AC1027 -1 '" + dxf.string() + "' > '" + relato.string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << readWholeFile(relato).value_or("");
    captura(w, (prefixo + "colunex.png").c_str());

    // "Ok": the foundation loads and the designed sections handed on.
    w.Button14Click();
    EXPECT_TRUE(w.encerrado);
    const auto fv = readWholeFile(o.pasta() / (kObra + "FV.EG"));
    ASSERT_TRUE(fv);
    std::istringstream in(*fv);
    double ultimo = 0, valor = 0;
    int linhas = 0;
    while (in >> valor) ultimo = valor, ++linhas;
    EXPECT_GE(linhas, 3);
    // The running sum ends on the foundation's load: a column starting on a
    // beam counts once, through the reactions of the beam carrying it.
    EXPECT_NEAR(ultimo, esperado.fundacao, nPilares * 1.0 + 1.0);
    for (int piso = 1; piso < cab.NumeroDePisos; ++piso) {
      const auto tipo = pilares(caminhoPilares(kObra, piso));
      for (int32_t j = 1; j <= nPilares; ++j) {
        if (piso + 1 == cab.NumeroDePisos && nascem.count(j)) continue;
        EXPECT_GT(tipo[std::size_t(j)].bw, 0.0f) << "piso " << piso << " P" << j;
        EXPECT_GT(tipo[std::size_t(j)].h, 0.0f) << "piso " << piso << " P" << j;
        EXPECT_GE(tipo[std::size_t(j)].TipoSecao, 1) << "piso " << piso << " P" << j;
      }
    }
  }
  confereArquivosInteiros(o.pasta(), "entrega");
}

// ---------------------------------------------------------------------------
TEST(Percurso, SampleProjectFromTheModelToTheColumnDrawings) {
  Obra o;
  auto cab = lerCabecalhoObra(caminhoCabecalho(kObra));
  ASSERT_TRUE(cab);
  ASSERT_EQ(cab->NumeroDePisos, kPisos);
  confereArquivosInteiros(o.pasta(), "modelo");

  // 1. Slab → bars: the slab's whole load reaches its four edges (each edge
  //    value loses at most its fraction of a kgf/m to the packing).
  for (int piso = 1; piso < kPisos; ++piso) {
    const double q = teste::cargaLajeDoPiso(piso).total;
    EXPECT_NEAR(cargaLajeNasBarras(piso), q * teste::kLx * teste::kLy, 20.0) << "piso " << piso;
  }

  // 2. Load take-off on every floor: status 1, bar lengths and loads in the
  //    beam records, the beams listed at each column node.
  const std::map<int32_t, std::vector<int32_t>> vigasNoPilar = {{1, {1, 3}}, {2, {1}}, {3, {1, 4}}, {4, {2, 3}},
                                                                {5, {2, 4}}};
  for (int piso = 1; piso <= kPisos; ++piso) {
    SCOPED_TRACE("levantamento, piso " + std::to_string(piso));
    ASSERT_TRUE(levantaCargas(kObra, piso)) << levantaCargas(kObra, piso).erro();
    const auto nos = pilares(caminhoPilares(kObra, piso));
    ASSERT_EQ(nos.size(), std::size_t(teste::kPilares) + 1);
    for (int32_t j = 1; j <= teste::kPilares; ++j) {
      const TPilarCalculo& P = nos[std::size_t(j)];
      EXPECT_EQ(P.TipoNo, 1);
      EXPECT_EQ(P.TipoNoCalculado, 1);
      EXPECT_EQ(P.VigaApoio, 999);
      const auto esperadas = piso == kPisos ? std::vector<int32_t>{} : vigasNoPilar.at(j);
      EXPECT_EQ(std::vector<int32_t>(P.Viga, P.Viga + P.QtdVigasNo), esperadas) << "P" << j;
    }
    if (piso == kPisos) continue;
    const auto V = vigas(piso);
    ASSERT_EQ(V.size(), std::size_t(teste::kVigas) + 1);
    const auto B = *lerBarras(caminhoBarras(kObra, piso));
    for (int32_t v = 1; v <= teste::kVigas; ++v) {
      EXPECT_EQ(V[std::size_t(v)].Status, 1) << "V" << v;
      for (int b = 0; b < V[std::size_t(v)].NumeroDeBarras; ++b) {
        const TBarraCalculo& br = B[std::size_t(V[std::size_t(v)].Barra[b])];
        EXPECT_FLOAT_EQ(V[std::size_t(v)].ComprimentoBarra[b], br.Comprimento);
        EXPECT_FLOAT_EQ(V[std::size_t(v)].CargaLaje1[b], float(br.ReacaoLaje1));
        // Walls: (15 + 3) cm × 2,50 m × 1300 kgf/m³ = 585 kgf/m below the roof.
        EXPECT_NEAR(V[std::size_t(v)].CargaBarra[b], teste::pisoComParedes(piso) ? 585.0 : 0.0, 0.01);
      }
    }
  }
  confereArquivosInteiros(o.pasta(), "levantamento");

  // 3-4. Beam program on every floor, then the column program.
  teste::CargasDoPredio cargas;
  calculaVigasDosPisos(*cab, cargas);
  if (HasFatalFailure()) return;
  calculaPilares(o, *cab, cargas, teste::kPilares, {}, "");
  if (HasFatalFailure()) return;

  // 5. What an engineer sees in each program at the end of the road.
  {
    DialogScript::reset();
    ::travex::TZCalculaViga tv;
    TForm3 dlg(&tv);
    tv.ligaDialogos(&dlg);
    captura(tv, "travex.png");
    ::plantor::TForm2014a pl(QStringList{"99"});
    TForm3 dlgPl(&pl);
    pl.ligaDialogos(&dlgPl, nullptr);
    captura(pl, "plantor.png");
    TFinicio portal;
    captura(portal, "portalis.png");
    EXPECT_TRUE(DialogScript::log().empty()) << dialogos();
  }
}

// ---------------------------------------------------------------------------
// A take-off that writes a faulty beam record: the beam program tells the
// user, designs what it can, and loses nothing already written: the other
// floors and the faulty record itself stay as they were.
TEST(Percurso, FaultyTakeOffIsToldAndNothingIsLost) {
  struct Caso {
    const char* nome;
    DefeitoLevantamento defeito;
    const char* mensagem;
  } casos[] = {
      {"bar count above the record's capacity", {.vigaComBarrasDemais = 2}, "Viga do registro 2 com 50 barras: o limite é 49."},
      {"node outside the tables", {.vigaComNoFora = 4}, "Viga 4: o nó 1 (ponto 105) está fora da tabela de pontos."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Obra o;
    for (int piso = 2; piso <= kPisos; ++piso) ASSERT_TRUE(levantaCargas(kObra, piso));
    ASSERT_TRUE(levantaCargas(kObra, 1, c.defeito));
    std::map<fs::path, std::string> antes;
    for (const auto& e : fs::directory_iterator(o.pasta()))
      if (e.is_regular_file()) antes[e.path()] = readWholeFile(e.path()).value_or("");
    const auto vigasAntes = vigas(1);

    travex::EstadoTravex st;
    MessageLog log;
    travex::iniciaTravex(st, log);
    const auto r = travex::CalculaTodas(st, travex::janelaPadrao(st), log);
    travex::fecharArquivosPiso(st);
    const std::string ditas = mensagens(log);
    EXPECT_NE(ditas.find(c.mensagem), std::string::npos) << ditas;
    EXPECT_EQ(r.erronocalculo, 1);

    // The faulty record is kept as the take-off wrote it; the sound beams are
    // calculated; no other floor's file changed.
    const auto depois = vigas(1);
    ASSERT_EQ(depois.size(), vigasAntes.size());
    const int32_t ruim = c.defeito.vigaComBarrasDemais + c.defeito.vigaComNoFora;
    EXPECT_EQ(std::memcmp(&depois[std::size_t(ruim)], &vigasAntes[std::size_t(ruim)], sizeof(TVigaCalculo)), 0);
    for (int32_t v = 1; v <= teste::kVigas; ++v)
      if (v != ruim) {
        EXPECT_EQ(depois[std::size_t(v)].Status, 2) << "V" << v;
      }
    for (const auto& [caminho, conteudo] : antes) {
      const std::string nome = caminho.filename().string();
      if (nome.find(".1") != std::string::npos || nome.find("1.") != std::string::npos) continue;  // floor 1's own
      EXPECT_EQ(readWholeFile(caminho).value_or(""), conteudo) << nome;
    }
    confereArquivosInteiros(o.pasta(), c.nome);
  }
}

// ---------------------------------------------------------------------------
// The front of the road: the sample building drawn on the sample plan
// through the plan editor's own window (PredioNoEditor.h: import, base
// point, construction lines, columns, beams, slabs captured around the room
// names, the floors copied, the column that starts on a beam marked, every
// floor's model written by the plan editor with the stand-in slab module),
// read back, then the take-off, beams and columns with the road's checks and
// a few numbers worked out by hand.
namespace planta {

std::string ultima() { return DialogScript::log().empty() ? "" : DialogScript::log().back().text; }


// The beam record's node at a plan point (mm), -1 for none.
int noDaViga(const TVigaCalculo& V, const std::vector<TPontoCalculo>& P, double x, double y) {
  for (int k = 0; k <= V.NumeroDeBarras; ++k) {
    const TPontoCalculo& n = P[std::size_t(V.No[k])];
    if (std::abs(n.x - int32_t(std::trunc(x * 1000))) <= 1 && std::abs(n.y - int32_t(std::trunc(y * 1000))) <= 1) return k;
  }
  return -1;
}
// Reaction of beam `v` listed at node `no`, kgf.
double reacao(const TPilarCalculo& N, int32_t v) {
  for (int i = 0; i < N.QtdVigasNo; ++i)
    if (N.Viga[i] == v) return N.ReacaoViga[i];
  return 0;
}

}  // namespace planta

TEST(Percurso, FloorDrawnInThePlanEditorDownToTheColumns) {
  const teste::Predio& predio = teste::predioAmostra();
  const int32_t nPilares = int32_t(predio.pilares.size()), nVigas = int32_t(predio.vigas.size());
  Obra o(/*gravador=*/false, /*modelo=*/false);
  fs::copy_file(VZ_PLACOR_SUBSTITUTO, o.base.dir() / "Placor");
  fs::permissions(o.base.dir() / "Placor", fs::perms::owner_all, fs::perm_options::add);
  auto cab = lerCabecalhoObra(caminhoCabecalho(kObra));
  ASSERT_TRUE(cab);
  const int pisos = cab->NumeroDePisos;  // Cobertura, Tipo (× 2), Térreo, Fundação
  ASSERT_EQ(pisos, 4);
  ASSERT_EQ(teste::desenhaAmostraNoEditor(kObra), "");
  confereArquivosInteiros(o.pasta(), "modelo do editor");

  // The typical floor read back by a new window: the columns, beams and
  // slabs as drawn, the slabs' uses from the room names; saved again, the
  // same files.
  {
    teste::EditorAmostra b;
    auto& r = b.f->estado;
    b.f->Button136Click();
    ASSERT_EQ(r.PisoAtivo, 2) << planta::ultima();
    ASSERT_EQ(r.NumeroDePilaresDxf, nPilares);
    for (int32_t j = 1; j <= nPilares; ++j) {
      const auto& P = r.DXFpilar[j];
      const auto& d = predio.pilares[std::size_t(j - 1)];
      EXPECT_NEAR((P.xcalculo[1] + P.xcalculo[3]) / 2, d.centro.x, 1e-5) << "P" << j;
      EXPECT_NEAR((P.ycalculo[1] + P.ycalculo[3]) / 2, d.centro.y, 1e-5) << "P" << j;
      EXPECT_EQ(P.bw, d.bw) << "P" << j;
      EXPECT_EQ(P.h, d.h) << "P" << j;
      EXPECT_EQ(P.continuo, 1) << "P" << j;  // every column continues through the typical floor
    }
    ASSERT_EQ(r.NumeroDeVigas, nVigas);
    // Bars (spans between supports) of each beam and its end columns (0: a
    // beam or a free end): V1 over P2, V2 over P5 and P6 and on to the eave's
    // tip, V3 cut by V6 and split at P8, V5 cut by V6 and split at P9, V8 on
    // P7 alone.
    const int32_t barras[] = {0, 2, 3, 3, 2, 3, 1, 1, 1, 1};
    const int32_t apoios[][2] = {{0, 0}, {1, 3}, {4, 0}, {1, 4}, {3, 6}, {2, 5}, {0, 0}, {9, 7}, {7, 0}, {0, 0}};
    for (int32_t k = 1; k <= nVigas; ++k) {
      EXPECT_EQ(r.Vigas[k].numerobarras, barras[k]) << "V" << k;
      EXPECT_EQ(r.Vigas[k].pilarinicio, apoios[k][0]) << "V" << k;
      EXPECT_EQ(r.Vigas[k].pilarfim, apoios[k][1]) << "V" << k;
    }
    // V6 starts on V3 and ends on V5; V9 starts on V8's tip and ends on V2's.
    // (V3, cut by V6, is listed there by both its pieces.)
    ASSERT_GE(r.Vigas[6].nvigasinicio, 1);
    for (int32_t i = 1; i <= r.Vigas[6].nvigasinicio; ++i) EXPECT_EQ(r.Vigas[6].vigasinicio[i], 3);
    EXPECT_EQ(r.Vigas[6].nvigasfim, 1);
    EXPECT_EQ(r.Vigas[6].vigasfim[1], 5);
    EXPECT_EQ(r.Vigas[9].nvigasinicio, 1);
    EXPECT_EQ(r.Vigas[9].vigasinicio[1], 8);
    EXPECT_EQ(r.Vigas[9].nvigasfim, 1);
    EXPECT_EQ(r.Vigas[9].vigasfim[1], 2);
    // Slabs by their room names: Área de Serviço, Sala, Cozinha, Dormitório
    // and the balcony (no use in the names: the first).
    ASSERT_EQ(r.NumeroDeLajes, predio.lajes);
    std::map<std::pair<int, int>, int32_t> usos;  // by the room name's point, dm
    for (int32_t k = 1; k <= r.NumeroDeLajes; ++k)
      usos[{int(std::lround(r.LAJES[k].xref * 10)), int(std::lround(r.LAJES[k].yref * 10))}] = r.LAJES[k].codigouso;
    const std::map<std::pair<int, int>, int32_t> esperados = {
        {{15, 15}, 3}, {{20, 40}, 1}, {{70, 22}, 2}, {{70, 62}, 1}, {{103, 62}, 1}};
    EXPECT_EQ(usos, esperados);
    // Each slab between its own beams, sides to the centimetre (x, y):
    // the service area 4,97 x 2,57, the living room 4,97 x 5,23, the kitchen
    // 4,83 x 4,47, the bedroom 4,83 x 3,33 and the balcony 1,20 x 3,33.
    std::map<std::pair<int, int>, std::pair<int, int>> lados;
    for (int32_t k = 1; k <= r.NumeroDeLajes; ++k) {
      const auto& L = r.LAJES[k];
      double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
      for (int32_t i = 1; i <= L.numerovertices; ++i) {
        x0 = std::min(x0, L.xvertice[i]), x1 = std::max(x1, L.xvertice[i]);
        y0 = std::min(y0, L.yvertice[i]), y1 = std::max(y1, L.yvertice[i]);
      }
      lados[{int(std::lround(L.xref * 10)), int(std::lround(L.yref * 10))}] = {int(std::lround((x1 - x0) * 100)),
                                                                               int(std::lround((y1 - y0) * 100))};
    }
    const std::map<std::pair<int, int>, std::pair<int, int>> ladosEsperados = {
        {{15, 15}, {497, 257}}, {{20, 40}, {497, 523}}, {{70, 22}, {483, 447}}, {{70, 62}, {483, 333}},
        {{103, 62}, {120, 333}}};
    EXPECT_EQ(lados, ladosEsperados);
    if (!HasFailure()) captura(*b.f, "plantor_piso.png");
    const auto salvos = test::arquivos(o.pasta());
    DialogScript::reset();
    ASSERT_TRUE(b.f->Image35Click()) << planta::ultima();
    EXPECT_EQ(test::arquivos(o.pasta()), salvos);
  }
  o.gravaInicios();
  DialogScript::reset();

  // The writer's model: column j at node j on every floor where it stands,
  // P9 a column going down on the roof and the typical floor, starting on a
  // beam on the ground floor, absent from the foundation.
  for (int piso = 1; piso <= pisos; ++piso) {
    SCOPED_TRACE("modelo do piso " + std::to_string(piso));
    const auto P = lerPontos(caminhoPontos(kObra, piso));
    ASSERT_TRUE(P) << P.erro();
    for (int32_t j = 1; j <= nPilares; ++j) {
      const TPontoCalculo& n = (*P)[std::size_t(j)];
      const auto& d = predio.pilares[std::size_t(j - 1)];
      const bool fundacaoSemEle = d.nasceEmViga && piso == pisos;
      EXPECT_EQ(n.NumeroPilar, fundacaoSemEle ? 0 : j) << "P" << j;
      if (fundacaoSemEle) continue;
      // Millimetres, cut as the writer keeps them (5,075 m may read 5074 mm).
      EXPECT_NEAR(n.x, d.centro.x * 1000, 1.0) << "P" << j;
      EXPECT_NEAR(n.y, d.centro.y * 1000, 1.0) << "P" << j;
      EXPECT_EQ(n.TipoNo, d.nasceEmViga && piso == pisos - 1 ? 0 : 1) << "P" << j;
    }
    if (piso == pisos) {
      EXPECT_EQ(vigas(piso).size(), 1u);  // the foundation: no beam
      continue;
    }
    EXPECT_EQ(vigas(piso).size(), std::size_t(nVigas) + 1);
  }

  // Take-off on every floor: every beam ready for the beam program.
  for (int piso = 1; piso <= pisos; ++piso) {
    const auto r = levantaCargas(kObra, piso);
    ASSERT_TRUE(r) << "piso " << piso << ": " << r.erro();
  }
  confereArquivosInteiros(o.pasta(), "levantamento");

  // The beam program on every floor, with the checks of the road.
  teste::CargasDoPredio cargas;
  calculaVigasDosPisos(*cab, cargas);
  if (HasFatalFailure()) return;

  // Numbers by hand on the typical floor (walls (14 + 3) cm thick of
  // 1300 kgf/m³, the stand-in slab module's (25 × 12 + 150) kgf/m² shared
  // equally by a slab's four sides, concrete of 2500 kgf/m³):
  {
    const int piso = 2;
    const auto V = vigas(piso);
    const auto N = pilares(caminhoPilares(kObra, piso));
    const auto P = *lerPontos(caminhoPontos(kObra, piso));
    const double q = 25.0 * 12 + vz::plantor::teste::kCargaVariavelSubstituto;
    const double parapeito = (15 + 3) / 100.0 * 1.10 * 1300;  // 257,4 kgf/m
    const auto B = *lerBarras(caminhoBarras(kObra, piso));
    const TBarraCalculo& b8 = B[std::size_t(V[8].Barra[0])];
    EXPECT_EQ(b8.EspessuraParede, 15.0);
    EXPECT_EQ(b8.EspessuraReboco, 3.0);
    EXPECT_EQ(b8.AlturaParedeLiquida, 110.0);
    // The balcony's slab, 1,20 x 3,325 m between the axes: a quarter of its
    // load on each side, so on V9 (3,325 m) and on V8 (1,20 m):
    const double quarto = q * 1.2 * 3.325 / 4;
    // V9, 15 x 40, rests on the tips of V8 and V2, 3,325 m apart: half its
    // load at each, 901,7 kgf (within the kgf/m the slab's value loses to
    // the packing).
    const double q9 = parapeito + std::floor(quarto / 3.325) + 0.15 * 0.40 * 2500;
    const int k9 = planta::noDaViga(V[9], P, 11.1, 4.575);
    ASSERT_GE(k9, 0);
    EXPECT_NEAR(planta::reacao(N[std::size_t(V[9].No[k9])], 9), q9 * 3.325 / 2, 3.0);
    // V8, 15 x 50, the balcony's cantilever of 1,20 m on P7: its own load
    // and V9's reaction at its tip all reach P7, 1884,4 kgf.
    const double q8 = parapeito + std::floor(quarto / 1.2) + 0.15 * 0.50 * 2500;
    EXPECT_NEAR(planta::reacao(N[7], 8), q8 * 1.2 + q9 * 3.325 / 2, 5.0);
    // V6, 15 x 50, rests on V3 and V5, 4,975 m apart, under a wall 2,80 m
    // high and between the service area (2,57 m deep between the slab's
    // corners, kept to the centimetre) and the living room (5,23 m): each
    // side of a slab takes q x (the other side) / 4 per metre, so 289 and
    // 588 kgf/m; half its load, 4277 kgf, at each end.
    const double q6 = (15 + 3) / 100.0 * 2.80 * 1300 + std::floor(q * 2.57 / 4) + std::floor(q * 5.23 / 4) +
                      0.15 * 0.50 * 2500;
    for (const double x : {0.1, 5.075}) {
      const int k6 = planta::noDaViga(V[6], P, x, 2.675);
      ASSERT_GE(k6, 0) << x;
      const TPilarCalculo& J = N[std::size_t(V[6].No[k6])];
      EXPECT_EQ(J.TipoNoCalculado, 2) << x;
      EXPECT_EQ(J.VigaApoio, x < 1 ? 3 : 5);
      EXPECT_NEAR(planta::reacao(J, 6), q6 * 4.975 / 2, 10.0) << x;
    }
  }

  // The column program: take-down, design, drawings; P9 stands on every
  // level but the ground floor's.
  calculaPilares(o, *cab, cargas, nPilares, {9}, "planta_");
}

}  // namespace
}  // namespace vz::percurso
