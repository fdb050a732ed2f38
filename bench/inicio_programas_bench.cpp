// Each program's start as its user waits for it: a new process, from the
// moment it is started until its window is first painted (the program writes
// one byte to a pipe then and ends), beside a bare Qt window built the same
// way. The programs run on a copy of the sample project. Run with
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true for
// interleaved rounds; "min" and "median" are reported. The programs run
// offscreen unless QT_QPA_PLATFORM says otherwise: with QT_QPA_PLATFORM=xcb
// and DISPLAY set (an X server, Xvfb will do, with a screen of 1366 x 768)
// they start as on an engineer's desktop, display connection included, and
// the bare window pays the same. With VZ_PROGRAMAS set
// to a folder, the programs are taken from there by their file names (the
// build of another commit, to compare before and after in one run).
//
// Beside each time, the counter "faltas" gives the page faults the process
// took before its first paint, and `PrimeiroToqueDePagina` times the first
// touch of fresh memory on this machine (each such touch is a fault): on a
// virtual machine it can cost tens of times what it costs on bare hardware,
// and it weighs on every start in proportion to those faults.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/primeirapintura.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The sample project copied into a throw-away base directory for the whole run.
const fs::path& baseExemplo() {
  static const fs::path dir = [] {
    std::string modelo = (fs::temp_directory_path() / "vzinicioXXXXXX").string();
    fs::path d = ::mkdtemp(modelo.data());
    fs::copy(fs::path(VZ_SOURCE_DIR) / "sample", d, fs::copy_options::recursive);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(baseExemplo(), ec);
    });
    return d;
  }();
  return dir;
}

struct Partida {
  double segundos = -1;  // from the start to the first paint; negative when it ended without painting
  long faltas = 0;       // page faults the process took, until it ended at its first paint
};

Partida ateAPrimeiraPintura(const std::string& programa, const std::vector<std::string>& argumentos) {
  int canal[2];
  if (::pipe(canal) != 0) return {};
  std::vector<std::string> ambiente;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("VODOZERO_DIR=", 0) != 0 && v.rfind(vz::platform::kVariavelAvisaPintura, 0) != 0) ambiente.push_back(v);
  }
  ambiente.push_back("VODOZERO_DIR=" + baseExemplo().string());
  ambiente.push_back(std::string(vz::platform::kVariavelAvisaPintura) + "=3");
  if (!std::getenv("QT_QPA_PLATFORM")) ambiente.push_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> env, argv;
  for (auto& v : ambiente) env.push_back(v.data());
  env.push_back(nullptr);
  std::vector<std::string> args{programa};
  args.insert(args.end(), argumentos.begin(), argumentos.end());
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  // The read end closed first: it may be descriptor 3 itself.
  posix_spawn_file_actions_addclose(&acoes, canal[0]);
  posix_spawn_file_actions_adddup2(&acoes, canal[1], 3);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int r = ::posix_spawn(&pid, programa.c_str(), &acoes, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&acoes);
  ::close(canal[1]);
  char c = 0;
  const bool pintou = r == 0 && ::read(canal[0], &c, 1) == 1;
  const auto t1 = std::chrono::steady_clock::now();
  ::close(canal[0]);
  Partida p;
  if (r == 0) {
    int estado = 0;
    rusage uso{};
    if (::wait4(pid, &estado, 0, &uso) == pid) p.faltas = uso.ru_minflt + uso.ru_majflt;
  }
  if (pintou) p.segundos = std::chrono::duration<double>(t1 - t0).count();
  return p;
}

void inicio(benchmark::State& state, const std::string& programa, std::vector<std::string> argumentos) {
  double faltas = 0;
  for (auto _ : state) {
    const Partida p = ateAPrimeiraPintura(programa, argumentos);
    if (p.segundos < 0) {
      state.SkipWithError("o programa terminou sem pintar a janela");
      break;
    }
    state.SetIterationTime(p.segundos);
    faltas += double(p.faltas);
  }
  state.counters["faltas"] = benchmark::Counter(faltas, benchmark::Counter::kAvgIterations);
}

// The first touch of fresh memory: 1 024 pages of 4 KiB mapped, each written
// once, and given back. An iteration's time is that of the 1 024 pages; the
// counter "us_por_pagina" gives it per page. The second touch of the same
// pages, already present (`ja_tocada:1`), is timed beside it.
void BM_PrimeiroToqueDePagina(benchmark::State& state) {
  constexpr std::size_t kPagina = 4096, kPaginas = 1024;
  const bool segundo = state.range(0) != 0;
  double total = 0;
  for (auto _ : state) {
    void* m = ::mmap(nullptr, kPagina * kPaginas, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) {
      state.SkipWithError("mmap");
      break;
    }
    auto* p = static_cast<volatile unsigned char*>(m);
    if (segundo)
      for (std::size_t i = 0; i < kPaginas; ++i) p[i * kPagina] = 1;
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < kPaginas; ++i) p[i * kPagina] = 2;
    const auto t1 = std::chrono::steady_clock::now();
    ::munmap(m, kPagina * kPaginas);
    const double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["us_por_pagina"] =
      benchmark::Counter(total * 1e6 / double(kPaginas), benchmark::Counter::kAvgIterations);
}

double minimo(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

void registra(const char* nome, std::string programa, std::vector<std::string> argumentos) {
  if (const char* outra = std::getenv("VZ_PROGRAMAS"); outra && *outra)
    programa = (fs::path(outra) / fs::path(programa).filename()).string();
  benchmark::RegisterBenchmark(nome, inicio, programa, std::move(argumentos))
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5)
      ->ComputeStatistics("min", minimo);
}

}  // namespace

int main(int argc, char** argv) {
  // Each program beside a bare window of its own window's size.
  registra("Portalis", VZ_PORTALIS, {});
  registra("JanelaQtNua/515x409", VZ_JANELA_NUA, {"515x409"});
  registra("Plantor", VZ_PLANTOR, {"99", "cad"});
  // The plan editor's window is 1024 x 768; offscreen (the default here) it
  // fits that to the width of Qt's offscreen screen (800 x 800): 800 x 768.
  // On a display (QT_QPA_PLATFORM=xcb, a screen of 1024 x 768 or more) it
  // keeps its size.
  const char* plataforma = std::getenv("QT_QPA_PLATFORM");
  const bool foraDaTela = !plataforma || std::string(plataforma).rfind("offscreen", 0) == 0;
  if (foraDaTela)
    registra("JanelaQtNua/800x768", VZ_JANELA_NUA, {"800x768"});
  else
    registra("JanelaQtNua/1024x768", VZ_JANELA_NUA, {"1024x768"});
  registra("Travex", VZ_TRAVEX, {});
  registra("JanelaQtNua/1360x728", VZ_JANELA_NUA, {"1360x728"});
  registra("Colunex", VZ_COLUNEX, {});
  registra("JanelaQtNua/1280x720", VZ_JANELA_NUA, {"1280x720"});
  benchmark::RegisterBenchmark("PrimeiroToqueDePagina", BM_PrimeiroToqueDePagina)
      ->ArgName("ja_tocada")
      ->Arg(0)
      ->Arg(1)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(20)
      ->ComputeStatistics("min", minimo);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
