// Case-blind resolver over a folder that fills up: making one new file per
// name (as the column program's working copies do), with the folder listed
// for each name and with one listing for the whole operation; and the working
// copies themselves at 24 floors of 200 repetitions each.
#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "colunex/engine/pilares.h"
#include "colunex/engine/tests/GeradorObra.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/textio.h"
#include "shared/tests/TempBase.h"

using namespace vz;
using namespace vz::colunex;

namespace {

// state.range(0) new files; range(1) = 1 when the operation keeps one listing.
void BM_NovosArquivosNaPasta(benchmark::State& state) {
  const int n = int(state.range(0));
  const bool umaListagem = state.range(1) != 0;
  long listagens = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<test::TempBase> base(std::in_place);
    teste::criaPastaObra("OB");
    const long antes = folderListings();
    state.ResumeTiming();
    {
      std::optional<ListingScope> escopo;
      if (umaListagem) escopo.emplace();
      for (int i = 0; i < n; ++i) std::ofstream(caminhoPilaresNivel("OB", i)) << 'x';
    }
    state.PauseTiming();
    listagens = folderListings() - antes;
    base.reset();  // removing the files is not part of making them
    state.ResumeTiming();
  }
  state.counters["listagens"] = double(listagens);
}
BENCHMARK(BM_NovosArquivosNaPasta)
    ->ArgsProduct({{1000, 4800}, {0, 1}})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The first run's working copies: 24 floor types, each repeated 200 times
// (the most a header may ask), 4 402 files of 2 records, each written safely.
// range(0): how the batch flushes its data (0 as it chooses from what waits
// to be written on the machine, 1 each file on its own, 2 the file system at
// once).
void BM_CopiasDeTrabalho(benchmark::State& state) {
  const FileBatch::Flush modos[] = {FileBatch::Flush::Automatic, FileBatch::Flush::EachFile,
                                    FileBatch::Flush::FileSystem};
  FileBatch::setFlush(modos[state.range(0)]);
  long listagens = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<test::TempBase> base(std::in_place);
    teste::criaPastaObra("OB");
    CabecalhoObra c;
    c.NumeroDePisos = 24;
    for (int t = 1; t <= 24; ++t) {
      c.QtdRepete[t] = 200;
      gravarPilares(caminhoPilares("OB", t), std::vector<TPilarCalculo>(3), 2);
    }
    MessageLog log;
    EstadoPilar st;
    st.mensagens = &log;
    st.defineObra("OB", c);
    const long antes = folderListings();
    state.ResumeTiming();
    if (!CriaCopiasDeTrabalho(st)) state.SkipWithError("cópias não criadas");
    state.PauseTiming();
    listagens = folderListings() - antes;
    // Removing 4 402 files is not part of making them (on a file system that
    // discards freed blocks at once, each removal waits for the disk).
    base.reset();
    state.ResumeTiming();
  }
  state.counters["listagens"] = double(listagens);
  FileBatch::setFlush(FileBatch::Flush::Automatic);
}
BENCHMARK(BM_CopiasDeTrabalho)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
