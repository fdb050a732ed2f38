// Fuzz target of the calculation-model files the three programs share. The
// first byte picks the file (nodes, bars, node/column records, beam records,
// slab records, project node list, slab edge reactions), the rest is its
// content. A read must succeed or give its message, never read past a table
// or reach undefined behaviour; and as oracle, what the library writes from a
// table it read, it reads back, and writing that again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shared/model/arquivos.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

using namespace vz;
namespace fs = std::filesystem;

namespace {

void confere(bool ok, const char* oque) {
  if (ok) return;
  std::fprintf(stderr, "falhou: %s\n", oque);
  __builtin_trap();
}

constexpr const char* kObra = "FZ";

enum Arquivo { kPontos, kBarras, kPilares, kVigas, kLajes, kPontosObra, kReacoes, kArquivos };

struct Ambiente {
  test::TempBase base;
  fs::path caminho[kArquivos];
  fs::path volta, volta2;
  Ambiente() {
    fs::create_directories(base.dir() / "obras" / kObra);
    caminho[kPontos] = caminhoPontos(kObra, 1);
    caminho[kBarras] = caminhoBarras(kObra, 1);
    caminho[kPilares] = caminhoPilares(kObra, 1);
    caminho[kVigas] = caminhoVigas(kObra, 1);
    caminho[kLajes] = caminhoLajes(kObra, 1);
    caminho[kPontosObra] = caminhoPontosObra(kObra);
    caminho[kReacoes] = caminhoReacoesLajes(kObra, 1);
    volta = caminhoPontos(kObra, 2);  // any name of the folder will do
    volta2 = caminhoPontos(kObra, 3);
  }
};

void escreve(const fs::path& p, const void* d, std::size_t n) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(d), std::streamsize(n));
}

std::string conteudo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Text tables: read, write, read back, write again: the same text.
template <class T, class Ler, class Gravar>
void voltaTexto(const Ambiente& a, const std::vector<T>& tabela, Ler ler, Gravar gravar) {
  const int32_t n = int32_t(tabela.size()) - 1;
  confere(bool(gravar(a.volta, tabela, n)), "gravação do que foi lido");
  auto relido = ler(a.volta);
  if (!relido) std::fprintf(stderr, "relido com erro: %s\n", relido.erro().c_str());
  confere(bool(relido), "releitura do que foi gravado");
  confere(int32_t(relido->size()) - 1 == n, "mesma contagem");
  confere(bool(gravar(a.volta2, *relido, n)), "segunda gravação");
  confere(conteudo(a.volta) == conteudo(a.volta2), "o que se relê grava o mesmo texto");
}

// Record tables: the records read back byte for byte.
template <class T, class Ler, class Gravar>
void voltaRegistros(const Ambiente& a, const std::vector<T>& tabela, Ler ler, Gravar gravar) {
  const int32_t n = int32_t(tabela.size()) - 1;
  confere(bool(gravar(a.volta, tabela, n)), "gravação dos registros lidos");
  auto relido = ler(a.volta);
  confere(bool(relido), "releitura dos registros");
  // The beam file ends at its last record in use: the table read back may be
  // shorter, and is written with its own count.
  confere(bool(gravar(a.volta2, *relido, int32_t(relido->size()) - 1)), "segunda gravação dos registros");
  confere(conteudo(a.volta) == conteudo(a.volta2), "os registros relidos gravam os mesmos bytes");
}

std::vector<std::string> sementes() {
  std::vector<std::string> s(kArquivos);
  Ambiente a;
  std::vector<TPontoCalculo> pts(4);
  pts[1] = {1000, 2000, 1, 1, 0, 1, 200.0f, 0.3f};
  pts[2] = {-5000, 2000, 0, 2, 0, 1, 200.0f, 0.0f};
  pts[3] = {5000, 7000, 2, 0, 0, 5, 0.0f, 1.25f};
  gravarPontos(a.volta, pts, 3);
  s[kPontos] = conteudo(a.volta);
  std::vector<TBarraCalculo> brs(3);
  brs[1].PontoInicial = 1, brs[1].PontoFinal = 2, brs[1].AlturaParede = 280, brs[1].Comprimento = 6.0f;
  brs[1].ReacaoLaje1 = 1234.5, brs[1].Laje1 = 1, brs[1].LadoLaje1 = 2, brs[1].Rebaixo = -5;
  brs[2].PontoInicial = 2, brs[2].PontoFinal = 3, brs[2].CargaAdicional = 150.25, brs[2].Comprimento = 5.0f;
  gravarBarras(a.volta, brs, 2);
  s[kBarras] = conteudo(a.volta);
  std::vector<TPilarCalculo> pil(3);
  pil[1] = registroPilarPadrao(1);
  pil[2] = registroPilarPadrao(2);
  pil[2].bw = 20, pil[2].h = 40, pil[2].TipoSecao = 1, pil[2].QtdVigasNo = 2;
  gravarPilares(a.volta, pil, 2);
  s[kPilares] = conteudo(a.volta);
  std::vector<TVigaCalculo> vig(2);
  vig[1].Barra[0] = 1, vig[1].NumeroDeBarras = 1;
  gravarVigas(a.volta, vig, 1);
  s[kVigas] = conteudo(a.volta);
  std::vector<TLajeCalculo> laj(2);
  laj[1].Rebaixo = 2.5f;
  gravarLajes(a.volta, laj, 1);
  s[kLajes] = conteudo(a.volta);
  const TPontoControle lista[3] = {{0, 0}, {1000, 2000}, {5000, 7000}};
  s[kPontosObra].assign(reinterpret_cast<const char*>(lista), sizeof lista);
  s[kReacoes] =
      "1200.5 300 0 410\n10 20 0 5\n0 0 0 0\n"
      "999.75 0 0 0\n1 2 3 4\n0 0 0 0\n";
  return s;
}

}  // namespace

// With VZ_FUZZ_SEMENTES set to a folder, a valid file of each kind is written
// there as the seed corpus (index byte and content) and the run ends.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
  if (const char* pasta = std::getenv("VZ_FUZZ_SEMENTES")) {
    const auto s = sementes();
    for (int a = 0; a < kArquivos; ++a) {
      std::string d(1, char(a));
      d += s[std::size_t(a)];
      escreve(fs::path(pasta) / ("modelo-" + std::to_string(a)), d.data(), d.size());
    }
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
  static Ambiente amb;
  if (n == 0) return 0;
  const int qual = dados[0] % kArquivos;
  const fs::path& p = amb.caminho[qual];
  escreve(p, dados + 1, n - 1);
  switch (qual) {
    case kPontos:
      if (auto r = lerPontos(p)) voltaTexto<TPontoCalculo>(amb, *r, lerPontos, gravarPontos);
      else confere(!r.erro().empty(), "recusa com mensagem");
      break;
    case kBarras:
      if (auto r = lerBarras(p)) {
        for (const TBarraCalculo& b : *r) (void)formatarBarra(b);
        voltaTexto<TBarraCalculo>(amb, *r, lerBarras, gravarBarras);
      } else {
        confere(!r.erro().empty(), "recusa com mensagem");
      }
      break;
    case kPilares:
      if (auto r = lerPilares(p)) {
        for (std::size_t k = 1; k < r->size(); ++k) (void)verificarRegistroPilar((*r)[k], int32_t(k));
        voltaRegistros<TPilarCalculo>(amb, *r, lerPilares, gravarPilares);
      }
      break;
    case kVigas:
      if (auto r = lerVigas(p)) {
        for (std::size_t k = 1; k < r->size(); ++k)
          if (registroVigaEmUso((*r)[k])) (void)verificarRegistroViga((*r)[k], int32_t(k));
        voltaRegistros<TVigaCalculo>(amb, *r, lerVigas, gravarVigas);
      }
      break;
    case kLajes:
      if (auto r = lerLajes(p)) voltaRegistros<TLajeCalculo>(amb, *r, lerLajes, gravarLajes);
      break;
    case kPontosObra:
      if (auto r = lerPontosObra(p)) confere(r->size() >= 1 && r->size() <= std::size_t(kMaxPontosModelo) + 1, "lista");
      break;
    case kReacoes: {
      // The slab count the beam program asks for comes from its own tables:
      // the second byte stands for it here.
      const int32_t lajes = n > 1 ? dados[1] % 8 : 1;
      if (auto r = lerReacoesLajes(p, lajes)) {
        confere(int32_t(r->Lajes.size()) == lajes + 1, "uma entrada por laje");
        const float c[4] = {1.0f, 0.5f, 0.0f, 2.0f};
        for (std::size_t k = 1; k < r->Lajes.size(); ++k) {
          const ReacaoEmpacotada e = empacotarReacaoLaje(c, r->Lajes[k].A, r->Lajes[k].B);
          (void)desempacotarReacaoLaje(e.valor);
        }
      }
      break;
    }
    default: break;
  }
  return 0;
}
