// Fuzz target of the beam program's input: its own settings (CalcViga.txt,
// the .MVI materials and .PVI parameters), the project header, the floor as
// the beam program reads it (nodes, bars, beam and node/column records), and
// the files it keeps beside them (a beam's choice file and variable loads,
// the floor's saved sections, the frame files of the horizontal actions).
// The first byte picks the file, the rest is its content; the others come
// from the sample floor after a whole run. The beam records' input is the
// bytes from record 1 on, set between the file's record 0 and its records 2
// onward (so an input of one record's size keeps the file's layout). Each input goes the program's
// way: start-up, a floor run, the floor check, the active beam, the
// horizontal actions with the active beam's calculation, the span names and
// the end. Everything must end with a result or a message, never read past a
// table, hang or reach undefined behaviour. As oracle, where the program
// writes a file back, what it writes from a reading it reads back, and
// writing that again gives the same bytes; and no file the session changed
// holds a value that is not a number where it changed (text: "nan" or "inf";
// the node/column and beam records: their reactions, moments and results).
//
// Mutation knows the files: besides libFuzzer's own byte changes, one line
// of a text file, or one aligned 32-bit field of a record file, is replaced
// by an extreme value (1e38, -0, NaN, infinity, INT_MIN, INT_MAX, a huge
// count), or a line is deleted or doubled, or the file is cut short.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "shared/messages.h"
#include "shared/model/arquivos.h"
#include "shared/project.h"
#include "shared/textio.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/CalculoViga.h"
#include "travex/engine/ComandosViga.h"
#include "travex/engine/DetalhaViga.h"
#include "travex/engine/RelatoriosViga.h"
#include "travex/engine/SuspensaoViga.h"
#include "travex/engine/VigaAtiva.h"
#include "travex/engine/tests/Fixture.h"

using namespace vz;
using namespace vz::travex;
namespace fs = std::filesystem;

namespace {

constexpr const char* kObra = "TESTE";
constexpr int kPiso = 1;

enum Arquivo {
  kOpcoes, kMateriais, kParametros, kCabecalho, kPontos, kBarras, kVigas, kPilares,
  kEscolha, kSecoes, kCargaVariavel, kContagemPorticos, kPortico, kArquivos
};

void confere(bool ok, const char* oque) {
  if (ok) return;
  std::fprintf(stderr, "falhou: %s\n", oque);
  __builtin_trap();
}

std::string conteudo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void escreve(const fs::path& p, const void* d, std::size_t n) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(d), std::streamsize(n));
}
void escreve(const fs::path& p, const std::string& s) { escreve(p, s.data(), s.size()); }

struct Ambiente {
  vz::travex::test::ObraViga obra;
  fs::path pasta;
  fs::path caminho[kArquivos];
  fs::path volta, volta2;
  std::map<fs::path, std::string> valido;  // every file of the project folder
  TVigaCalculo registro1;                  // beam record 1 as the run left it

  Ambiente() {
    pasta = obra.caminho("");
    caminho[kOpcoes] = caminhoOpcoes(kObra);
    caminho[kMateriais] = obra.caminho("TESTE.MVI");
    caminho[kParametros] = obra.caminho("TESTE.PVI");
    caminho[kCabecalho] = caminhoCabecalho(kObra);
    caminho[kPontos] = caminhoPontos(kObra, kPiso);
    caminho[kBarras] = caminhoBarras(kObra, kPiso);
    caminho[kVigas] = caminhoVigas(kObra, kPiso);
    caminho[kPilares] = caminhoPilares(kObra, kPiso);
    caminho[kEscolha] = caminhoEscolha(kObra, kPiso, 1);
    caminho[kSecoes] = caminhoSecoes(kObra, kPiso);
    caminho[kCargaVariavel] = caminhoCargaVariavel(kObra, kPiso, 1);
    caminho[kContagemPorticos] = caminhoContagemPorticos(kObra, 1);
    caminho[kPortico] = caminhoPortico(kObra, 1, 1);
    volta = obra.b.dir() / "volta.txt";
    volta2 = obra.b.dir() / "volta2.txt";

    // A whole run on the sample floor leaves the choice files, variable
    // loads and calculated records; then the saved sections and the frames.
    {
      auto st = std::make_unique<EstadoTravex>();
      MessageLog msg;
      iniciaTravex(*st, msg);
      CalculaTodas(*st, janelaPadrao(*st), msg);
      std::vector<TVigaCalculo> vigas(std::size_t(st->NumeroDeVigas) + 1);
      for (int32_t r = 1; r <= st->NumeroDeVigas; ++r) st->ArquivoViga.get(r, vigas[std::size_t(r)]);
      gravarSecoesGravadas(caminho[kSecoes], vigas);
      registro1 = vigas.size() > 1 ? vigas[1] : TVigaCalculo{};
      finalizaTravex(*st, st->opcoes);
      for (const auto& m : msg.msgs) std::fprintf(stderr, "aviso do preparo: %s\n", m.texto.c_str());
    }
    obra.escreve("estab1.hor", "1\n");
    obra.escreve("estab2.hor", "1\n");
    obra.escreve("Porvigas1.1txt",
                 "0\n1\n1\n1\n0.0\n1.5\n-3.2\n0.0\n-1.25\n4.0\n"
                 "0\n1\n1\n2\n0.0\n0.5\n1.0\n0.0\n0.8\n1.2\n"
                 "0\n0\n2\n1\n0.0\n1.0\n1.0\n0.0\n1.0\n1.0\n");
    obra.escreve("PorVigas2.1txt", "0\n0\n1\n1\n0.0\n-0.5\n2.8\n0.0\n2.0\n-5.5\n");
    for (const auto& e : fs::directory_iterator(pasta))
      if (e.is_regular_file()) valido[e.path()] = conteudo(e.path());
    valido[caminho[kCabecalho]] = conteudo(caminho[kCabecalho]);
    valido[caminho[kOpcoes]] = conteudo(caminho[kOpcoes]);
    for (int a = 0; a < kArquivos; ++a)
      if (!valido.count(caminho[a])) std::fprintf(stderr, "sem arquivo válido: %s\n", caminho[a].c_str());
  }

  // The file the input gives, as it is written (see the beam records above).
  std::string entrada(int qual, const uint8_t* d, std::size_t n) const {
    std::string s(reinterpret_cast<const char*>(d), n);
    if (qual != kVigas) return s;
    const std::string& v = valido.at(caminho[kVigas]);
    const std::size_t r = sizeof(TVigaCalculo);
    return v.substr(0, r) + s + (v.size() > 2 * r ? v.substr(2 * r) : std::string());
  }
  // The valid input of a file (the seed).
  std::string semente(int qual) const {
    const std::string& v = valido.at(caminho[qual]);
    return qual == kVigas ? v.substr(sizeof(TVigaCalculo), sizeof(TVigaCalculo)) : v;
  }

  // Every file of the project as after the preparation, nothing else.
  void restaura() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pasta, ec))
      if (!valido.count(e.path())) fs::remove_all(e.path(), ec);
    for (const auto& [p, c] : valido) escreve(p, c);
    escreve(obra.b.dir() / "tabelas" / "ObraAtiva.par", std::string("TESTE\n1\n1\n"));
  }
};

// With VZ_FUZZ_MOSTRA set, each run tells how far it went (to check that the
// seeds reach the calculation).
void mostra(const char* etapa, const MessageLog& log) {
  if (!std::getenv("VZ_FUZZ_MOSTRA")) return;
  std::fprintf(stderr, "%s\n", etapa);
  for (const auto& m : log.msgs) std::fprintf(stderr, "  %s: %s\n", m.titulo.c_str(), m.texto.c_str());
}

// The session, as the window drives it.
void corre(bool recalcula) {
  auto st = std::make_unique<EstadoTravex>();
  MessageLog log;
  iniciaTravex(*st, log);
  if (!st->arranqueCompleto) return mostra("arranque recusado", log);
  JanelaCalculo janela = janelaPadrao(*st);
  const ResultadoPiso r = recalcula ? RecalculaTodas(*st, janela, log) : CalculaTodas(*st, janela, log);
  mostra(r.erronocalculo ? "piso recusado" : "piso calculado", log);
  const ProblemasContados c = problemasDasOpcoes(st->opcoes);
  VerificaPiso(*st, c, log, &janela);
  ReacoesPilares(*st, log);
  VerificaSuspensao(*st, log);
  textoNomesVaos(*st, log);
  if (!carregaViga(*st, 1, 0)) mostra("sem viga ativa", log);
  else {
    completaViga(*st, log);
    preparaVista(*st, true);
    vistaViga(*st, c);
    const bool acoes = lerAcoesHorizontais(*st, log);
    mostra(acoes ? "ações horizontais lidas" : "ações horizontais não lidas", log);
    if (acoes && esforcosVento(*st, janela, log)) {
      RecalculaVigaAtiva(*st, janela, log);
      mostra("viga ativa com ações horizontais", log);
    }
  }
  if (carregaViga(*st, 1, 0)) MemoriaViga(*st, st->VigaAtiva, log);
  finalizaTravex(*st, st->opcoes);
}

// Option flags: what is written from a reading reads back whole and the same.
void voltaOpcoes(const Ambiente& a) {
  const LeituraOpcoes l = lerOpcoesCalculo(a.caminho[kOpcoes]);
  confere(bool(gravarOpcoesCalculo(a.volta, l.opcoes)), "gravação das opções lidas");
  const LeituraOpcoes l2 = lerOpcoesCalculo(a.volta);
  confere(l2.aviso.empty() && !l2.criado, "releitura das opções gravadas");
  confere(l2.opcoes.calpar == l.opcoes.calpar, "as opções relidas são as lidas");
}

// Choice file of beam record 1: read, write, read back, write again.
void voltaEscolha(const Ambiente& a) {
  TVigaCalculo v = a.registro1;
  EscalasDesenho esc;
  if (!lerArquivoEscolha(a.caminho[kEscolha], v, esc)) return;
  confere(bool(gravarArquivoEscolha(a.volta, v, esc)), "gravação da escolha lida");
  TVigaCalculo v2 = a.registro1;
  EscalasDesenho esc2;
  const auto r = lerArquivoEscolha(a.volta, v2, esc2);
  if (!r) std::fprintf(stderr, "relido com erro: %s\n", r.erro().c_str());
  confere(bool(r), "releitura da escolha gravada");
  confere(bool(gravarArquivoEscolha(a.volta2, v2, esc2)), "segunda gravação da escolha");
  confere(conteudo(a.volta) == conteudo(a.volta2), "a escolha relida grava o mesmo texto");
}

// Variable loads of beam record 1: same round trip.
void voltaCargaVariavel(const Ambiente& a) {
  TabelaQQAdic q{};
  if (!lerCargaVariavel(a.caminho[kCargaVariavel], q)) return;
  confere(bool(gravarCargaVariavel(a.volta, q)), "gravação das cargas lidas");
  TabelaQQAdic q2{};
  const auto r = lerCargaVariavel(a.volta, q2);
  if (!r) std::fprintf(stderr, "relido com erro: %s\n", r.erro().c_str());
  confere(bool(r), "releitura das cargas gravadas");
  confere(bool(gravarCargaVariavel(a.volta2, q2)), "segunda gravação das cargas");
  confere(conteudo(a.volta) == conteudo(a.volta2), "as cargas relidas gravam o mesmo texto");
}

bool arquivoDeRegistros(int qual) { return qual == kPontos || qual == kBarras || qual == kVigas || qual == kPilares; }

// No word of the text is a number printf writes for a value that is not one.
// Words the project header gives as names (the project's description, its
// owner, address and floor names): a floor may be named "nan", and a report
// that prints that name holds the user's text, not a value.
std::set<std::string> textosDoUsuario(const fs::path& cabecalho) {
  std::set<std::string> palavras;
  // Read as the beam program reads it (its password line 49 wide) and as the
  // plan editor does (9 wide): a damaged header splits its lines differently.
  std::vector<std::string> textos;
  for (std::size_t largura : {std::size_t(49), std::size_t(9)}) {
    const auto c = lerCabecalhoObra(cabecalho, largura);
    if (!c) continue;
    textos.insert(textos.end(), {c->DescObra, c->Proprietario, c->Endereco});
    textos.insert(textos.end(), c->NomePisos.begin(), c->NomePisos.end());
  }
  // A name holding a NUL is printed up to it, as a C string.
  for (const std::string& inteiro : textos) {
    const std::string t = inteiro.substr(0, inteiro.find('\0'));
    std::string p;
    for (char ch : t + " ") {
      if (ch == ' ' || ch == '\t' || ch == ';' || ch == ',') {
        for (char& x : p) x = char(std::tolower(static_cast<unsigned char>(x)));
        if (!p.empty() && (p[0] == '-' || p[0] == '+')) p.erase(0, 1);
        if (!p.empty()) palavras.insert(p);
        p.clear();
      } else {
        p += ch;
      }
    }
  }
  return palavras;
}

bool textoFinito(const std::string& t, const std::set<std::string>& doUsuario = {}) {
  std::string palavra;
  auto confere = [&] {
    for (char& ch : palavra) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (!palavra.empty() && (palavra[0] == '-' || palavra[0] == '+')) palavra.erase(0, 1);
    const bool ruim = (palavra == "nan" || palavra == "inf" || palavra == "infinity") && !doUsuario.count(palavra);
    palavra.clear();
    return !ruim;
  };
  for (char ch : t) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == ';' || ch == ',') {
      if (!confere()) return false;
    } else {
      palavra += ch;
    }
  }
  return confere();
}

template <class T, std::size_t N>
bool mudouNaoFinito(const T (&novo)[N], const T (&velho)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if constexpr (std::is_array_v<T>) {
      if (mudouNaoFinito(novo[i], velho[i])) return true;
    } else if (std::memcmp(&novo[i], &velho[i], sizeof(T)) != 0 && !std::isfinite(novo[i])) {
      return true;
    }
  }
  return false;
}

// Each record of `depois` against the same record of `antes` (or a zero one).
template <class T, class F>
bool registrosMudadosNaoFinitos(const std::string& antes, const std::string& depois, F campos) {
  const std::size_t t = sizeof(T);
  for (std::size_t o = t; o + t <= depois.size(); o += t) {
    T novo{}, velho{};
    std::memcpy(&novo, depois.data() + o, t);
    if (o + t <= antes.size()) std::memcpy(&velho, antes.data() + o, t);
    if (campos(novo, velho)) return true;
  }
  return false;
}

// The oracle: every file of the project folder the session wrote.
void confereFinitos(const Ambiente& a, const std::map<fs::path, std::string>& lidos) {
  std::error_code ec;
  const std::set<std::string> doUsuario = textosDoUsuario(a.caminho[kCabecalho]);
  for (const auto& e : fs::directory_iterator(a.pasta, ec)) {
    if (!e.is_regular_file()) continue;
    const std::string agora = conteudo(e.path());
    const auto it = lidos.find(e.path());
    const std::string antes = it == lidos.end() ? std::string() : it->second;
    if (agora == antes) continue;
    if (e.path() == a.caminho[kPilares]) {
      confere(!registrosMudadosNaoFinitos<TPilarCalculo>(antes, agora, [](const TPilarCalculo& n, const TPilarCalculo& v) {
                return mudouNaoFinito(n.ReacaoViga, v.ReacaoViga) || mudouNaoFinito(n.MomentoViga, v.MomentoViga) ||
                       (n.MomentoBw != v.MomentoBw && !std::isfinite(n.MomentoBw)) ||
                       (n.MomentoH != v.MomentoH && !std::isfinite(n.MomentoH));
              }),
              "um registro de pilar gravado tem reação ou momento que não é número");
    } else if (e.path() == a.caminho[kVigas]) {
      confere(!registrosMudadosNaoFinitos<TVigaCalculo>(antes, agora, [](const TVigaCalculo& n, const TVigaCalculo& v) {
                return mudouNaoFinito(n.CortanteEsq, v.CortanteEsq) || mudouNaoFinito(n.CortanteDir, v.CortanteDir) ||
                       mudouNaoFinito(n.MomentoApoio, v.MomentoApoio) || mudouNaoFinito(n.MomentoVao, v.MomentoVao) ||
                       mudouNaoFinito(n.AcoApoio, v.AcoApoio) || mudouNaoFinito(n.AcoVao, v.AcoVao) ||
                       mudouNaoFinito(n.Flecha, v.Flecha) || mudouNaoFinito(n.ComprimentoVao, v.ComprimentoVao) ||
                       mudouNaoFinito(n.bwVao, v.bwVao) || mudouNaoFinito(n.hVao, v.hVao);
              }),
              "um registro de viga gravado tem resultado que não é número");
    } else if (e.path().extension() != ".MVI" && e.path().extension() != ".PVI" &&
               e.path().extension() != ".edi" && e.path() != a.caminho[kPontos] && e.path() != a.caminho[kBarras]) {
      if (!textoFinito(agora, doUsuario)) {
        std::fprintf(stderr, "arquivo com valor que não é número: %s\n", e.path().c_str());
        // The lines that hold it, so that a finding says where to look.
        std::size_t p = 0;
        while (p < agora.size()) {
          std::size_t f = agora.find('\n', p);
          if (f == std::string::npos) f = agora.size();
          const std::string l = agora.substr(p, f - p);
          if (!textoFinito(l, doUsuario)) std::fprintf(stderr, "  %s\n", l.c_str());
          p = f + 1;
        }
      }
      confere(textoFinito(agora, doUsuario), "um arquivo gravado tem valor que não é número");
    }
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* dados, size_t n, size_t max);

// One structural change of the file the input gives (see the top).
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* dados, size_t n, size_t max, unsigned int semente) {
  std::minstd_rand sorte(semente);
  if (n < 2 || sorte() % 3 == 0) return LLVMFuzzerMutate(dados, n, max);
  const int qual = dados[0] % kArquivos;
  std::string c(reinterpret_cast<const char*>(dados + 1), n - 1);
  const unsigned tipo = sorte() % 10;
  if (tipo == 0) {
    c.resize(sorte() % c.size());  // cut short
  } else if (arquivoDeRegistros(qual)) {
    if (c.size() < 4) return LLVMFuzzerMutate(dados, n, max);
    const std::size_t o = (sorte() % (c.size() / 4)) * 4;
    const float reais[] = {1e38f, -1e38f, -0.0f, std::nanf(""), INFINITY, -INFINITY, 4.9e25f};
    const int32_t inteiros[] = {INT32_MIN, INT32_MAX, 1 << 30, -1, 0x7fffffff / 2};
    if (sorte() % 2) std::memcpy(c.data() + o, &reais[sorte() % std::size(reais)], 4);
    else std::memcpy(c.data() + o, &inteiros[sorte() % std::size(inteiros)], 4);
  } else {
    std::vector<std::string> linhas;
    for (std::size_t p = 0; p <= c.size();) {
      std::size_t f = c.find('\n', p);
      if (f == std::string::npos) f = c.size();
      linhas.push_back(c.substr(p, f - p));
      p = f + 1;
    }
    const std::size_t i = sorte() % linhas.size();
    const char* extremos[] = {"1e38", "-1e38", "-0", "nan", "NaN", "inf", "-2147483648", "2147483647",
                              "999999999", "1e39", "4.9e25"};
    if (tipo == 1) linhas.erase(linhas.begin() + std::ptrdiff_t(i));
    else if (tipo == 2) linhas.insert(linhas.begin() + std::ptrdiff_t(i), linhas[i]);
    else linhas[i] = extremos[sorte() % std::size(extremos)];
    c.clear();
    for (std::size_t k = 0; k < linhas.size(); ++k) c += linhas[k] + (k + 1 < linhas.size() ? "\n" : "");
  }
  if (c.size() + 1 > max) c.resize(max - 1);
  std::memcpy(dados + 1, c.data(), c.size());
  return c.size() + 1;
}

// With VZ_FUZZ_SEMENTES set to a folder, the valid files are written there as
// the seed corpus (index byte and content) and the run ends.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
  if (const char* pasta = std::getenv("VZ_FUZZ_SEMENTES")) {
    Ambiente amb;
    for (int a = 0; a < kArquivos; ++a) {
      std::string d(1, char(a));
      d += amb.semente(a);
      escreve(fs::path(pasta) / ("viga-" + std::to_string(a)), d);
    }
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
  static Ambiente amb;
  if (n == 0) return 0;
  const int qual = dados[0] % kArquivos;
  const bool recalcula = (dados[0] / kArquivos) % 2 == 1;
  amb.restaura();
  escreve(amb.caminho[qual], amb.entrada(qual, dados + 1, n - 1));
  if (qual == kOpcoes) voltaOpcoes(amb);
  if (qual == kEscolha) voltaEscolha(amb);
  if (qual == kCargaVariavel) voltaCargaVariavel(amb);
  std::map<fs::path, std::string> lidos;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(amb.pasta, ec))
    if (e.is_regular_file()) lidos[e.path()] = conteudo(e.path());
  corre(recalcula);
  confereFinitos(amb, lidos);
  return 0;
}
