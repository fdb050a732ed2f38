// Fuzz target of the column program's input: the project header, the column
// settings (.MPI, .PPI) and a floor as the column program reads it (nodes,
// bars, the level's node/column records). The first byte picks the file, the
// rest is its content; the other files come from a valid generated building.
// Each input goes the program's way: header, settings, then the section
// search of two columns on the level, which loads the floor. Everything must
// end with a result or a message, never read past a table, hang or reach
// undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "colunex/engine/busca.h"
#include "colunex/engine/pilares.h"
#include "colunex/engine/tests/GeradorObra.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

using namespace vz;
using namespace vz::colunex;
namespace fs = std::filesystem;

namespace {

constexpr const char* kObra = "OB";
constexpr int32_t kNivel = 1;  // floor type 2 of the generated building

enum Arquivo { kCabecalho, kMateriais, kParametros, kPontos, kBarras, kPilares, kArquivos };

std::string conteudo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void escreve(const fs::path& p, const void* d, std::size_t n) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(d), std::streamsize(n));
}

// The header of the generated building, in the file's 24-floor layout.
std::string textoCabecalho(const CabecalhoObra& c) {
  std::string s = "Obra de teste\nProprietario\nEndereco\n\n";
  s += cformat("%d\n", c.NumeroDePisos);
  for (int i = 1; i <= kMaxPisos; ++i)
    s += cformat("%s\n%f\n%d\n%d\n", i <= c.NumeroDePisos ? cformat("Piso %d", i).c_str() : "(null)",
                 double(c.PeDireito[std::size_t(i)]), c.QtdRepete[std::size_t(i)], 1);
  return s;
}

// Column settings of a usual project (fck 250, CA-50 and CA-60, cover 2.5).
const char* kMateriais_ =
    "250\n0\n50\n0\n60\n0\n12\n6\n1\n1\n1\n0\n1\n1\n1\n0\n1\n0\n1\n0\n1\n0\n0\n0\n0\n0\n0\n0\n";
const char* kParametros_ =
    "2.500000\n2\n30\n0.000000\n4.000000\n1.500000\n5.000000\n5.000000\n5.000000\n5.000000\n5.000000\n"
    "10.000000\n350.000000\n40.000000\n1.000000\n1.100000\n1.200000\n1.300000\n1.150000\n1.266772\n"
    "14.000000\n60.000000\n30.000000\n120.000000\n2\n";

struct Ambiente {
  test::TempBase base;
  teste::Predio predio;
  fs::path caminho[kArquivos];
  std::string valido[kArquivos];
  Ambiente() {
    predio.niveis = 4;
    predio.cargaPorNivel = 40;
    teste::gravaPredio(predio, kObra);
    caminho[kCabecalho] = caminhoCabecalho(kObra);
    caminho[kMateriais] = obraFile(kObra, std::string(kObra) + ".MPI");
    caminho[kParametros] = obraFile(kObra, std::string(kObra) + ".PPI");
    caminho[kPontos] = caminhoPontos(kObra, 2);
    caminho[kBarras] = caminhoBarras(kObra, 2);
    caminho[kPilares] = caminhoPilaresNivel(kObra, kNivel);
    valido[kCabecalho] = textoCabecalho(teste::cabecalho(predio));
    valido[kMateriais] = kMateriais_;
    valido[kParametros] = kParametros_;
    for (int a = 0; a < kArquivos; ++a) {
      if (a >= kPontos) valido[a] = conteudo(caminho[a]);
      else escreve(caminho[a], valido[a].data(), valido[a].size());
    }
  }
};

// With VZ_FUZZ_MOSTRA set, each run tells how far it went (to check that the
// seeds reach the search).
void mostra(const char* etapa, const MessageLog& log) {
  if (!std::getenv("VZ_FUZZ_MOSTRA")) return;
  std::fprintf(stderr, "%s\n", etapa);
  for (const auto& m : log.msgs) std::fprintf(stderr, "  %s: %s\n", m.titulo.c_str(), m.texto.c_str());
}

void corre(Ambiente& amb) {
  MessageLog log;
  auto st = std::make_unique<EstadoPilar>();
  st->mensagens = &log;
  auto cab = lerCabecalhoObra(amb.caminho[kCabecalho], 49);
  if (!cab) return mostra("sem cabeçalho", log);
  st->defineObra(kObra, *cab);
  if (!LeConfiguracao(*st)) return mostra("configuração recusada", log);
  auto regs = lerPilares(amb.caminho[kPilares]);
  if (!regs) return mostra("registros recusados", log);
  for (int32_t k = 1; k <= 2 && std::size_t(k) < regs->size(); ++k) {
    st->PILARREFERENCIA = k;
    st->achouPilar = kNivel;
    st->PILAR = (*regs)[std::size_t(k)];
    const int32_t r = ResolvePilar(*st);
    mostra(r == 0 ? "busca feita" : "busca recusada", log);
  }
}

}  // namespace

// With VZ_FUZZ_SEMENTES set to a folder, the valid files are written there as
// the seed corpus (index byte and content) and the run ends.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
  if (const char* pasta = std::getenv("VZ_FUZZ_SEMENTES")) {
    Ambiente amb;
    for (int a = 0; a < kArquivos; ++a) {
      std::string d(1, char(a));
      d += amb.valido[a];
      escreve(fs::path(pasta) / ("entrada-" + std::to_string(a)), d.data(), d.size());
    }
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
  static Ambiente amb;
  if (n == 0) return 0;
  const int qual = dados[0] % kArquivos;
  escreve(amb.caminho[qual], dados + 1, n - 1);
  corre(amb);
  // The search writes its results into the level's records: all back as valid.
  escreve(amb.caminho[qual], amb.valido[qual].data(), amb.valido[qual].size());
  escreve(amb.caminho[kPilares], amb.valido[kPilares].data(), amb.valido[kPilares].size());
  return 0;
}
