// A plan drawn in millimetres, before its scaling, with 24 texts 400 units
// high: the import and the first redraw onto a 1366 x 768 canvas, as the
// window does them. The texts keep their size (ten pixels a unit, 4000 px),
// but only what the canvas shows may be rasterised or kept: the run fails
// when the process grows past 512 MB or the text cache past 40 MB of inked
// pixels, and reports both.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/resource.h>

#include "plantor/architecture/DxfImport.h"
#include "plantor/shell/PlanRenderer.h"
#include "platform/qtcanvas.h"

using namespace vz::plantor;

namespace {

constexpr double kMaxMemoriaMB = 512;
constexpr double kMaxTintaMB = 40;

// Walls of a 20 x 12 m floor in millimetres, with a room name in each bay.
std::string plantaEmMilimetros() {
  std::string s;
  auto par = [&](int codigo, const std::string& v) { s += std::to_string(codigo) + "\n" + v + "\n"; };
  auto num = [&](int codigo, double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    par(codigo, b);
  };
  par(0, "SECTION");
  par(2, "ENTITIES");
  for (int i = 0; i <= 6; ++i) {
    par(0, "LINE"); par(8, "PAREDES");
    num(10, i * 20000.0 / 6); num(20, 0); num(11, i * 20000.0 / 6); num(21, 12000);
  }
  for (int j = 0; j <= 4; ++j) {
    par(0, "LINE"); par(8, "PAREDES");
    num(10, 0); num(20, j * 3000.0); num(11, 20000); num(21, j * 3000.0);
  }
  for (int i = 0; i < 24; ++i) {
    par(0, "TEXT"); par(8, "TEXTOS");
    num(10, 300 + (i % 6) * 20000.0 / 6); num(20, 300 + (i / 6) * 3000.0); num(40, 400);
    par(1, "DORMITORIO " + std::to_string(i + 1));
  }
  par(0, "ENDSEC");
  par(0, "EOF");
  return s;
}

double memoriaMaximaMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

void BM_ImportaERedesenhaTextosAltos(benchmark::State& state) {
  const std::string dxf = plantaEmMilimetros();
  QImage image1(1366, 768, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    auto st = std::make_unique<PlantorState>();
    st->vista.InitUniverso(image1.width(), image1.height());
    st->multiplicador = double(image1.width()) / image1.height();
    const ResumoImportacao r = ImportaDxf(dxf, OpcoesImportacao{}, *st);
    if (r.resultado != ResultadoImportacao::Importado || st->NumeroDeTextosDXF != 24) {
      state.SkipWithError("a planta não foi importada");
      return;
    }
    vz::QtCanvas tela(image1);
    Image3Click(*st, tela);
    benchmark::DoNotOptimize(image1.constBits());
  }
  const double memoria = memoriaMaximaMB();
  const double tinta = double(vz::textCacheUse().inkPixels) * 5 / (1024.0 * 1024.0);
  state.counters["memoria_MB"] = memoria;
  state.counters["tinta_MB"] = tinta;
  if (memoria > kMaxMemoriaMB) state.SkipWithError("memória acima de 512 MB");
  if (tinta > kMaxTintaMB) state.SkipWithError("textos guardados acima de 40 MB");
}
BENCHMARK(BM_ImportaERedesenhaTextosAltos)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
