// Column program viewers: the largest drawing file read and put through the
// output passes, the floor plan data of a floor at capacity loaded and mapped
// to pixels, both also painted on the viewer's 452 x 350 bitmap as the window
// does, and the DXF export of a sheet on the sample's template.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include <string>

#include "colunex/viewer/dxf.h"
#include "colunex/viewer/leitor.h"
#include "colunex/viewer/motor.h"
#include "colunex/viewer/pisodes.h"
#include "colunex/viewer/vistas.h"
#include "platform/qtcanvas.h"
#include "shared/model/arquivos.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

using namespace vz;
using namespace vz::colunex;

namespace {

namespace fs = std::filesystem;

const fs::path kSample = fs::path(VZ_SOURCE_DIR) / "sample";

// An element drawing that fills every table of the drawing model: plain lines,
// bar objects (each a line, two ticks, a measure line and a callout), texts
// and circles.
std::string desenhoMaior() {
  TextWriter w;
  w.printf("900\n1\n");
  for (int i = 0; i < 9000; ++i) w.printf("0\n%d\n%d\n%d\n%d\n%d\n", i % 950, i % 800, (i + 37) % 950, (i + 11) % 800, 1 + i % 4);
  for (int i = 0; i < 1000; ++i)
    w.printf("2\n%d\n100\n%d\n700\n0\n0\n0\n0\n%d\n720\n4\n3\n0\n600\n15\n99\n", 50 + i % 900, 50 + i % 900, 50 + i % 900);
  for (int i = 0; i < 8999; ++i) w.printf("1\n%d\n%d\n0\n1\nP%d 20x40\n", i % 950, i % 800, i);
  for (int i = 0; i < 999; ++i) w.printf("5\n%d\n%d\n%d\n%d\n2\n", i % 900, i % 700, i % 900 + 10, i % 700 + 10);
  w.printf("901\n80\n0\n50\n0\n250\n0.1\n2.0\n");
  for (int i = 0; i < 20; ++i) w.printf("1\n");
  w.printf("-1\n");
  return w.str();
}

void BM_AbreEMostraDesenhoMaior(benchmark::State& state) {
  test::TempBase base;
  const fs::path arq = base.write("obras/OB/OB0P.1", desenhoMaior());
  ConfigDxf cfg;
  LeConfigDxf(kSample / "tabelas" / "configdxf.par", cfg);
  EstadoLeitor st;
  ModeloDesenho m;
  for (auto _ : state) {
    m.limpa();
    auto r = LeDesenhoElemento(arq, {}, st, m);
    // The screen passes: every entity gets its pen and font and is mapped.
    UniversoPixel u;
    u.InitUniverso(452, 350);
    u.SetUniverso(0, 0, m.Limitexdes1, m.Limiteydes1);
    EscritorDxf w(cfg, VersaoDxf::V2013, false);
    int64_t soma = 0;
    for (const auto& l : m.Retas.itens) {
      w.DesenhaLinha(l.x1, l.y1, l.x2, l.y2, l.pena);
      soma += u.Xuniv(l.x1) + u.Yuniv(l.y1) + u.Xuniv(l.x2) + u.Yuniv(l.y2) + w.CorDoTraco;
    }
    for (const auto& t : m.Textos.itens) {
      w.EscreveTesto(t.p.x, t.p.y, t.p.tipo, t.fonte, t.p.orientacao, 1, t.texto);
      soma += u.Xuniv(t.p.x) + w.CorDoFonte;
    }
    for (const auto& c : m.Circulos.itens) w.DesenhaCirculo(c.x1, c.y1, c.x2 - c.x1, c.pena);
    benchmark::DoNotOptimize(soma);
    benchmark::DoNotOptimize(r);
  }
  state.counters["linhas"] = m.Retas.size();
  state.counters["textos"] = m.Textos.size();
  state.counters["circulos"] = m.Circulos.size();
}
BENCHMARK(BM_AbreEMostraDesenhoMaior)->Unit(benchmark::kMillisecond);

// A floor at the viewer's capacities: 1499 nodes with their records, 999 bars,
// 299 openings, 15000 architecture lines.
void escrevePisoCheio(const test::TempBase& base) {
  fs::create_directories(base.dir() / "obras/OB");
  TextWriter pt;
  pt.printf("%d\n", kMaxPontosDes);
  for (int i = 1; i <= kMaxPontosDes; ++i)
    pt.printf("%d\n%d\n%d\n%d\n0\n1\n0.000000\n0.000000\n", 500 + (i % 40) * 450, 500 + (i / 40) * 450, i, 0);
  pt.commit(base.dir() / "obras/OB/OBPT.1");
  TextWriter br;
  br.printf("%d\n", kMaxBarrasDes);
  for (int i = 1; i <= kMaxBarrasDes; ++i) {
    br.printf("%d\n%d\n0\n1\n0\n", i, i + 1);
    for (int k = 0; k < 4; ++k) br.printf("%lf\n", 12.0);
    for (int k = 0; k < 11; ++k) br.printf("%d\n", k == 0 ? i / 10 : 0);
    br.printf("%f\n", 4.5);
    for (int k = 0; k < 9; ++k) br.printf("%lf\n", 0.0);
  }
  br.commit(base.dir() / "obras/OB/OBBR.1");
  TextWriter pj;
  pj.printf("%d\n", kMaxPortaJanelasDes);
  for (int i = 0; i < kMaxPortaJanelasDes; ++i) pj.printf("0\n%d\n0\n0\n%d\n100\n%d\n100\n", i % 2, i * 50, i * 50 + 40);
  pj.commit(base.dir() / "obras/OB/OBPJ.1");
  TextWriter hig;
  for (int i = 0; i < kMaxLinhasArquitetura; ++i) hig.printf("%d,5 %d %d %d,25\n", i % 18000, i % 17000, (i + 300) % 18000, i % 17000);
  hig.printf("-1 0 0 0\n");
  hig.commit(base.dir() / "obras/OB/OBhig.1");
  // The level's records: every node a 20 x 40 column with its outline.
  std::vector<TPilarCalculo> r(std::size_t(kMaxPontosDes) + 1);
  for (int i = 1; i <= kMaxPontosDes; ++i) {
    r[std::size_t(i)].NumeroPilar = i;
    for (int k = 0; k < 12; ++k) r[std::size_t(i)].Vertice[k] = {k % 2 ? 100 : -100, k % 3 ? 200 : -200};
  }
  gravarPilares(caminhoPilaresNivel("OB", 0), r, kMaxPontosDes);
}

void BM_PlantaNaCapacidade(benchmark::State& state) {
  test::TempBase base;
  escrevePisoCheio(base);
  ExibicaoPlanta x;
  PisoViewer p;
  for (auto _ : state) {
    auto r = LeDadosDoPisoAtivo({"OB", 1, 0, 1.0}, p, x);
    if (!r.mensagem.empty()) state.SkipWithError(r.mensagem.c_str());
    UniversoPixel u;
    u.InitUniverso(452, 350);
    u.SetUniverso(0, 0, 19000, 19000);
    int64_t soma = 0;
    for (const auto& n : p.Pontosdes) soma += u.Xuniv(n.x) + u.Yuniv(n.y) + p.pilarDoNo(n.NumeroPilar).DeltaX;
    for (std::size_t i = 0; i < p.Barrasdes.size(); ++i)
      soma += int64_t(RotuloBarra(p.Barrasdes[i], int32_t(i + 1), {true, true, true}).size());
    for (const auto& l : p.DXF) soma += u.Xuniv(l.x1) + u.Yuniv(l.y1) + u.Xuniv(l.x2) + u.Yuniv(l.y2);
    benchmark::DoNotOptimize(soma);
    benchmark::DoNotOptimize(r);
  }
  state.counters["pontos"] = double(p.Pontosdes.size());
  state.counters["arquitetura"] = double(p.DXF.size());
}
BENCHMARK(BM_PlantaNaCapacidade)->Unit(benchmark::kMillisecond);

// An assembled sheet of columns (2000 lines, 600 texts, 150 circles) on the
// sample's A3 template with its keys, written as a DXF 2013 file.
void BM_ExportaDxfPrancha(benchmark::State& state) {
  test::TempBase base;
  TextWriter s;
  s.printf("2000\n");
  for (int i = 0; i < 2000; ++i) s.printf("%d %d %d %d %d\n", i % 4000, (i + 50) % 4000, i % 2800, (i + 70) % 2800, 1 + i % 3);
  s.printf("600\n");
  for (int i = 0; i < 600; ++i) s.printf("%d %d 0 1 %d\nP%d!20x40!4*12,5\n", i % 4000, i % 2800, 2 + i % 5, i);
  s.printf("150\n");
  for (int i = 0; i < 150; ++i) s.printf("%d %d %d %d 8\n", i * 20, 100, i * 20 + 8, 108);
  s.printf("0 0\n");
  ConfigDxf cfg;
  LeConfigDxf(kSample / "tabelas" / "configdxf.par", cfg);
  TabelasDxf t;
  t.cabecalho = kSample / "tabelas" / "initdxf2013.par";
  t.rodape = kSample / "tabelas" / "fimdxf2013.par";
  t.modelo = kSample / "modelos" / "A3.dxf";
  t.tbmodelo = kSample / "obras" / "CUR01" / "tbmodelo.txt";
  const fs::path saida = base.dir() / "obras/OB/dxfs/OBP1_0.dxf";
  ModeloDesenho m;
  LeDesenhoPranchaTexto(s.str(), true, {"obra", "dono", "rua"}, m);
  for (auto _ : state) {
    m.EditRetas.clear();
    m.EditTextos.clear();
    auto r = GravaDxf(m, cfg, VersaoDxf::V2013, t, saida);
    if (!r.ok) state.SkipWithError(r.mensagem.c_str());
  }
}
BENCHMARK(BM_ExportaDxfPrancha)->Unit(benchmark::kMillisecond);

// "Mostra Desenho" of the largest drawing to the screen: read, then every
// line, text and circle painted on the drawing image.
void BM_MostraDesenhoMaiorNaTela(benchmark::State& state) {
  test::TempBase base;
  const fs::path arq = base.write("obras/OB/OB0P.1", desenhoMaior());
  ConfigDxf cfg;
  LeConfigDxf(kSample / "tabelas" / "configdxf.par", cfg);
  EstadoLeitor st;
  ModeloDesenho m;
  QImage img(452, 350, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    UniversoPixel u;
    u.InitUniverso(452, 350);
    u.multiplicador = 452.0 / 350;
    auto r = CarregaDesenho("OB", "OB0P.1", true, {}, st, m, u, cfg);
    if (!r.lido) state.SkipWithError("desenho não lido");
    vz::QtCanvas c(img);
    DesenhaModeloNaTela(c, u, m, cfg, 15);
  }
  benchmark::DoNotOptimize(img.constBits());
  state.counters["linhas"] = m.Retas.size();
  state.counters["textos"] = m.Textos.size();
}
BENCHMARK(BM_MostraDesenhoMaiorNaTela)->Unit(benchmark::kMillisecond);

// The same with texts never painted before (each run tags them anew), as the
// first showing of a drawing finds them.
void BM_MostraDesenhoMaiorNaTelaTextosNovos(benchmark::State& state) {
  test::TempBase base;
  const fs::path arq = base.write("obras/OB/OB0P.1", desenhoMaior());
  ConfigDxf cfg;
  LeConfigDxf(kSample / "tabelas" / "configdxf.par", cfg);
  EstadoLeitor st;
  ModeloDesenho m;
  QImage img(452, 350, QImage::Format_ARGB32_Premultiplied);
  int rodada = 0;
  for (auto _ : state) {
    UniversoPixel u;
    u.InitUniverso(452, 350);
    u.multiplicador = 452.0 / 350;
    auto r = CarregaDesenho("OB", "OB0P.1", true, {}, st, m, u, cfg);
    if (!r.lido) state.SkipWithError("desenho não lido");
    state.PauseTiming();
    const std::string marca = std::string("#").append(std::to_string(++rodada));
    for (auto& t : m.Textos.itens) t.texto += marca;
    state.ResumeTiming();
    vz::QtCanvas c(img);
    DesenhaModeloNaTela(c, u, m, cfg, 15);
  }
  benchmark::DoNotOptimize(img.constBits());
}
BENCHMARK(BM_MostraDesenhoMaiorNaTelaTextosNovos)->Unit(benchmark::kMillisecond);

// The floor plan of a floor at capacity with every layer and label on: the
// floor loaded, then painted on the plan image.
void BM_PlantaNaCapacidadeNaTela(benchmark::State& state) {
  test::TempBase base;
  escrevePisoCheio(base);
  ExibicaoPlanta x;
  x.corfundodes = 15;
  x.mostralinauxdes = x.mostranomepontodes = x.mostranomelajedes = x.mostranomebordodes = x.mostranomevigades =
      x.mostranomebarrades = x.mostranomepjdes = x.mostradxfdes = x.mostrapilardes = 1;
  for (int i = 1; i <= kMaxEixos; ++i) x.xl[std::size_t(i)] = x.yl[std::size_t(i)] = i * 300;
  PisoViewer p;
  QImage img(452, 350, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    auto r = LeDadosDoPisoAtivo({"OB", 1, 0, 1.0}, p, x);
    if (!r.mensagem.empty()) state.SkipWithError(r.mensagem.c_str());
    UniversoPixel u;
    u.InitUniverso(452, 350);
    u.SetUniverso(0, 0, 19000, 19000);
    vz::QtCanvas c(img);
    DesenhaPlanta(c, u, {&p, &x, 7, false});
  }
  benchmark::DoNotOptimize(img.constBits());
}
BENCHMARK(BM_PlantaNaCapacidadeNaTela)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Texts need a font system: the offscreen platform serves.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
