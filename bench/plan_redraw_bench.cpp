// A full redraw of a floor whose tables are at their capacities, into an
// offscreen 1920 x 1080 bitmap, as the window does after every change: once
// warm (texts and glyphs already met, again and again), and the first redraw
// in a process just started (cold: nothing laid out, painted or kept), each
// in a new process. A plain fill of the same bitmap is timed beside them, so
// that figures from a busy machine can be read as ratios.
//
// The window draws by bands of rows, each in its own thread, once the
// threads have laid out the plan's texts (its first redraw in one piece, the
// threads preparing the texts after it); the plain benchmarks time what the
// window does (`faixasDeRedesenho()` bands), the `.../faixas:N` ones always
// N bands (1: one thread), ready or not. Wall time is the figure; CPU
// time is the whole process's, all threads, so that a busy machine's share
// shows.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "plantor/shell/PlanRenderer.h"
#include "plantor/tests/PlantaCheia.h"
#include "platform/qtcanvas.h"

using namespace vz::plantor;

namespace {

// The window's copy of the finished plan: whole in one piece, by rows in each band.
void ligaCopia(GanchosDesenho& g, QImage& image1, QImage& copiaImage1) {
  g.copiaImagem = [&] { std::memcpy(copiaImage1.bits(), image1.constBits(), size_t(image1.sizeInBytes())); };
  g.copiaPorFaixas = [&]() -> std::function<void(int, int)> {
    uchar* destino = copiaImage1.bits();
    const QImage* origem = &image1;
    const qsizetype linha = image1.bytesPerLine();
    return [destino, origem, linha](int y0, int y1) {
      if (y1 > y0)
        std::memcpy(destino + y0 * linha, origem->constBits() + y0 * linha, size_t(y1 - y0) * size_t(linha));
    };
  };
}

void redesenhos(benchmark::State& state, int faixas, bool comoJanela) {
  auto st = plantaCheia();
  QImage image1(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  QImage copiaImage1(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  GanchosDesenho g;
  // Into the copy's own buffer, as the window keeps it: each band its rows.
  ligaCopia(g, image1, copiaImage1);
  auto redesenho = [&] {
    vz::QtCanvas tela(image1);  // one canvas a redraw, as the window makes it
    tela.setFaixas(faixas);
    tela.setFaixasSoProntas(comoJanela);
    Image3Click(*st, tela, g);
  };
  if (comoJanela) {  // the threads ready, as after the window's first redraw
    redesenho();
    vz::esperaFaixasProntas(faixas);
  }
  for (auto _ : state) {
    redesenho();
    benchmark::DoNotOptimize(copiaImage1.constBits());
  }
  state.counters["faixas"] = faixas;
}
void BM_RedesenhoPlantaCheia(benchmark::State& state) { redesenhos(state, vz::faixasDeRedesenho(), true); }
BENCHMARK(BM_RedesenhoPlantaCheia)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
void BM_RedesenhoPlantaCheiaFaixas(benchmark::State& state) { redesenhos(state, int(state.range(0)), false); }
BENCHMARK(BM_RedesenhoPlantaCheiaFaixas)
    ->ArgName("faixas")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(6)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The first redraw of the floor in a process just started: no text laid out,
// no glyph painted, no font opened for the plan. Each iteration starts this
// program again with kPrimeiro, which builds the floor, lets the font system
// start as the window's own first paint would, and times one redraw; or,
// for the second redraw, times the redraw after that first one, once the
// threads are done preparing its texts (as when the user acts on the plan).
// Run by hand, the mode's digit picks the redraw timed ("j3": the third,
// the threads having met the floor whole once); with VZ_FALTAS set, the
// page faults the timed redraw took, the wait for the threads' preparation
// before it (seconds) and its start and end on the monotonic
// clock (to pick its samples out of a `perf record -k CLOCK_MONOTONIC`) are
// written to the error output.
constexpr const char* kPrimeiro = "--vz-primeiro-redesenho";
const char* programa = nullptr;

int primeiroRedesenho(int faixas, bool comoJanela, int antes) {
  auto st = plantaCheia();
  QImage image1(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  QImage copiaImage1(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  // Both bitmaps as the window makes them when it opens a floor: filled white, each its own.
  image1.fill(0xFFFFFFFFu);
  copiaImage1.fill(0xFFFFFFFFu);
  {
    // What the window has painted before the plan: a line of text in the application's font.
    QImage janela(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&janela);
    p.drawText(QPointF(4, 20), QStringLiteral("Pavimento"));
  }
  GanchosDesenho g;
  ligaCopia(g, image1, copiaImage1);
  auto redesenho = [&] {
    vz::QtCanvas tela(image1);
    tela.setFaixas(faixas);  // the threads started by this first redraw, as in the window
    tela.setFaixasSoProntas(comoJanela);
    Image3Click(*st, tela, g);
  };
  double preparo = 0;  // the last wait for the threads' preparation, seconds
  for (int i = 0; i < antes; ++i) {
    redesenho();
    const auto e0 = std::chrono::steady_clock::now();
    vz::esperaFaixasProntas(faixas);
    preparo = std::chrono::duration<double>(std::chrono::steady_clock::now() - e0).count();
  }
  rusage r0{}, r1{};
  getrusage(RUSAGE_SELF, &r0);
  const auto t0 = std::chrono::steady_clock::now();
  redesenho();
  const auto t1 = std::chrono::steady_clock::now();
  getrusage(RUSAGE_SELF, &r1);
  std::printf("%.9f\n", std::chrono::duration<double>(t1 - t0).count());
  if (std::getenv("VZ_FALTAS"))
    std::fprintf(stderr, "faltas %ld preparo %.6f %.6f %.6f\n", r1.ru_minflt - r0.ru_minflt, preparo,
                 std::chrono::duration<double>(t0.time_since_epoch()).count(),
                 std::chrono::duration<double>(t1.time_since_epoch()).count());
  return 0;
}

void primeiros(benchmark::State& state, int faixas, bool comoJanela, bool segundo = false) {
  const std::string n = std::to_string(faixas);
  std::string modo = comoJanela ? "j" : "f";
  if (segundo) modo += '2';
  for (auto _ : state) {
    int canal[2];
    if (::pipe(canal) != 0) return state.SkipWithError("pipe");
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, canal[1], 1);
    posix_spawn_file_actions_addclose(&acoes, canal[0]);
    char* args[] = {const_cast<char*>(programa), const_cast<char*>(kPrimeiro), const_cast<char*>(n.c_str()),
                   const_cast<char*>(modo.c_str()), nullptr};
    pid_t pid = 0;
    const int erro = posix_spawn(&pid, "/proc/self/exe", &acoes, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&acoes);
    ::close(canal[1]);
    std::string saida;
    char buf[256];
    for (ssize_t n; (n = ::read(canal[0], buf, sizeof buf)) > 0;) saida.append(buf, size_t(n));
    ::close(canal[0]);
    int status = 0;
    if (erro == 0) ::waitpid(pid, &status, 0);
    const double s = std::atof(saida.c_str());
    if (erro != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(s > 0))
      return state.SkipWithError("the child run failed");
    state.SetIterationTime(s);
  }
  state.counters["faixas"] = faixas;
}
void BM_PrimeiroRedesenhoPlantaCheia(benchmark::State& state) { primeiros(state, vz::faixasDeRedesenho(), true); }
BENCHMARK(BM_PrimeiroRedesenhoPlantaCheia)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
void BM_SegundoRedesenhoPlantaCheia(benchmark::State& state) {
  primeiros(state, vz::faixasDeRedesenho(), true, true);
}
BENCHMARK(BM_SegundoRedesenhoPlantaCheia)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
void BM_PrimeiroRedesenhoPlantaCheiaFaixas(benchmark::State& state) { primeiros(state, int(state.range(0)), false); }
BENCHMARK(BM_PrimeiroRedesenhoPlantaCheiaFaixas)
    ->ArgName("faixas")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

// A plain fill of the same bitmap: the floor of what a redraw can cost on this machine.
void BM_PreenchimentoSimples(benchmark::State& state) {
  QImage image1(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image1.fill(0xFFFFFFFFu);
    benchmark::DoNotOptimize(image1.constBits());
  }
}
BENCHMARK(BM_PreenchimentoSimples)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  programa = argv[0];
  QGuiApplication app(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], kPrimeiro) == 0)
    return primeiroRedesenho(std::atoi(argv[2]), argv[3][0] == 'j',
                             argv[3][0] != 0 && argv[3][1] >= '2' && argv[3][1] <= '9' ? argv[3][1] - '1' : 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
