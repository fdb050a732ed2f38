// The whole road of the sample project through the suite, with no person: the
// calculation model as the plan editor writes it, the slab reactions on the
// bars, the load take-off (stand-in), the beam program's floor run on every
// floor, the column program's take-down, design of every column, drawings and
// hand-off, a drawing exported to DXF and audited by an independent reader.
// At each hand-off the test checks what an engineer would: every beam
// calculated with its reactions at its supports, loads adding up from the
// slab to the foundation, every column with a section and steel, no file
// left half-written. Screenshots of each program's main window are saved in
// the build folder (percurso/capturas).
#include <gtest/gtest.h>

#include <QDir>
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
#include "percurso/tests/ModeloPercurso.h"
#include "plantor/shell/TForm2014a.h"
#include "platform/dialogs.h"
#include "platform/process.h"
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
// of every floor as the plan editor writes it and a recorder in place of
// starting programs.
struct Obra {
  vz::test::TempBase base;
  std::vector<ProcessRequest> iniciados;
  Obra() {
    fs::copy(fs::path(VZ_SOURCE_DIR) / "sample", base.dir(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    base.write("Resolvix", "");
    for (const auto& e : fs::directory_iterator(obraDir(kObra)))
      if (e.path().filename().string().find("PI#") != std::string::npos) fs::remove(e.path());
    EXPECT_EQ(teste::gravaModeloPercurso(kObra, kPisos), "");
    vz::platform::setProcessStarter([this](const ProcessRequest& r, std::string*) {
      iniciados.push_back(r);
      return true;
    });
    DialogScript::reset();
  }
  ~Obra() { vz::platform::setProcessStarter({}); }
  fs::path pasta() const { return obraDir(kObra); }
};

// No model file of the project is left half-written: no temporary file beside
// it, every record file made of whole records, every text file read whole.
void confereArquivosInteiros(const fs::path& pasta, const std::string& etapa) {
  SCOPED_TRACE(etapa);
  for (const auto& e : fs::directory_iterator(pasta)) {
    if (!e.is_regular_file()) continue;
    const std::string nome = e.path().filename().string();
    EXPECT_EQ(nome.find(".tmp"), std::string::npos) << nome;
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

  // 3. Beam program, floor by floor from the top: every beam calculated
  //    (status 2), its reactions at its supports, and the reactions add up to
  //    the loads on the beams plus their own weight.
  std::map<int, double> reacoesDoPiso;  // kgf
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
      EXPECT_EQ(r.calculadas, teste::kVigas);
      EXPECT_TRUE(log.msgs.empty()) << mensagens(log);
      st.ArquivoViga.flush();
      st.ArquivoPilar.flush();

      const auto V = vigas(piso);
      const auto nos = pilares(caminhoPilares(kObra, piso));
      double cargas = 0;
      for (int32_t v = 1; v <= teste::kVigas; ++v) {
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
  confereArquivosInteiros(o.pasta(), "vigas");

  // 4. Column program, as the user drives it: take-down, every column
  //    designed on every level, drawings, a drawing exported to DXF, "Ok".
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
    EXPECT_EQ(DialogScript::log().size(), std::size_t(5 * 5)) << dialogos();
    for (const auto& d : DialogScript::log())
      EXPECT_NE(d.text.find("alterou de 0.000000 para"), std::string::npos) << d.text;
    DialogScript::reset();
    w.CalculaTudoClick();
    EXPECT_TRUE(DialogScript::log().empty()) << dialogos();
    confereArquivosInteiros(o.pasta(), "pilares");

    const int32_t niveis = w.s.eng.Numero_de_Pisos;  // 1 + 3 + 1 + 1
    ASSERT_EQ(niveis, 6);
    double descida = 0, naBase = 0;
    for (int32_t n = 0; n + 1 < niveis; ++n) {
      const auto nivel = pilares(caminhoPilaresNivel(kObra, n));
      ASSERT_GE(nivel.size(), std::size_t(teste::kPilares) + 1);
      for (int32_t j = 1; j <= teste::kPilares; ++j) {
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
    for (int piso = 1; piso < kPisos; ++piso) esperado += reacoesDoPiso[piso] * cab->QtdRepete[std::size_t(piso)];
    EXPECT_NEAR(descida, esperado, 1.0);
    EXPECT_NEAR(naBase, esperado, teste::kPilares * 1.0 + 1.0);

    // Drawings of every column, then one exported to DXF from the viewer.
    w.MontaDesenhosClick();
    const auto indice = readWholeFile(colunex::caminhoIndiceDesenhos(kObra));
    ASSERT_TRUE(indice) << dialogos();
    EXPECT_FALSE(indice->empty());
    w.ExplorerButton1Click();  // level 1, column 1
    w.Button31Click();
    ASSERT_NE(w.visor, nullptr);
    captura(*w.visor, "colunex_visor.png");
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
    captura(w, "colunex.png");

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
      for (int32_t j = 1; j <= teste::kPilares; ++j) {
        EXPECT_GT(tipo[std::size_t(j)].bw, 0.0f) << "piso " << piso << " P" << j;
        EXPECT_GT(tipo[std::size_t(j)].h, 0.0f) << "piso " << piso << " P" << j;
        EXPECT_GE(tipo[std::size_t(j)].TipoSecao, 1) << "piso " << piso << " P" << j;
      }
    }
  }
  confereArquivosInteiros(o.pasta(), "entrega");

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
      if (v != ruim) EXPECT_EQ(depois[std::size_t(v)].Status, 2) << "V" << v;
    for (const auto& [caminho, conteudo] : antes) {
      const std::string nome = caminho.filename().string();
      if (nome.find(".1") != std::string::npos || nome.find("1.") != std::string::npos) continue;  // floor 1's own
      EXPECT_EQ(readWholeFile(caminho).value_or(""), conteudo) << nome;
    }
    confereArquivosInteiros(o.pasta(), c.nome);
  }
}

}  // namespace
}  // namespace vz::percurso
