// DXF import of a floor plan that fills about 90 % of the drawing's tables
// (not all of them), laid out as release 12 writes it: 14000 lines (93 % of
// 15000), 900 circles (90 % of 1000), 1400 arcs (93 % of 1500), 550 polylines
// (92 % of the 599 an import keeps) of 4 to 16 vertices, 450 texts (90 % of
// 500) on a score of layers, no scale layer, coordinates in metres (1.7 MB).
// The snap points the import derives from them fill about half of their
// table (49 %). The counters ending in "%" give the fill of each table.
// One benchmark times the whole import command from the file (reading,
// tables, snap points, fit) into one state again and again, one the first
// import into a state just made, as the plan editor's first import after it
// starts, the last the parse alone. "faltas" counts the pages the kernel had
// to map for an import.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <malloc.h>
#include <sys/resource.h>

#include "plantor/architecture/DxfImport.h"
#include "plantor/architecture/DxfReader.h"
#include "shared/textio.h"

using namespace vz::plantor;

namespace {

class Gerador {
 public:
  std::string texto() {
    std::mt19937 rnd(12345);
    std::uniform_real_distribution<double> x(0, 40), y(0, 25), r(0.05, 4), a(0, 360);  // metres
    const char* layers[] = {"ARQ-PAREDES", "ARQ-PORTAS",  "ARQ-JANELAS", "ARQ-PILARES", "ARQ-MOBILIA",
                            "ARQ-TEXTOS",  "ARQ-COTAS",   "ARQ-LOUCAS",  "ARQ-PISOS",   "ARQ-HACHURA",
                            "ARQ-FORRO",   "ARQ-ESCADA",  "ARQ-ELETRICA", "ARQ-HIDRAULICA", "ARQ-PAISAGISMO",
                            "0",           "DEFPOINTS",   "ARQ-EIXOS",   "ARQ-CORTES",  "ARQ-VISTA"};
    auto layer = [&](int i) { return layers[i % 20]; };
    par(0, "SECTION"); par(2, "HEADER"); par(9, "$ACADVER"); par(1, "AC1009"); par(0, "ENDSEC");
    par(0, "SECTION"); par(2, "ENTITIES");
    for (int i = 0; i < 14000; ++i) {
      cabecalho("LINE", layer(i));
      num(10, x(rnd)); num(20, y(rnd)); par(30, "0.0"); num(11, x(rnd)); num(21, y(rnd)); par(31, "0.0");
    }
    for (int i = 0; i < 900; ++i) {
      cabecalho("CIRCLE", layer(i));
      num(10, x(rnd)); num(20, y(rnd)); par(30, "0.0"); num(40, r(rnd));
    }
    for (int i = 0; i < 1400; ++i) {
      cabecalho("ARC", layer(i));
      num(10, x(rnd)); num(20, y(rnd)); par(30, "0.0"); num(40, r(rnd)); num(50, a(rnd)); num(51, a(rnd));
    }
    for (int i = 0; i < 550; ++i) {
      const int n = 4 + i % 13;  // 4 to 16 vertices, about 10 on average
      cabecalho("POLYLINE", layer(i));
      par(66, "     1"); par(10, "0.0"); par(20, "0.0"); par(30, "0.0"); par(70, "     1");
      for (int k = 0; k < n; ++k) {
        cabecalho("VERTEX", layer(i));
        num(10, x(rnd)); num(20, y(rnd)); par(30, "0.0");
      }
      cabecalho("SEQEND", layer(i));
    }
    for (int i = 0; i < 450; ++i) {
      cabecalho("TEXT", "ARQ-TEXTOS");
      num(10, x(rnd)); num(20, y(rnd)); par(30, "0.0"); num(40, 0.25); par(1, "Dormit\xF3rio " + std::to_string(i));
    }
    par(0, "ENDSEC"); par(0, "EOF");
    return std::move(s_);
  }

 private:
  void par(int c, const std::string& v) {
    s_ += vz::cformat("%3d\n", c);
    s_ += v;
    s_ += "\n";
  }
  void num(int c, double v) { par(c, vz::cformat("%.3f", v)); }
  void cabecalho(const char* tipo, const char* layer) {
    par(0, tipo);
    par(8, layer);
  }
  std::string s_;
};

// Minor page faults of the process so far.
long faltasDePagina() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_minflt;
}

const std::string& planta() {
  static const std::string s = Gerador().texto();
  return s;
}

void BM_ImportaDxfDoArquivo(benchmark::State& state) {
  const std::filesystem::path arquivo = std::filesystem::temp_directory_path() / "vz_bench_planta.dxf";
  vz::writeFileAtomic(arquivo, planta());
  auto st = std::make_unique<PlantorState>();
  st->vista.InitUniverso(1600, 900);
  st->multiplicador = 1.7778;
  const long antes = faltasDePagina();
  for (auto _ : state) {
    auto r = ComandoImportaDxf(*st, {}, [&arquivo] { return std::optional(arquivo); });
    if (r.resultado != ResultadoImportacao::Importado) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(st->NumeroDePontosDxf);
  }
  state.counters["faltas"] = benchmark::Counter(double(faltasDePagina() - antes), benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(planta().size()));
  state.counters["MB"] = double(planta().size()) / 1e6;
  state.counters["linhas"] = st->NumeroDeLinhasDXF;
  state.counters["pontos"] = st->NumeroDePontosDxf;
  auto fracao = [&](const char* nome, int32_t n, int32_t capacidade) {
    state.counters[nome] = 100.0 * double(n) / double(capacidade);
  };
  fracao("linhas%", st->NumeroDeLinhasDXF, kLimiteImportLinhas);
  fracao("circulos%", st->NumeroDeCirculosDXF, kLimiteCirculos);
  fracao("arcos%", st->NumeroDeArcosDXF, kLimiteArcos);
  fracao("polilinhas%", st->NumeroDePolilinesDXF, kMaxPolilinesImport);
  fracao("vertices%", st->TotalLadosPolyline, kMaxLadosPoliline);
  fracao("textos%", st->NumeroDeTextosDXF, kLimiteImportTextos);
  fracao("pontos%", st->NumeroDePontosDxf, kLimitePontos);
  std::filesystem::remove(arquivo);
}
BENCHMARK(BM_ImportaDxfDoArquivo)->Unit(benchmark::kMillisecond);

// The first import into a state just made, as the plan editor's first
// import after it starts: each iteration builds a new state and a new import
// area (not timed) and imports the same file into them. With argument 1 the
// area is prepared first, as the window does on a thread of its own once it
// shows; with 0 the import takes new memory, as without that preparation.
void BM_PrimeiraImportacao(benchmark::State& state) {
  const bool preparada = state.range(0) != 0;
  const std::filesystem::path arquivo = std::filesystem::temp_directory_path() / "vz_bench_planta_1.dxf";
  vz::writeFileAtomic(arquivo, planta());
  long faltas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Memory the allocator kept from the last iteration goes back to the
    // kernel, so that this import, as a new process's, finds none mapped.
    malloc_trim(0);
    auto st = std::make_unique<PlantorState>();
    st->vista.InitUniverso(1600, 900);
    st->multiplicador = 1.7778;
    auto area = std::make_unique<AreaImportacao>();
    if (preparada) area->prepara();
    const long antes = faltasDePagina();
    state.ResumeTiming();
    auto r = ComandoImportaDxf(*st, {}, [&arquivo] { return std::optional(arquivo); }, {}, area.get());
    state.PauseTiming();
    faltas += faltasDePagina() - antes;
    if (r.resultado != ResultadoImportacao::Importado) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(st->NumeroDePontosDxf);
    area.reset();
    st.reset();
    state.ResumeTiming();
  }
  state.counters["faltas"] = benchmark::Counter(double(faltas), benchmark::Counter::kAvgIterations);
  std::filesystem::remove(arquivo);
}
BENCHMARK(BM_PrimeiraImportacao)->ArgName("preparada")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LeituraDxf(benchmark::State& state) {
  const std::string& d = planta();
  for (auto _ : state) {
    DxfReader r(d, kMaxVerticesPoliline);
    EntidadeDxf e;
    int64_t n = 0;
    while (r.proxima(e)) ++n;
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.size()));
}
BENCHMARK(BM_LeituraDxf)->Unit(benchmark::kMillisecond);

}  // namespace
