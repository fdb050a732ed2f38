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
#include <map>
#include <sstream>

#include "colunex/engine/desenho.h"
#include "colunex/shell/TZCalculaPilar.h"
#include "colunex/shell/Tformdesenhalanca.h"
#include "percurso/LevantamentoCargas.h"
#include "percurso/tests/ArquivosDoPercurso.h"
#include "percurso/tests/ModeloPercurso.h"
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
//    (status 2), its reactions at its supports, and the reactions add up to
//    the loads on the beams plus their own weight. `reacoesDoPiso` gets each
//    floor type's sum of reactions, kgf.
void calculaVigasDosPisos(int32_t nVigas, std::map<int, double>& reacoesDoPiso) {
  {
    travex::EstadoTravex st;
    MessageLog log;
    travex::iniciaTravex(st, log);
    ASSERT_TRUE(log.msgs.empty()) << mensagens(log);
    for (int piso = 1; piso < kPisos; ++piso) {
      SCOPED_TRACE("vigas, piso " + std::to_string(piso));
      if (piso > 1) {
        travex::fecharArquivosPiso(st);
        st.PisoAtivo = piso;
        ASSERT_EQ(travex::LePonViPi(st, log), travex::ResultadoCarga::Carregado) << mensagens(log);
      }
      const auto r = travex::CalculaTodas(st, travex::janelaPadrao(st), log);
      EXPECT_EQ(r.erronocalculo, 0) << mensagens(log);
      EXPECT_EQ(r.calculadas, nVigas);
      EXPECT_TRUE(log.msgs.empty()) << mensagens(log);
      st.ArquivoViga.flush();
      st.ArquivoPilar.flush();

      const auto V = vigas(piso);
      const auto nos = pilares(caminhoPilares(kObra, piso));
      double cargas = 0;
      for (int32_t v = 1; v <= nVigas; ++v) {
        const TVigaCalculo& R = V[std::size_t(v)];
        EXPECT_EQ(R.Status, 2) << "V" << v;
        for (int b = 0; b < R.NumeroDeBarras; ++b)
          cargas += (R.CargaBarra[b] + std::floor(R.CargaLaje1[b]) + std::floor(R.CargaLaje2[b])) *
                    double(R.ComprimentoBarra[b]);
        for (int vao = 1; vao <= R.NumeroDeVaos; ++vao) {
          EXPECT_GT(R.bwVao[vao], 0.0f);
          EXPECT_GT(R.hVao[vao], 0.0f);
          cargas += double(travex::calc::PesoProprio(R.bwVao[vao], R.hVao[vao], R.blinhaVao[vao], R.hlinhaVao[vao])) *
                    R.ComprimentoVao[vao];
        }
        // Each support node lists the beam with its reaction.
        for (int k = 0; k <= R.NumeroDeBarras; ++k) {
          if (R.TipoNo[k] != 1) continue;
          const TPilarCalculo& P = nos[std::size_t(R.No[k])];
          bool achou = false;
          for (int i = 0; i < P.QtdVigasNo; ++i)
            if (P.Viga[i] == v) {
              achou = true;
              EXPECT_GT(P.ReacaoViga[i], 0.0f) << "V" << v << " no ponto " << R.No[k];
            }
          EXPECT_TRUE(achou) << "V" << v << " no ponto " << R.No[k];
        }
      }
      double reacoes = 0;
      for (std::size_t i = 1; i < nos.size(); ++i)
        for (int k = 0; k < nos[i].QtdVigasNo; ++k) reacoes += nos[i].ReacaoViga[k];
      EXPECT_NEAR(reacoes, cargas, 0.005 * cargas) << "reações " << reacoes << " kgf, cargas " << cargas << " kgf";
      // The slab's load is part of it.
      EXPECT_GT(reacoes, cargaLajeNasBarras(piso));
      reacoesDoPiso[piso] = reacoes;
    }
    travex::fecharArquivosPiso(st);
  }
  confereArquivosInteiros(obraDir(kObra), "vigas");
}

// 4. Column program, as the user drives it: take-down, every column
//    designed on every level, drawings, a drawing exported to DXF, "Ok".
//    Screenshots named with `prefixo`.
void calculaPilares(Obra& o, const CabecalhoObra& cab, const std::map<int, double>& reacoesDoPiso, int32_t nPilares,
                    const std::string& prefixo) {
  {
    ::colunex::TZCalculaPilar w;
    TForm3 Form3{&w};
    w.Form3 = &Form3;
    w.esperaDescidaMs = -1;
    w.FormCreate();
    ASSERT_TRUE(w.inicio.configuracaoLida) << dialogos();
    w.Timer2Timer();
    ASSERT_TRUE(w.s.descidaFeita) << dialogos();
    // The first take-down finds every column's load changed from nothing and
    // asks, column by column, whether to detail it again; nothing else.
    EXPECT_EQ(DialogScript::log().size(), std::size_t(nPilares) * 5) << dialogos();
    for (const auto& d : DialogScript::log())
      EXPECT_NE(d.text.find("alterou de 0,00 para"), std::string::npos) << d.text;
    DialogScript::reset();
    w.CalculaTudoClick();
    // The run designs the levels above the foundation level; the collar
    // under the ground floor is detailed with the section above it.
    w.DetalhaPescocoClick();
    EXPECT_TRUE(DialogScript::log().empty()) << dialogos();
    confereArquivosInteiros(o.pasta(), "pilares");

    const int32_t niveis = w.s.eng.Numero_de_Pisos;  // 1 + 3 + 1 + 1
    ASSERT_EQ(niveis, 6);
    double descida = 0, naBase = 0;
    for (int32_t n = 0; n + 1 < niveis; ++n) {
      const auto nivel = pilares(caminhoPilaresNivel(kObra, n));
      ASSERT_GE(nivel.size(), std::size_t(nPilares) + 1);
      for (int32_t j = 1; j <= nPilares; ++j) {
        const TPilarCalculo& P = nivel[std::size_t(j)];
        SCOPED_TRACE("nível " + std::to_string(n) + ", P" + std::to_string(j));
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
    double esperado = 0;
    for (int piso = 1; piso < kPisos; ++piso) esperado += reacoesDoPiso.at(piso) * cab.QtdRepete[std::size_t(piso)];
    EXPECT_NEAR(descida, esperado, 1.0);
    EXPECT_NEAR(naBase, esperado, nPilares * 1.0 + 1.0);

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
    EXPECT_NEAR(ultimo, esperado, 1.0);
    for (int piso = 1; piso < kPisos; ++piso) {
      const auto tipo = pilares(caminhoPilares(kObra, piso));
      for (int32_t j = 1; j <= nPilares; ++j) {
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
  std::map<int, double> reacoesDoPiso;
  calculaVigasDosPisos(teste::kVigas, reacoesDoPiso);
  if (HasFatalFailure()) return;
  calculaPilares(o, *cab, reacoesDoPiso, teste::kPilares, "");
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
// The front of the road: the top floor drawn on the sample plan through the
// plan editor's own window, as the engineer does it with the mouse and the
// panels (import, scale, base point, construction lines, columns, beams,
// slab), saved and read back by a second window, the calculation model
// written by the plan editor with the stand-in slab module for the slab
// reactions; then the writer's files go down the rest of the road with the
// other floors.
namespace planta {

// The plan editor's window with its dialogs and mouse clicks on its canvas,
// as the sample's drawing uses it, with the snap point lookup.
struct Editor : teste::EditorAmostra {
  // The snap point at (x, y), 0 for none.
  int32_t ponto(double x, double y) const {
    for (int32_t i = 1; i <= f->estado.NumeroDePontosDxf; ++i)
      if (std::fabs(f->estado.DXFponto[i].x - x) < 1e-6 && std::fabs(f->estado.DXFponto[i].y - y) < 1e-6) return i;
    return 0;
  }
};

std::string ultima() { return DialogScript::log().empty() ? "" : DialogScript::log().back().text; }

// Every file of the project folder with its contents.
std::map<std::string, std::string> arquivosDoPiso(const fs::path& pasta) {
  std::map<std::string, std::string> m;
  for (const auto& a : fs::recursive_directory_iterator(pasta))
    if (a.is_regular_file()) m[fs::relative(a.path(), pasta).string()] = readWholeFile(a.path()).value_or("?");
  return m;
}

// The building of ModeloPercurso.h, metres from the outer wall corner of the
// sample plan: column centres and the beams between them.
struct Xy {
  double x, y;
};
const Xy kPilares[] = {{1, 1}, {4, 1}, {7, 1}, {1, 5}, {7, 5}};
// Each beam picked from the face of its first column to the face of its last
// (a pick is on a column when it lies within half the beam's width of a
// column face).
const std::pair<Xy, Xy> kVigasDesenhadas[] = {
    {{1.1, 1}, {6.9, 1}}, {{1.1, 5}, {6.9, 5}}, {{1, 1.1}, {1, 4.9}}, {{7, 1.1}, {7, 4.9}}};

}  // namespace planta

TEST(Percurso, FloorDrawnInThePlanEditorDownToTheColumns) {
  using planta::Editor;
  Obra o(/*gravador=*/false, /*modelo=*/false);
  fs::copy_file(VZ_PLACOR_SUBSTITUTO, o.base.dir() / "Placor");
  fs::permissions(o.base.dir() / "Placor", fs::perms::owner_all, fs::perm_options::add);
  auto cab = lerCabecalhoObra(caminhoCabecalho(kObra));
  ASSERT_TRUE(cab);

  {
    Editor a;
    ::plantor::TForm2014a& f = *a.f;
    auto& e = f.estado;
    ASSERT_EQ(e.PisoAtivo, 1);

    // Import: the sample DXF, scaled by its scale layer.
    DialogScript::queueFile(o.pasta() / "dxfs/CUR01-terreo.dxf");
    f.Image2Click();
    ASSERT_EQ(e.LeuDxf, 1) << planta::ultima();
    ASSERT_EQ(e.desenhoescalonado, 1);
    // The scale line (the lowest horizontal line) and the outer wall's
    // lower-left corner (the left end of the lowest 10 m wall).
    vz::plantor::TLinhaDxf escala{}, parede{};
    bool temEscala = false, temParede = false;
    for (int32_t i = 1; i <= e.NumeroDeLinhasDXF; ++i) {
      const auto& l = e.DXFlinha[i];
      if (l.y1 != l.y2) continue;
      if (!temEscala || l.y1 < escala.y1) escala = l, temEscala = true;
      if (std::fabs(std::fabs(l.x2 - l.x1) - 10.0) < 1e-6 && (!temParede || l.y1 < parede.y1))
        parede = l, temParede = true;
    }
    ASSERT_TRUE(temEscala && temParede);
    ASSERT_NEAR(std::fabs(escala.x2 - escala.x1), 5.0, 1e-6);

    // Calibration by hand on the scale line: its two ends, "5,00" m typed;
    // the drawing keeps its size.
    const double largura = e.MaximoDxfX;
    f.Image17Click();
    ASSERT_EQ(f.escalona, 1);
    a.clica(escala.x1, escala.y1);
    a.clica(escala.x2, escala.y2);
    ASSERT_FALSE(f.Panel8->isHidden()) << planta::ultima();
    f.Edit15->setText("5,00");
    f.Button17Click();
    EXPECT_EQ(f.escalona, 0);
    EXPECT_EQ(f.Edit1->text(), QString::fromUtf8("A Arquitetura foi Escalonada com sucesso."));
    EXPECT_NEAR(e.MaximoDxfX, largura, 1e-9);

    // Base point: the outer wall's corner is (0, 0).
    const double xCanto = std::min(parede.x1, parede.x2), yCanto = parede.y1;
    f.Image87Click();
    f.Button120Click();
    ASSERT_EQ(f.st.informaPontoBase, 1);
    a.clica(xCanto, yCanto);
    ASSERT_FALSE(f.Panel22->isHidden()) << planta::ultima();
    f.Edit62->setText("0,00");
    f.Edit61->setText("0,00");
    f.Button122Click();
    ASSERT_EQ(e.PontoBaseInformado, 1) << planta::ultima();
    ASSERT_NE(a.ponto(0, 0), 0);
    ASSERT_NE(a.ponto(10, 8), 0);

    // Construction: lines typed into the drawing along the beams' axes and
    // the columns' top and bottom faces, and vertical auxiliary lines through
    // the columns' axes and faces; their crossings are the snap points of
    // the column corners and the beam ends.
    f.Image42Click();
    ASSERT_FALSE(f.Panel9->isHidden());
    for (const char* y : {"1", "1,1", "4,9", "5", "5,1"}) {
      f.Edit16->setText("0");
      f.Edit18->setText(y);
      f.Edit68->setText("10");
      f.Edit69->setText(y);
      f.Button140Click();
    }
    f.AuxiHorizontal->setChecked(false);
    f.AuxiVertical->setChecked(true);
    for (const char* x : {"0,9", "1", "1,1", "3,9", "4", "6,9", "7"}) {
      f.Edit16->setText(x);
      f.Edit18->setText("0");
      f.Button20Click();
    }
    f.Button8Click();
    EXPECT_TRUE(f.Panel9->isHidden());
    for (const auto& c : planta::kPilares) EXPECT_NE(a.ponto(c.x - 0.1, c.y + 0.1), 0) << c.x << " " << c.y;
    for (const auto& [ini, fim] : planta::kVigasDesenhadas) {
      EXPECT_NE(a.ponto(ini.x, ini.y), 0) << ini.x << " " << ini.y;
      EXPECT_NE(a.ponto(fim.x, fim.y), 0) << fim.x << " " << fim.y;
    }

    // Columns P1..P5, 20 x 20 cm of bare concrete, by their top-left corner.
    f.Image8Click();
    ASSERT_FALSE(f.Panel4->isHidden());
    f.painelPilar->Edit6->setText("20");
    f.painelPilar->Edit7->setText("20");
    f.painelPilar->pilarconcretoaparente->setChecked(true);
    f.Button2Click();
    ASSERT_EQ(f.incluirpilar, 1) << planta::ultima();
    int32_t n = 0;
    for (const auto& c : planta::kPilares) {
      a.clica(c.x - 0.1, c.y + 0.1);
      ASSERT_FALSE(f.Panel7->isHidden()) << planta::ultima();
      a.clica(c.x - 0.1, c.y + 0.1, Qt::RightButton);
      ASSERT_EQ(e.NumeroDePilaresDxf, ++n) << planta::ultima();
      const auto& P = e.DXFpilar[n];
      EXPECT_NEAR((P.xcalculo[1] + P.xcalculo[3]) / 2, c.x, 1e-6) << "P" << n;
      EXPECT_NEAR((P.ycalculo[1] + P.ycalculo[3]) / 2, c.y, 1e-6) << "P" << n;
    }
    f.Image98Click();

    // Beams V1 (over P2, two spans), V2, V3, V4: 14 x 50 cm by their axis,
    // two clicks and the right button each.
    f.Image61Click();
    ASSERT_FALSE(f.Panel12->isHidden()) << planta::ultima();
    f.painelViga->Edit20->setText("14");
    f.painelViga->Edit21->setText("50");
    f.painelViga->mostraReferencia(vz::plantor::kCentro);
    f.Button42Click();
    ASSERT_EQ(e.incluirviga, 1) << planta::ultima();
    int32_t v = 0;
    for (const auto& [ini, fim] : planta::kVigasDesenhadas) {
      f.painelViga->mostraReferencia(vz::plantor::kCentro);
      a.clica(ini.x, ini.y);
      a.clica(fim.x, fim.y);
      ASSERT_EQ(e.nuptauxvg, 2) << planta::ultima();
      a.clica(fim.x, fim.y, Qt::RightButton);
      ASSERT_EQ(e.NumeroDeVigas, ++v) << planta::ultima();
    }
    f.Button51Click();
    // V1 rests on P2 in the middle; every beam starts and ends on a column.
    const int32_t apoios[5][2] = {{0, 0}, {1, 3}, {4, 5}, {1, 4}, {3, 5}};
    for (int32_t k = 1; k <= 4; ++k) {
      EXPECT_EQ(e.Vigas[k].numerobarras, k == 1 ? 2 : 1) << "V" << k;
      EXPECT_EQ(e.Vigas[k].pilarinicio, apoios[k][0]) << "V" << k;
      EXPECT_EQ(e.Vigas[k].pilarfim, apoios[k][1]) << "V" << k;
    }

    // The slab, included by a click inside the ring of beams.
    f.Image76Click();
    ASSERT_TRUE(f.Panel14->isVisible()) << planta::ultima();
    f.Button57Click();
    a.clica(4, 3);
    ASSERT_EQ(e.NumeroDeLajes, 1) << planta::ultima();
    f.Button55Click();

    // Saved, and read back by a new window: the same floor (the plan files
    // keep coordinates to the micrometre), which saves the same files again.
    DialogScript::reset();
    ASSERT_TRUE(f.Image35Click()) << planta::ultima();
    const auto salvos = planta::arquivosDoPiso(o.pasta());
    Editor b;
    auto& r = b.f->estado;
    ASSERT_EQ(r.PisoAtivo, 1);
    if (r.NumeroDePilaresDxf == 0) { ASSERT_TRUE(b.f->Image36Click()) << planta::ultima(); }
    EXPECT_EQ(r.PontoBaseInformado, 1);
    EXPECT_EQ(r.desenhoescalonado, 1);
    EXPECT_EQ(r.NumeroDeLinhasDXF, e.NumeroDeLinhasDXF);
    EXPECT_EQ(r.NumeroDePontosDxf, e.NumeroDePontosDxf);
    constexpr double tol = 1e-5;
    ASSERT_EQ(r.NumeroDePilaresDxf, e.NumeroDePilaresDxf);
    for (int32_t k = 1; k <= e.NumeroDePilaresDxf; ++k) {
      const auto &A = e.DXFpilar[k], &B = r.DXFpilar[k];
      EXPECT_EQ(B.secao, A.secao) << "P" << k;
      EXPECT_EQ(B.bw, A.bw) << "P" << k;
      EXPECT_EQ(B.h, A.h) << "P" << k;
      for (int q = 1; q <= 4; ++q) {
        EXPECT_NEAR(B.xcalculo[q], A.xcalculo[q], tol) << "P" << k;
        EXPECT_NEAR(B.ycalculo[q], A.ycalculo[q], tol) << "P" << k;
      }
    }
    ASSERT_EQ(r.NumeroDeVigas, e.NumeroDeVigas);
    ASSERT_EQ(r.NumeroBarrasViga, e.NumeroBarrasViga);
    for (int32_t k = 1; k <= e.NumeroDeVigas; ++k) {
      const auto &A = e.Vigas[k], &B = r.Vigas[k];
      ASSERT_EQ(B.numerobarras, A.numerobarras) << "V" << k;
      EXPECT_EQ(B.pilarinicio, A.pilarinicio) << "V" << k;
      EXPECT_EQ(B.pilarfim, A.pilarfim) << "V" << k;
      EXPECT_EQ(B.referencia, A.referencia) << "V" << k;
      for (int32_t q = 1; q <= A.numerobarras; ++q) {
        ASSERT_EQ(B.barras[q], A.barras[q]) << "V" << k;
        const auto &a = e.BarrasDaViga[A.barras[q]], &c = r.BarrasDaViga[B.barras[q]];
        EXPECT_EQ(c.bwviga, a.bwviga) << "V" << k << " barra " << q;
        EXPECT_EQ(c.hviga, a.hviga) << "V" << k << " barra " << q;
        EXPECT_EQ(c.pilarinicio, a.pilarinicio) << "V" << k << " barra " << q;
        EXPECT_EQ(c.pilarfim, a.pilarfim) << "V" << k << " barra " << q;
        EXPECT_EQ(c.tipoinicio, a.tipoinicio) << "V" << k << " barra " << q;
        EXPECT_EQ(c.tipofim, a.tipofim) << "V" << k << " barra " << q;
        EXPECT_NEAR(c.xcentroinicio, a.xcentroinicio, tol) << "V" << k << " barra " << q;
        EXPECT_NEAR(c.ycentroinicio, a.ycentroinicio, tol) << "V" << k << " barra " << q;
        EXPECT_NEAR(c.xcentrofim, a.xcentrofim, tol) << "V" << k << " barra " << q;
        EXPECT_NEAR(c.ycentrofim, a.ycentrofim, tol) << "V" << k << " barra " << q;
        EXPECT_EQ(c.alturaparede, a.alturaparede) << "V" << k << " barra " << q;
      }
    }
    ASSERT_EQ(r.NumeroDeLajes, e.NumeroDeLajes);
    for (int32_t k = 1; k <= e.NumeroDeLajes; ++k) {
      const auto &A = e.LAJES[k], &B = r.LAJES[k];
      EXPECT_EQ(B.alturalaje, A.alturalaje) << "L" << k;
      EXPECT_EQ(B.tipolaje, A.tipolaje) << "L" << k;
      EXPECT_EQ(B.codigouso, A.codigouso) << "L" << k;
      ASSERT_EQ(B.numerovertices, A.numerovertices) << "L" << k;
      for (int32_t q = 1; q <= A.numerovertices; ++q) {
        EXPECT_EQ(B.idvertice[q], A.idvertice[q]) << "L" << k;
        EXPECT_NEAR(B.xvertice[q], A.xvertice[q], tol) << "L" << k;
        EXPECT_NEAR(B.yvertice[q], A.yvertice[q], tol) << "L" << k;
      }
    }
    DialogScript::reset();
    ASSERT_TRUE(b.f->Image35Click()) << planta::ultima();
    EXPECT_EQ(planta::arquivosDoPiso(o.pasta()), salvos);

    // The same floor copied onto the two floors below and, as its columns
    // only, onto the foundation, through the copy panel.
    b.f->Image97Click();
    ASSERT_FALSE(b.f->Panel26->isHidden()) << planta::ultima();
    b.f->arquitetura->setChecked(true);
    for (int piso = 2; piso <= kPisos; ++piso) {
      b.f->Button129Click();
      ASSERT_EQ(b.f->PisoDestino, piso);
      b.f->Button128Click();
    }
    b.f->Button134Click();
    EXPECT_EQ(r.PisoAtivo, 1);

    // The calculation model of every floor, from the top, with the slab
    // module; the floor saved after it (the bars' slab fields), then the
    // next floor.
    for (int piso = 1; piso <= kPisos; ++piso) {
      SCOPED_TRACE("modelo do piso " + std::to_string(piso));
      if (piso > 1) {
        DialogScript::reset();
        b.f->Button136Click();
        ASSERT_EQ(r.PisoAtivo, piso) << planta::ultima();
        EXPECT_TRUE(DialogScript::log().empty()) << planta::ultima();
        ASSERT_EQ(r.NumeroDePilaresDxf, teste::kPilares);
        ASSERT_EQ(r.NumeroDeVigas, piso == kPisos ? 0 : teste::kVigas);
        ASSERT_EQ(r.NumeroDeLajes, piso == kPisos ? 0 : 1);
      }
      DialogScript::reset();
      const bool fundacao = piso == kPisos;
      if (!fundacao) DialogScript::queueAnswer(5);  // "Sim": the slab file is started afresh
      emit b.f->Image89->clicked();
      QElapsedTimer t;
      t.start();
      while (b.f->gerador->aguardandoLajes() && t.elapsed() < 30000) {
        vz::platform::processPendingMessages();
        vz::platform::sleepMs(5);
      }
      ASSERT_FALSE(b.f->gerador->aguardandoLajes());
      EXPECT_EQ(b.f->Edit1->text().toStdString(),
                fundacao ? std::string(vz::plantor::kFundacaoPronta)
                         : "Modelo de cálculo do Piso " + std::to_string(piso) +
                               " pronto: reações das lajes distribuídas nas vigas")
          << planta::ultima();
      ASSERT_TRUE(b.f->Image35Click()) << planta::ultima();
      if (piso == 1) captura(*b.f, "plantor_piso.png");
    }
  }
  confereArquivosInteiros(o.pasta(), "modelo do editor");
  o.gravaInicios();
  DialogScript::reset();

  // The writer's model of each floor is the road's building: columns P1..P5
  // at nodes 1..5 with their sections, the beams through the same nodes with
  // their sections, the slab's load on the bars.
  for (int piso = 1; piso <= kPisos; ++piso) {
    SCOPED_TRACE("modelo do piso " + std::to_string(piso));
    const auto P = lerPontos(caminhoPontos(kObra, piso));
    ASSERT_TRUE(P) << P.erro();
    const auto plano = teste::pontosPlano();
    for (int32_t j = 1; j <= teste::kPilares; ++j) {
      const TPontoCalculo& n = (*P)[std::size_t(j)];
      EXPECT_EQ(n.x, plano[std::size_t(j)].x) << "P" << j;
      EXPECT_EQ(n.y, plano[std::size_t(j)].y) << "P" << j;
      EXPECT_EQ(n.NumeroPilar, j);
      EXPECT_EQ(n.TipoNo, 1) << "P" << j;
      EXPECT_FLOAT_EQ(n.LarguraApoio, 20.0f) << "P" << j;  // a 20 cm support
    }
    const auto C = pilares(caminhoPilares(kObra, piso));
    for (int32_t j = 1; j <= teste::kPilares; ++j) {
      EXPECT_EQ(C[std::size_t(j)].PilarAtivo, 1) << "P" << j;
      EXPECT_FLOAT_EQ(C[std::size_t(j)].bw, 20.0f) << "P" << j;
      EXPECT_FLOAT_EQ(C[std::size_t(j)].h, 20.0f) << "P" << j;
    }
    if (piso == kPisos) {
      EXPECT_EQ(vigas(piso).size(), 1u);  // the foundation: no beam
      continue;
    }
    const auto V = vigas(piso);
    const auto modelo = teste::vigasDoPiso();
    ASSERT_EQ(V.size(), modelo.size());
    const auto B = lerBarras(caminhoBarras(kObra, piso));
    ASSERT_TRUE(B) << B.erro();
    for (int32_t v = 1; v <= teste::kVigas; ++v) {
      const TVigaCalculo &R = V[std::size_t(v)], &M = modelo[std::size_t(v)];
      EXPECT_EQ(R.NumeroViga, v);
      ASSERT_EQ(R.NumeroDeBarras, M.NumeroDeBarras) << "V" << v;
      for (int k = 0; k <= R.NumeroDeBarras; ++k) EXPECT_EQ(R.No[k], M.No[k]) << "V" << v;
      for (int k = 0; k < R.NumeroDeBarras; ++k) {
        EXPECT_FLOAT_EQ(R.bwBarra[k], 14.0f) << "V" << v;
        EXPECT_FLOAT_EQ(R.hBarra[k], 50.0f) << "V" << v;
        const TBarraCalculo& br = (*B)[std::size_t(R.Barra[k])];
        EXPECT_EQ(br.IndiceViga, v);
        EXPECT_FLOAT_EQ(br.Comprimento, M.NumeroDeBarras == 2 ? 3.0f : v == 2 ? 6.0f : 4.0f) << "V" << v;
        EXPECT_EQ(br.Laje1, 1) << "V" << v;  // every beam borders the slab
      }
    }
    // Slab → bars: the stand-in slab module's load of the 12 cm slab,
    // (25 × 12 + 150) kgf/m² over its 6,00 × 4,00 m between the axes, on
    // the bars (each edge value loses less than 1 kgf/m to the packing).
    const double q = 25.0 * 12 + vz::plantor::teste::kCargaVariavelSubstituto;
    EXPECT_NEAR(cargaLajeNasBarras(piso), q * teste::kLx * teste::kLy, 20.0);
  }

  // Take-off on every floor: every beam ready for the beam program and each
  // column node listing the beams resting on it.
  for (int piso = 1; piso <= kPisos; ++piso) {
    const auto r = levantaCargas(kObra, piso);
    ASSERT_TRUE(r) << "piso " << piso << ": " << r.erro();
  }
  for (int piso = 1; piso < kPisos; ++piso) {
    SCOPED_TRACE("levantamento do piso " + std::to_string(piso));
    const std::map<int32_t, std::vector<int32_t>> vigasNoPilar = {{1, {1, 3}}, {2, {1}}, {3, {1, 4}}, {4, {2, 3}},
                                                                  {5, {2, 4}}};
    const auto nos = pilares(caminhoPilares(kObra, piso));
    for (int32_t j = 1; j <= teste::kPilares; ++j) {
      const TPilarCalculo& P = nos[std::size_t(j)];
      EXPECT_EQ(P.TipoNo, 1) << "P" << j;
      EXPECT_EQ(std::vector<int32_t>(P.Viga, P.Viga + P.QtdVigasNo), vigasNoPilar.at(j)) << "P" << j;
    }
    for (std::size_t k = teste::kPilares + 1; k < nos.size(); ++k) EXPECT_EQ(nos[k].QtdVigasNo, 0) << "nó " << k;
    // The wall the beam panel gave every beam (its defaults): (14 + 3) cm ×
    // 2,80 m × 1300 kgf/m³ = 618,8 kgf/m; the slab's edge load as written.
    const auto V = vigas(piso);
    const auto B = *lerBarras(caminhoBarras(kObra, piso));
    for (int32_t v = 1; v <= teste::kVigas; ++v) {
      const TVigaCalculo& R = V[std::size_t(v)];
      EXPECT_EQ(R.Status, 1) << "V" << v;
      for (int b = 0; b < R.NumeroDeBarras; ++b) {
        EXPECT_NEAR(R.CargaBarra[b], 618.8, 0.01) << "V" << v;
        EXPECT_FLOAT_EQ(R.CargaLaje1[b], float(B[std::size_t(R.Barra[b])].ReacaoLaje1)) << "V" << v;
      }
    }
  }
  confereArquivosInteiros(o.pasta(), "levantamento");

  // The beam program on every floor, then the column program, with the
  // checks of the road: reactions at the supports, loads adding up to the
  // foundation, every column designed.
  std::map<int, double> reacoesDoPiso;
  calculaVigasDosPisos(teste::kVigas, reacoesDoPiso);
  if (HasFatalFailure()) return;
  calculaPilares(o, *cab, reacoesDoPiso, teste::kPilares, "planta_");
}

}  // namespace
}  // namespace vz::percurso
