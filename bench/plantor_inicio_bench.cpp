// Start-up of the plan editor's window on the sample project, as the user
// waits for it: the main window with its settings, project and tables, the
// message and floor-save dialogs, shown and painted once. The application
// object itself is made once, before the benchmarks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/shell/TForm2014a.h"
#include "shared/ui/TForm3.h"

namespace {

// The sample project copied into a throw-away base directory.
class BaseExemplo {
 public:
  BaseExemplo() {
    std::string modelo = (std::filesystem::temp_directory_path() / "vzinicioXXXXXX").string();
    dir_ = ::mkdtemp(modelo.data());
    std::filesystem::copy(std::filesystem::path(VZ_SOURCE_DIR) / "sample", dir_,
                          std::filesystem::copy_options::recursive);
    ::setenv("VODOZERO_DIR", dir_.c_str(), 1);
  }
  ~BaseExemplo() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
};

void BM_InicioJanelaPlantor(benchmark::State& state) {
  BaseExemplo base;
  for (auto _ : state) {
    plantor::TForm2014a janela(QStringList{"99"});
    TForm3 mensagens(&janela);
    TSalvalancamento salva(&janela);
    janela.ligaDialogos(&mensagens, &salva);
    janela.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(janela.grab());  // the window drawn once
  }
}
BENCHMARK(BM_InicioJanelaPlantor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
