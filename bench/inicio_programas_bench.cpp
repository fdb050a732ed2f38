// Each program's start as its user waits for it: a new process, from the
// moment it is started until its window is first painted (the program writes
// one byte to a pipe then and ends), beside a bare Qt window built the same
// way. The programs run on a copy of the sample project. Run with
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true for
// interleaved rounds; "min" and "median" are reported. With VZ_PROGRAMAS set
// to a folder, the programs are taken from there by their file names (the
// build of another commit, to compare before and after in one run).
#include <benchmark/benchmark.h>

#include <spawn.h>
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

// Seconds from the start of `programa` to its first paint; negative when it
// ended without painting.
double ateAPrimeiraPintura(const std::string& programa, const std::vector<std::string>& argumentos) {
  int canal[2];
  if (::pipe(canal) != 0) return -1;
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
  if (r == 0) {
    int estado = 0;
    ::waitpid(pid, &estado, 0);
  }
  return pintou ? std::chrono::duration<double>(t1 - t0).count() : -1;
}

void inicio(benchmark::State& state, const std::string& programa, std::vector<std::string> argumentos) {
  for (auto _ : state) {
    const double s = ateAPrimeiraPintura(programa, argumentos);
    if (s < 0) {
      state.SkipWithError("o programa terminou sem pintar a janela");
      break;
    }
    state.SetIterationTime(s);
  }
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
  // offscreen, the plan editor fits its 1024 x 768 to the 800 x 600 screen
  registra("JanelaQtNua/800x600", VZ_JANELA_NUA, {"800x600"});
  registra("Travex", VZ_TRAVEX, {});
  registra("JanelaQtNua/1360x728", VZ_JANELA_NUA, {"1360x728"});
  registra("Colunex", VZ_COLUNEX, {});
  registra("JanelaQtNua/1280x720", VZ_JANELA_NUA, {"1280x720"});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
