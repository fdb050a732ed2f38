// Fuzz target of the files the plan editor reads when it starts: the active
// project line, the project header, colours, screen calibration, material
// defaults, column and beam defaults and opening heights. The first byte
// picks the file, the rest is its content; the others stay valid. Each read
// goes on as the start-up does (window sizes against the screen, colour rows,
// the caption, storey heights in centimetres, the level count of the column
// copies); colours and calibration must read back what is written from them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "plantor/shell/ConfigInicial.h"
#include "plantor/shell/CoresCalibracao.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/tests/TempBase.h"
#include "shared/viewport.h"

namespace fs = std::filesystem;
using namespace plantor;

namespace {

// Traps instead of using assert, so the check also holds in builds with NDEBUG and the fuzzer
// records the input as a crash.
void confere(bool ok, const char* oque) {
  if (ok) return;
  std::fprintf(stderr, "falhou: %s\n", oque);
  __builtin_trap();
}

// The values index the arrays of Ambiente and are also what the first input byte selects, so
// reordering them changes which file a stored input exercises. kArquivos stays last because it is
// the count.
enum Arquivo { kObraAtiva, kCabecalho, kCores, kResoTela, kPadroes, kPPI, kPVI, kPortaJanela, kArquivos };

void escreve(const fs::path& p, const void* d, std::size_t n) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(d), std::streamsize(n));
}

std::string conteudo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Ambiente {
  // Declared first so that the temporary base exists before the constructor body asks for any
  // path, and is destroyed after the other members.
  vz::test::TempBase base;
  fs::path caminho[kArquivos];
  std::string valido[kArquivos];
  fs::path volta;
  Ambiente() {
    caminho[kObraAtiva] = vz::tabelasFile("ObraAtiva.par");
    caminho[kCabecalho] = base.dir() / "obras/CUR01/CUR01.edi";
    caminho[kCores] = vz::tabelasFile("cor.par");
    caminho[kResoTela] = vz::tabelasFile("resotela.par");
    caminho[kPadroes] = base.dir() / "obras/CUR01/PadUsoReboReves.par";
    caminho[kPPI] = base.dir() / "obras/CUR01/CUR01.PPI";
    caminho[kPVI] = base.dir() / "obras/CUR01/CUR01.PVI";
    caminho[kPortaJanela] = base.dir() / "obras/CUR01/PortaJanela.par";
    volta = base.dir() / "volta.par";
    valido[kObraAtiva] = "CUR01\n1\n1\n";
    // Five opening lines, then four lines for each storey up to kMaxPisos. The 3 on the fifth line
    // equals the number of storeys filled in; the remaining ones get "(null)" and zeros.
    std::string cab = "Obra\nDono\nRua\n\n3\n";
    for (int i = 1; i <= vz::kMaxPisos; ++i)
      cab += i <= 3 ? "Piso\n2.800000\n" + std::to_string(i) + "\n1\n" : "(null)\n0.000000\n0\n0\n";
    valido[kCabecalho] = cab;
    CoresPlanta c;
    c.corfundo = 1, c.corpilar = 4, c.corparede = 7, c.modorotulo = 3;
    // Produced by the same writer that the round trip checks, so the valid text follows the format
    // if that changes.
    valido[kCores] = textoCorPar(c, c.modorotulo);
    ResoTela t;
    t.altura = 768, t.largura = 1366, t.multiplicador = 1.5, t.DeltaZoom = 12, t.DeltaZoomINOUT = 6;
    valido[kResoTela] = textoResoTela(t);
    valido[kPadroes] = "1\n2\n3\n4\n5\n6\n";
    valido[kPPI] = "12.000000\n30.000000\n2.500000\n";
    valido[kPVI] = std::string();
    for (int i = 1; i <= 30; ++i) valido[kPVI] += std::to_string(i) + ".000000\n";
    valido[kPortaJanela] = "1.200000\n2.100000\n";
    // All the files are written up front, since an input replaces only one and the start-up read
    // may need the others.
    for (int a = 0; a < kArquivos; ++a) escreve(caminho[a], valido[a].data(), valido[a].size());
  }
};

// What is written from a file read, reads back to the same text.
template <class T, class Ler, class Texto>
void voltaTexto(const Ambiente& amb, const fs::path& p, Ler ler, Texto texto) {
  // The input itself is not compared, as arbitrary bytes need not match what the writer produces.
  // The first read and write gives a normal form, and a second pass over that text must leave it
  // unchanged.
  const std::string t1 = texto(ler(p.string()));
  escreve(amb.volta, t1.data(), t1.size());
  const std::string t2 = texto(ler(amb.volta.string()));
  if (t1 != t2) std::fprintf(stderr, "gravado:\n%s\nrelido e gravado:\n%s\n", t1.c_str(), t2.c_str());
  confere(t1 == t2, "o que se grava relê igual");
}

void corre(Ambiente& amb, int qual) {
  const fs::path& p = amb.caminho[qual];
  switch (qual) {
    case kObraAtiva:
    case kCabecalho: {
      // Takes no path: it finds the active project line and the header itself, so both cases share
      // this branch and differ only in which file holds the fuzzed bytes.
      const ObraCarregada o = carregaObraAtiva();
      confere(vz::isSafeProjectCode(o.ObraEmUso), "código de obra seguro");
      if (!o.temCabecalho) break;
      // Runs from 0 to kMaxPisos + 1, one step past each end of the storeys 1 to kMaxPisos, so the
      // caption is also tried with storey numbers out of range.
      for (int piso = 0; piso <= vz::kMaxPisos + 1; ++piso) (void)tituloJanela(o.ObraEmUso, o.cab, piso);
      for (int i = 1; i <= vz::kMaxPisos; ++i) (void)vz::alturaCentimetros(o.cab.PeDireito[std::size_t(i)]);
      const int32_t niveis = vz::niveisDeCopias(o.cab.QtdRepete, o.cab.NumeroDePisos);
      confere(niveis >= 3, "níveis das cópias");
      break;
    }
    case kCores: {
      const CoresPlanta c = lerCorPar(p.string());
      (void)fundoMais(c.corfundo);
      (void)fundoMenos(c.corfundo);
      // The writer takes the label mode as a separate argument, so the lambda passes the one just
      // read; otherwise it would be missing from the comparison.
      voltaTexto<CoresPlanta>(amb, p, lerCorPar, [](const CoresPlanta& x) { return textoCorPar(x, x.modorotulo); });
      break;
    }
    case kResoTela: {
      const ResoTela t = lerResoTela(p.string());
      const int alt = ladoDaJanela(t.altura, 700, 768), larg = ladoDaJanela(t.largura, 1200, 1366);
      // Checked before the viewport is set up, so InitUniverso below gets sizes of at least 1
      // whatever the file said.
      confere(alt >= 1 && alt <= 768 && larg >= 1 && larg <= 1366, "janela dentro da tela");
      vz::Viewport v;
      v.InitUniverso(larg, alt);
      double lx = 0, ly = 0;
      (void)aplicaMultiplicador(v, t.multiplicador, lx, ly);
      (void)passosDaAltura(t.altura);
      voltaTexto<ResoTela>(amb, p, lerResoTela, [](const ResoTela& x) { return textoResoTela(x); });
      break;
    }
    // These four readers have no property to compare; a run fails only if the read itself crashes
    // or throws.
    case kPadroes: (void)lerPadroes(p.string()); break;
    case kPPI: (void)lerPPI(p.string()); break;
    case kPVI: (void)lerPVI(p.string()); break;
    case kPortaJanela: (void)lerPortaJanela(p.string()); break;
    default: break;
  }
}

}  // namespace

// libFuzzer calls this once before the first input, so TMPDIR is set before any Ambiente is built.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
  // With this variable set, the program writes one seed for each kind of file into that folder and
  // exits without fuzzing.
  if (const char* pasta = std::getenv("VZ_FUZZ_SEMENTES")) {
    Ambiente amb;
    for (int a = 0; a < kArquivos; ++a) {
      // The leading byte is the file's own index, which the modulo in LLVMFuzzerTestOneInput maps
      // back to the same file.
      std::string d(1, char(a));
      d += amb.valido[a];
      escreve(fs::path(pasta) / ("config-" + std::to_string(a)), d.data(), d.size());
    }
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
  // Built on the first input and kept for the whole process, which saves recreating the files but
  // means each run must undo its changes.
  static Ambiente amb;
  if (n == 0) return 0;
  // There are eight kinds, so a first byte of 10 picks index 2, the colours. An input of just one
  // byte tests an empty file.
  const int qual = dados[0] % kArquivos;
  escreve(amb.caminho[qual], dados + 1, n - 1);
  corre(amb, qual);
  // The start-up may rewrite the active project line: every file back as valid.
  escreve(amb.caminho[qual], amb.valido[qual].data(), amb.valido[qual].size());
  escreve(amb.caminho[kObraAtiva], amb.valido[kObraAtiva].data(), amb.valido[kObraAtiva].size());
  return 0;
}
