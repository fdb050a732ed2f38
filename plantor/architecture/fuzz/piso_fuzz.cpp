// Fuzz target of the floor file set: the first byte picks one of the 17
// files, the rest is its content; the other files come from a valid floor.
// A load must succeed or give its message, never read or write past a table,
// hang or reach undefined behaviour; a floor it loads is redrawn, then written
// to a second project and must read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "plantor/architecture/ArquivosDeLancamento.h"
#include "plantor/architecture/tests/PisoExemplo.h"
#include "plantor/shell/PlanRenderer.h"
#include "platform/canvas.h"

using namespace vz::plantor;
namespace fs = std::filesystem;

namespace {

void confere(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr int kArquivos = 17;
constexpr const char* kObraVolta = "VOLTA";

struct Ambiente {
  vz::test::TempBase base;
  std::unique_ptr<PlantorState> vazio = std::make_unique<PlantorState>();
  std::string validos[kArquivos];
  fs::path caminhos[kArquivos];
  Ambiente() {
    test::criaPastasDaObra(base);
    fs::create_directories(base.dir() / "obras" / kObraVolta / "projeto");
    auto st = test::PisoCompleto();
    DestinoLancamento d;
    d.NuBarrasVigaDestino = st->NumeroBarrasViga;
    d.numerojanelasDestino = st->numerojanelas;
    d.NumeroDeVigasDestino = st->NumeroDeVigas;
    d.nuvinculosDestino = st->nuvinculos;
    d.NumeroDeLajesDestino = st->NumeroDeLajes;
    std::string erro;
    confere(GravaArquivosDeLancamento(*st, test::kObra, d, {}, &erro));
    for (int a = 0; a < kArquivos; ++a) {
      caminhos[a] = CaminhoArquivoPiso(ArquivoPiso(a), test::kObra, 1);
      std::ifstream in(caminhos[a], std::ios::binary);
      validos[a].assign(std::istreambuf_iterator<char>(in), {});
    }
    vazio->PisoAtivo = 1;
    vazio->Cabecalho = st->Cabecalho;
  }
};

void escreve(const fs::path& p, const char* d, std::size_t n) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(d, std::streamsize(n));
}

void confereTabelas(const PlantorState& st) {
  confere(st.qtdlayers >= 0 && st.qtdlayers < kEntradasNomeLayers);
  confere(st.NumeroDeLinhasDXF >= 0 && st.NumeroDeLinhasDXF < kEntradasDXFlinha);
  confere(st.NumeroDeTextosDXF >= 0 && st.NumeroDeTextosDXF < kEntradasDXFtexto);
  confere(st.NumeroDePolilinesDXF >= 0 && st.NumeroDePolilinesDXF < kEntradasDXFpoliline);
  confere(st.NumeroDeVigas >= 0 && st.NumeroDeVigas < kEntradasVigas);
  confere(st.NumeroBarrasViga >= 0 && st.NumeroBarrasViga < kEntradasBarrasDaViga);
  confere(st.NumeroDePilaresDxf >= 0 && st.NumeroDePilaresDxf < kEntradasDXFpilar);
  confere(st.NumeroDeLajes >= 0 && st.NumeroDeLajes < kEntradasLAJES);
  confere(st.numerojanelas >= 0 && st.numerojanelas < kEntradasDXFjanela);
  confere(st.nuvinculos >= 0 && st.nuvinculos < kEntradasVinculo);
}

}  // namespace

// With VZ_FUZZ_SEMENTES set to a folder, the valid files are written there
// as the seed corpus (index byte and content, cut to 4 KB) and the run ends.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The floor folders in memory when the system has it: every save flushes
  // its files to disk, which would make each run take a second.
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
  if (const char* pasta = std::getenv("VZ_FUZZ_SEMENTES")) {
    Ambiente amb;
    for (int a = 0; a < kArquivos; ++a) {
      std::string s(1, char(a));
      s += amb.validos[a].substr(0, 4096);
      escreve(fs::path(pasta) / ("piso-" + std::to_string(a)), s.data(), s.size());
    }
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
  static Ambiente ambiente;  // its folder goes when the run ends
  Ambiente* amb = &ambiente;
  if (n == 0) return 0;
  const int a = dados[0] % kArquivos;
  escreve(amb->caminhos[a], reinterpret_cast<const char*>(dados + 1), n - 1);

  // Two states for the whole run: a copy of the tables for every input
  // would cost more than the load itself. What a load leaves beyond the
  // counts it read does not matter to what is checked.
  static PlantorState* st = new PlantorState(*amb->vazio);
  static PlantorState* volta = new PlantorState(*amb->vazio);
  ZoomDoPiso z;
  const LeituraDoPiso lido = LeArquivosDeLancamento(*st, z, test::kObra, 1, false);
  confere(lido.ok || !lido.texto.empty());
  if (lido.ok) {
    confereTabelas(*st);
    // The redraw, on the view the load command sets: the whole drawing.
    vz::Viewport& v = st->vista;
    v = vz::Viewport{};
    v.InitUniverso(800, 600);
    if (st->Limitex >= 1e-5 && st->Limitey >= 1e-5) v.SetUniverso(0, 0, st->Limitex, st->Limitey);
    st->LeuDxf = 1;
    vz::RecordingCanvas tela(800, 600);
    Image3Click(*st, tela);
    // What the library wrote from a floor it read, it reads back.
    DestinoLancamento d;
    d.NuBarrasVigaDestino = st->NumeroBarrasViga;
    d.numerojanelasDestino = st->numerojanelas;
    d.NumeroDeVigasDestino = st->NumeroDeVigas;
    d.nuvinculosDestino = st->nuvinculos;
    d.NumeroDeLajesDestino = st->NumeroDeLajes;
    std::string erro;
    confere(GravaArquivosDeLancamento(*st, kObraVolta, d, {}, &erro));
    const LeituraDoPiso r = LeArquivosDeLancamento(*volta, z, kObraVolta, 1, false);
    if (!r.ok) {
      std::fprintf(stderr, "relido com erro: %s\n", r.texto.c_str());
      __builtin_trap();
    }
  }
  escreve(amb->caminhos[a], amb->validos[a].data(), amb->validos[a].size());
  return 0;
}
