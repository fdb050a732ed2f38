/*
 * Reads and writes the calculation model of a project's floors: text tables (points, bars) with
 * one value per line, and tables of fixed-size records (pillars, beams, slabs). Path builders
 * return an empty path for a refused project code or floor, which the readers and writers turn
 * into an error result. A table is 1-based: index 0 is an unused entry, so item n sits at index n.
 * Writing goes in two stages, bytes built and checked in memory and then written, either one file
 * at a time or as a set through a journal. LeituraDoModelo locks the folder and finishes
 * interrupted commits, so it has to be built and tested before the files are read, and kept alive
 * meanwhile.
 */
#include "shared/model/arquivos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <strings.h>
#include <system_error>

#include "shared/model/geracao.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/textio.h"

namespace vz {

namespace fs = std::filesystem;

namespace {

std::string nomeDe(const fs::path& p) { return p.filename().string(); }

// Floors count from 1, so 0 is refused along with negative numbers, and kMaxPisos itself is
// accepted.
bool pisoValido(int piso) { return piso >= 1 && piso <= kMaxPisos; }

// Code and name are both checked before they are joined to the folder. The empty path stands for a
// refusal: existe() answers false for it and grava() returns an error.
fs::path arquivoDaObra(std::string_view obra, const std::string& nome) {
  if (!isSafeProjectCode(obra) || !isPlainName(nome)) return {};
  return obraFile(obra, nome);
}

// `formato` must take a string and then an integer, in that order: "%sPT.%d" with code "ABC" and
// floor 2 gives "ABCPT.2".
fs::path arquivoDoPiso(std::string_view obra, const char* formato, int piso) {
  if (!pisoValido(piso)) return {};
  return arquivoDaObra(obra, cformat(formato, std::string(obra).c_str(), piso));
}

// An empty path means the name was refused before the disk was looked at, so it gets its own
// message instead of "not found".
std::string semArquivo(const fs::path& p) {
  return p.empty() ? std::string("Nome de arquivo do modelo inválido.")
                   : "Arquivo " + nomeDe(p) + " não encontrado.";
}

// The error_code form keeps a failed query from throwing; it counts as "not there", as a folder of
// that name does.
bool existe(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

// Only A to Z change, whatever the locale, so the bytes of accented letters in UTF-8 names pass
// through untouched.
char minuscula(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
std::string minusculas(std::string s) {
  for (char& c : s) c = minuscula(c);
  return s;
}

// Deletes the files of `pasta` whose names, in lower case, `apaga` accepts
// (every spelling present goes). Missing files are not errors.
template <class F> void apagarSemCaixa(const fs::path& pasta, F apaga) {
  std::error_code ec;
  fs::directory_iterator it(pasta, ec), fim;
  if (ec) return;
  // The names are gathered first and removed after the listing, because whether a running
  // directory iterator notices entries removed under it is unspecified.
  std::vector<fs::path> apagar;
  for (; it != fim; it.increment(ec)) {
    if (ec) break;
    if (apaga(minusculas(it->path().filename().string()))) apagar.push_back(it->path());
  }
  // Reached also when the listing broke off, so what was collected until then is still removed. An
  // error on one file does not stop the others.
  for (const auto& p : apagar) fs::remove(p, ec);
}

// True when `nome` is prefixo + "%d" of a level 0..niveis - 1 + sufixo (all in
// lower case). The folder is matched against the pattern, so any level count
// costs one listing, not one name per level.
bool nomeDeNivel(std::string_view nome, std::string_view prefixo, std::string_view sufixo, int32_t niveis) {
  // The name must be longer than prefix and suffix together, which guarantees at least one
  // character for the number and keeps the two from overlapping: "mpiso.v10" has exactly 5 + 4
  // characters and is refused.
  if (nome.size() <= prefixo.size() + sufixo.size() || nome.substr(0, prefixo.size()) != prefixo ||
      nome.substr(nome.size() - sufixo.size()) != sufixo)
    return false;
  const std::string_view numero = nome.substr(prefixo.size(), nome.size() - prefixo.size() - sufixo.size());
  // "%d" writes no leading zeros, so "0" is a level and "07" is not. Ten digits at most keep the
  // sum below well inside 64 bits, while 9999999999 would already overflow 32.
  if (numero.size() > 10 || (numero.size() > 1 && numero[0] == '0')) return false;
  int64_t n = 0;
  for (char c : numero) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  // `niveis` is an exclusive bound: 3 accepts levels 0, 1 and 2, and 0 accepts none.
  return n < niveis;
}

// ---- text values ----------------------------------------------------------

// Reads the values of one text model file in order and remembers the first
// failure, so a reader can fill a record field after field and check once.
// Integers must read whole; a real may carry trailing text on its line, which
// is dropped as the C reading would.
class Leitor {
 public:
  explicit Leitor(TextReader& r) : r_(r) {}
  // Once a value has failed, later calls return at once without moving the reader, so the line and
  // text kept are those of the first failure.
  void inteiro(int32_t& v) {
    if (!ok_) return;
    // The position is taken before the read because falhou() needs the place of the refused value,
    // not where the reader stopped.
    const std::size_t antes = r_.position();
    const std::string_view t = r_.peekValue();
    if (r_.readWholeInt(v)) return;
    falhou(antes);
    // Digits followed by anything else ("12.5", "1e5", "7x") are not a number
    // the C reading would have stopped at: the file is garbled.
    if (!t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '+' || t[0] == '-')) valor_ = std::string(t.substr(0, 20));
  }
  // A node position: whole millimetres within +-kLimiteCoordenadaMm, as
  // every program computes with it (a node enters a floor inactive as its
  // negated x, and spans are differences of positions).
  void coordenada(int32_t& v) {
    if (!ok_) return;
    const std::size_t antes = r_.position();
    // inteiro() may fail here and record its own line and text; the ok_ test that follows keeps
    // that record. A whole number out of range leaves valor_ empty, so it is reported as an
    // invalid value and not as a non-integer.
    inteiro(v);
    if (ok_ && (v > kLimiteCoordenadaMm || v < -kLimiteCoordenadaMm)) falhou(antes);
  }
  // A real beyond its field's range ("1e39" in a single-precision field)
  // would read as infinity, which the writer's "%f" puts out as "inf" and
  // no reader takes back: the reader refuses what the writer cannot write.
  void real(float& v) {
    if (!ok_) return;
    const std::size_t antes = r_.position();
    if (!r_.readFloat(v) || !std::isfinite(v)) falhou(antes);
  }
  void real(double& v) {
    if (!ok_) return;
    const std::size_t antes = r_.position();
    if (!r_.readDouble(v) || !std::isfinite(v)) falhou(antes);
  }
  bool ok() const { return ok_; }
  bool acabou() const { return acabou_; }
  int32_t linha() const { return linha_; }
  // The value refused as an integer, as it stands; empty for other failures.
  const std::string& valor() const { return valor_; }

 private:
  // `acabou_` is asked after the refused read: being at the end then tells a file cut short from
  // one with a garbled value, and lerTabelaTexto words its message by it.
  void falhou(std::size_t antes) {
    ok_ = false;
    acabou_ = r_.atEnd();
    linha_ = r_.lineOfValueAt(antes);
  }
  // Held by reference: the position belongs to the TextReader, so a second Leitor over the same
  // one goes on where the first stopped.
  TextReader& r_;
  bool ok_ = true;
  bool acabou_ = false;
  // Has a meaning only after a failure; until then it stays 0.
  int32_t linha_ = 0;
  std::string valor_;
};

// The order of these eight reads is the file format and has to stay the same as the order of the
// lines conteudoPontos() writes.
void lerValoresPonto(Leitor& l, TPontoCalculo& p) {
  l.coordenada(p.x);
  l.coordenada(p.y);
  l.inteiro(p.NumeroPilar);
  l.inteiro(p.TipoNo);
  l.inteiro(p.Reservado);
  l.inteiro(p.TipoSecao);
  l.real(p.Auxiliar);
  l.real(p.LarguraApoio);
}

// Thirty values per bar, in the order formatarBarra() writes them. Values carry no names in the
// file, so one read added, dropped or moved shifts all that follow, in this bar and in the next
// ones.
void lerValoresBarra(Leitor& l, TBarraCalculo& b) {
  l.inteiro(b.PontoInicial);        // 1
  l.inteiro(b.PontoFinal);          // 2
  l.inteiro(b.Reservado3);          // 3
  l.inteiro(b.TipoParede);          // 4
  l.inteiro(b.RevestimentoParede);  // 5
  l.real(b.EspessuraParede);        // 6
  l.real(b.AlturaParede);           // 7
  l.real(b.EspessuraReboco);        // 8
  l.real(b.AlturaParedeLiquida);    // 9
  l.inteiro(b.IndiceViga);          // 10
  l.inteiro(b.NumeroViga);          // 11
  l.inteiro(b.Rebaixo);             // 12
  // The length of the array decides how many lines are consumed; resizing it in the struct changes
  // the file format.
  for (int32_t& r : b.Reservado13) l.inteiro(r);  // 13..15
  l.inteiro(b.PosicaoNaViga);       // 16
  l.inteiro(b.Laje1);               // 17
  l.inteiro(b.Laje2);               // 18
  l.inteiro(b.LadoLaje1);           // 19
  l.inteiro(b.LadoLaje2);           // 20
  l.real(b.Comprimento);            // 21
  l.real(b.CargaAdicional);         // 22
  for (double& r : b.Reservado23) l.real(r);  // 23..26
  l.real(b.ReacaoLaje1);            // 27
  l.real(b.ReacaoLaje2);            // 28
  for (double& r : b.Reservado29) l.real(r);  // 29, 30
}

// A text model file: its count line, then `lerRegistro` for each entry.
template <class T, class F>
Resultado<std::vector<T>> lerTabelaTexto(const fs::path& arquivo, int32_t capacidade, const char* oque,
                                         F lerRegistro) {
  using R = Resultado<std::vector<T>>;
  // A file that is not there gives `ausente`, not `falha`, so a caller can tell a model not yet
  // generated from a damaged one.
  if (!existe(arquivo)) return R::ausente(semArquivo(arquivo));
  auto texto = TextReader::open(arquivo);
  if (!texto) return R::falha("Não foi possível ler o arquivo " + nomeDe(arquivo) + ".");
  int32_t n = 0;
  {
    // The count has a Leitor of its own, so its failure is worded as one of the first line and not
    // as one of an item.
    Leitor contagem(*texto);
    contagem.inteiro(n);
    if (!contagem.valor().empty())
      return R::falha(cformat("Arquivo %s danificado: linha %d, \"%s\" não é um número inteiro.",
                              nomeDe(arquivo).c_str(), contagem.linha(), contagem.valor().c_str()));
    // Catches what left no text in valor(): an empty file, a first value that does not start like
    // a number, or a negative count.
    if (!contagem.ok() || n < 0)
      return R::falha("Arquivo " + nomeDe(arquivo) + " danificado: a primeira linha não traz o número de " + oque +
                      ".");
  }
  // Tested before the table is allocated, so a garbled count cannot ask for a huge amount of
  // memory.
  if (n > capacidade)
    return R::falha(cformat("Arquivo %s com %d %s: o limite é %d.", nomeDe(arquivo).c_str(), n, oque, capacidade));
  // One entry more than the count, for the unused index 0; a count of 0 gives a table of size 1,
  // not an empty vector.
  std::vector<T> tabela(std::size_t(n) + 1);
  Leitor l(*texto);
  for (int32_t i = 1; i <= n; ++i) {
    lerRegistro(l, tabela[std::size_t(i)]);
    if (!l.ok()) {
      // The end of the file is tested first, since a value missing there is neither garbled nor
      // out of range. A file that announces 3 bars and holds 2 is reported as ending at item 3.
      if (l.acabou())
        return R::falha(cformat("Arquivo %s incompleto: anuncia %d %s e termina no item %d.",
                                nomeDe(arquivo).c_str(), n, oque, i));
      if (!l.valor().empty())
        return R::falha(cformat("Arquivo %s danificado: linha %d, item %d, \"%s\" não é um número inteiro.",
                                nomeDe(arquivo).c_str(), l.linha(), i, l.valor().c_str()));
      return R::falha(cformat("Arquivo %s danificado: valor inválido na linha %d, item %d.", nomeDe(arquivo).c_str(),
                              l.linha(), i));
    }
  }
  // Whatever follows the last announced item is not looked at.
  return tabela;
}

// Items run from 1 to `numero`, so the table needs numero + 1 entries: a size of 5 allows at most
// 4. A number of 0 passes when the table has its entry 0, and makes an empty file.
ResultadoSimples confereTabela(std::size_t tamanho, int32_t numero, int32_t capacidade, const char* oque) {
  if (numero < 0 || std::size_t(numero) >= tamanho)
    return falhou(cformat("Número de %s (%d) fora da tabela.", oque, numero));
  if (numero > capacidade) return falhou(cformat("Número de %s (%d) acima do limite de %d.", oque, numero, capacidade));
  return sucesso();
}

// For a file that stands alone. Files that must change together go through
// confirmarArquivosDoModelo(), because a run of separate writes could stop between two of them.
ResultadoSimples grava(const fs::path& arquivo, const std::string& dados) {
  if (arquivo.empty()) return falhou("Nome de arquivo do modelo inválido.");
  std::string err;
  if (!writeFileAtomic(arquivo, dados, &err))
    return falhou("Não foi possível gravar o arquivo " + nomeDe(arquivo) + (err.empty() ? "." : ": " + err));
  return sucesso();
}

// ---- record files ---------------------------------------------------------

template <class T>
Resultado<std::vector<T>> lerTabelaRegistros(const fs::path& arquivo, int32_t capacidade, const char* oque) {
  using R = Resultado<std::vector<T>>;
  if (!existe(arquivo)) return R::ausente(semArquivo(arquivo));
  RecordFile f;
  // The record size is sizeof(T): the struct's layout in memory is the file format, so adding,
  // resizing or reordering a field makes existing files unreadable.
  if (!f.open(arquivo, sizeof(T), RecordFile::Mode::Read))
    return R::falha("Não foi possível abrir o arquivo " + nomeDe(arquivo) + ".");
  // count() is used as the highest record number, with record 0 left out, as in lerUm().
  const int32_t n = f.count();
  if (n > capacidade)
    return R::falha(cformat("Arquivo %s com %d %s: o limite é %d.", nomeDe(arquivo).c_str(), n, oque, capacidade));
  std::vector<T> tabela(std::size_t(n) + 1);
  // Record 0 carries no data and stays zero in the table.
  for (int32_t i = 1; i <= n; ++i) {
    if (!f.get(i, tabela[std::size_t(i)]))
      return R::falha(cformat("Erro de leitura no registro %d do arquivo %s.", i, nomeDe(arquivo).c_str()));
  }
  return tabela;
}

// Builds the whole file in memory as raw copies of the structs. The buffer starts zeroed and
// record 0 is not copied, so whatever the caller has at index 0 never reaches the file. Three
// records take 4 * sizeof(T) bytes.
template <class T>
Resultado<std::string> conteudoTabelaRegistros(std::span<const T> tabela, int32_t numero, int32_t capacidade,
                                               const char* oque) {
  using R = Resultado<std::string>;
  if (auto r = confereTabela(tabela.size(), numero, capacidade, oque); !r) return R::falha(r.erro());
  std::string dados(sizeof(T) * (std::size_t(numero) + 1), '\0');
  for (int32_t i = 1; i <= numero; ++i) std::memcpy(&dados[sizeof(T) * std::size_t(i)], &tabela[std::size_t(i)], sizeof(T));
  return dados;
}

template <class T>
ResultadoSimples gravarTabelaRegistros(const fs::path& arquivo, std::span<const T> tabela, int32_t numero,
                                       int32_t capacidade, const char* oque) {
  // The content is complete before the file is touched, so a refused number leaves the present
  // file as it is.
  auto c = conteudoTabelaRegistros(tabela, numero, capacidade, oque);
  if (!c) return falhou(c.erro());
  return grava(arquivo, *c);
}

// Reads one record of a file the caller keeps open. Record 0 is refused because it carries no
// data.
template <class T>
ResultadoSimples lerUm(RecordFile& f, int32_t n, T& registro) {
  if (!f.isOpen()) return falhou("Arquivo do modelo não está aberto.");
  if (n < 1 || n > f.count()) return falhou(cformat("Registro %d não existe no arquivo do modelo.", n));
  if (!f.get(n, registro)) return falhou(cformat("Erro de leitura no registro %d do arquivo do modelo.", n));
  return sucesso();
}

// Unlike lerUm(), this accepts record 0 and numbers beyond the present count; only negative ones
// are refused. The flush after each put lets a write the system refuses show up in this result and
// not at some later call.
template <class T>
ResultadoSimples gravarUm(RecordFile& f, int32_t n, const T& registro) {
  if (!f.isOpen()) return falhou("Arquivo do modelo não está aberto.");
  if (n < 0) return falhou(cformat("Registro %d inválido.", n));
  if (!f.put(n, registro) || !f.flush())
    return falhou(cformat("Erro de gravação no registro %d do arquivo do modelo.", n));
  return sucesso();
}

}  // namespace

// ---- names ----------------------------------------------------------------

fs::path caminhoPontos(std::string_view obra, int piso) { return arquivoDoPiso(obra, "%sPT.%d", piso); }
// One list for the whole project, so no floor is asked for and 999 is a fixed part of the name.
fs::path caminhoPontosObra(std::string_view obra) {
  return arquivoDaObra(obra, cformat("%sPt.999", std::string(obra).c_str()));
}
fs::path caminhoBarras(std::string_view obra, int piso) { return arquivoDoPiso(obra, "%sBR.%d", piso); }
fs::path caminhoBarrasRascunho(std::string_view obra) {
  return arquivoDaObra(obra, cformat("%sBr.999", std::string(obra).c_str()));
}
fs::path caminhoPilares(std::string_view obra, int piso) { return arquivoDoPiso(obra, "%sPI.%d", piso); }
// A level is not a floor number: it starts at 0 and is not held to kMaxPisos.
fs::path caminhoPilaresNivel(std::string_view obra, int nivel) {
  if (nivel < 0) return {};
  return arquivoDaObra(obra, cformat("%sPI#.%d", std::string(obra).c_str(), nivel));
}
// For a caller that already knows the project's folder. It does not pass through arquivoDaObra(),
// so the checks on code and name are made here.
fs::path caminhoPilaresNivel(const fs::path& pastaObra, std::string_view obra, int nivel) {
  const std::string nome = cformat("%sPI#.%d", std::string(obra).c_str(), nivel);
  if (nivel < 0 || pastaObra.empty() || !isSafeProjectCode(obra) || !isPlainName(nome)) return {};
  return resolveIn(pastaObra, nome);
}
fs::path caminhoVigas(std::string_view obra, int piso) { return arquivoDoPiso(obra, "%sVG.%d", piso); }
fs::path caminhoLajes(std::string_view obra, int piso) { return arquivoDoPiso(obra, "%sLA.%d", piso); }
fs::path caminhoReacoesLajes(std::string_view obra, int piso) { return arquivoDoPiso(obra, "%sRLLA.%d", piso); }
// The name does not carry the project code; only the folder ties the marker to its project.
fs::path caminhoMarcaFundacao(std::string_view obra, int piso) {
  if (!pisoValido(piso)) return {};
  return arquivoDaObra(obra, cformat("mpiso%d.v10", piso));
}

// ---- the commit of the model files ----------------------------------------

fs::path caminhoDiarioModelo(std::string_view obra, int piso) {
  // LeituraDoModelo finds this journal by its name, "modelo", floor, ".gravacao", so a change here
  // must be made in its search too.
  if (!pisoValido(piso)) return {};
  return arquivoDaObra(obra, cformat("modelo%d.gravacao", piso));
}

fs::path caminhoDiarioCalculoVigas(std::string_view obra, int piso) {
  // The search in LeituraDoModelo depends on this name as well: "ABCcalculo2.gravacao" for code
  // "ABC" and floor 2.
  if (!pisoValido(piso)) return {};
  return arquivoDaObra(obra, cformat("%scalculo%d.gravacao", std::string(obra).c_str(), piso));
}

// Commits the files of one floor as a set. Earlier commits are finished first, then every path is
// checked, and only then does grava() start writing, so an invalid path leaves the files of the
// new set unwritten.
ResultadoSimples confirmarArquivosDoModelo(std::string_view obra, int piso,
                                           std::vector<std::pair<fs::path, std::string>> arquivos,
                                           const GravacaoDoPiso::Renomeia& renomeia) {
  const fs::path diario = caminhoDiarioModelo(obra, piso);
  if (diario.empty()) return falhou("Nome de arquivo do modelo inválido.");
  // Stays alive to the end of the function, so the folder is locked from the search for journals
  // until the new commit is done; the lock grava() takes nests inside it. Passing `piso` lets a
  // journal of this same floor that cannot be finished be set aside instead of stopping the commit
  // that replaces its files.
  LeituraDoModelo pendentes(obra, piso);
  if (!pendentes.ok()) return falhou(pendentes.erro());
  GravacaoDoPiso g(diario);
  g.renomeia = renomeia;
  for (auto& [caminho, conteudo] : arquivos) {
    if (caminho.empty()) return falhou("Nome de arquivo do modelo inválido.");
    // `arquivos` was taken by value, so the contents can be moved out of it without a second copy
    // of each file.
    g.adiciona(caminho, std::move(conteudo));
  }
  std::string erro;
  // On failure the superseded journals stay where they are, and readers go on refusing the floor.
  if (!g.grava(&erro)) return falhou(erro);
  // A journal of this floor that could not be finished held files the new
  // model replaces: it must no longer stop the readers.
  for (const fs::path& d : pendentes.superados())
    if (d != diario) {
      // The floor's own model journal is passed over because grava() used that same path and has
      // dealt with it. What is left to remove here is the journal of a beam run.
      std::error_code ec;
      fs::remove(d, ec);
    }
  return sucesso();
}

// `pisoRegravado` names the floor whose files are about to be replaced. Journals of any floor are
// finished, and the first one that cannot be, unless it belongs to that floor, ends the work with
// its reason in erro_.
LeituraDoModelo::LeituraDoModelo(std::string_view obra, int pisoRegravado) {
  if (!isSafeProjectCode(obra)) return;  // the readers refuse the code with their own message
  // The lock comes before the listing, so a journal found afterwards was left by a commit that
  // stopped and not by one still running in another program. As a member, it lasts as long as this
  // object.
  trava_.emplace(obraDir(obra));
  if (!trava_->ok()) {
    erro_ = trava_->erro() + ".";
    return;
  }
  // One listing of the folder finds the floors with a journal (or the
  // temporary file of one killed while written): the beam runs' and the
  // model commits'.
  std::set<int> modelos, calculos;
  const std::string prefixoCalculo = std::string(obra) + "calculo";
  // Gives the floor in a journal's name, or 0 when the name is not one. At most four digits are
  // taken, so atoi cannot overflow, and a fifth makes the comparison with ".gravacao" fail.
  auto pisoDoDiario = [](const std::string& nome, std::size_t inicio) {
    // "<floor>.gravacao", and whatever a temporary file adds after it.
    std::size_t fim = inicio;
    while (fim < nome.size() && fim - inicio < 4 && nome[fim] >= '0' && nome[fim] <= '9') ++fim;
    // Only nine characters are compared, so "modelo3.gravacao" with anything after it still means
    // floor 3. The sets hold floor 3 once even when both the journal and its temporary file are
    // there.
    if (fim == inicio || nome.compare(fim, 9, ".gravacao") != 0) return 0;
    const int piso = std::atoi(nome.substr(inicio, fim - inicio).c_str());
    return pisoValido(piso) ? piso : 0;
  };
  std::error_code ec;
  for (fs::directory_iterator it(obraDir(obra), ec), fim; !ec && it != fim; it.increment(ec)) {
    const std::string nome = it->path().filename().string();
    // The 6 below is the length of "modelo", the place where the floor number starts.
    if (nome.rfind("modelo", 0) == 0)
      if (int piso = pisoDoDiario(nome, 6)) modelos.insert(piso);
    // The code's case as the beam program wrote it may differ from the one asked.
    if (nome.size() > prefixoCalculo.size() &&
        ::strncasecmp(nome.c_str(), prefixoCalculo.c_str(), prefixoCalculo.size()) == 0)
      if (int piso = pisoDoDiario(nome, prefixoCalculo.size())) calculos.insert(piso);
  }
  // A beam run's commit first: a model commit always finishes those before it
  // starts, so a model journal left beside one is the newer of the two.
  auto conclui = [&](const fs::path& diario, int piso, const char* oQue, const char* comoSair) {
    // True means "go on to the next journal", which covers both a commit now finished and one set
    // aside in superados_; false means erro_ is filled and the constructor returns.
    std::string porque;
    if (ConcluiGravacaoInterrompida(diario, &porque)) return true;
    // The files this journal would complete are about to be replaced whole, so failing to finish
    // it is no reason to stop. It is only noted; confirmarArquivosDoModelo() removes it once the
    // new set is in place.
    if (piso == pisoRegravado) {
      superados_.push_back(diario);
      return true;
    }
    erro_ = cformat("A última gravação %s do piso %d foi interrompida e não pôde ser concluída: ", oQue, piso) +
            porque + ". " + comoSair;
    return false;
  };
  // The sets are ordered, so floors are handled from the lowest up. A failure here returns before
  // any model journal is tried, which keeps the older commit from being skipped over.
  for (int piso : calculos)
    if (!conclui(caminhoDiarioCalculoVigas(obra, piso), piso, "do cálculo das vigas",
                 "Os arquivos do modelo não foram lidos, para não misturar os resultados de dois cálculos; gere o "
                 "modelo de cálculo desse piso de novo no editor de plantas e calcule as suas vigas."))
      return;
  for (int piso : modelos)
    if (!conclui(caminhoDiarioModelo(obra, piso), piso, "do modelo de cálculo",
                 "Gere o modelo de cálculo desse piso de novo no editor de plantas."))
      return;
}

// ---- point and bar files --------------------------------------------------

Resultado<std::vector<TPontoCalculo>> lerPontos(const fs::path& arquivo) {
  return lerTabelaTexto<TPontoCalculo>(arquivo, kMaxPontosModelo, "pontos", lerValoresPonto);
}

Resultado<std::string> conteudoPontos(std::span<const TPontoCalculo> Pontos, int32_t NumeroDePontos) {
  using R = Resultado<std::string>;
  // Checked before the loop, which indexes the table up to NumeroDePontos.
  if (auto r = confereTabela(Pontos.size(), NumeroDePontos, kMaxPontosModelo, "pontos"); !r) return R::falha(r.erro());
  TextWriter w;
  w.printf("%d\n", NumeroDePontos);
  for (int32_t i = 1; i <= NumeroDePontos; ++i) {
    const TPontoCalculo& p = Pontos[std::size_t(i)];
    w.printf("%ld\n", long(p.x));
    w.printf("%ld\n", long(p.y));
    w.printf("%ld\n", long(p.NumeroPilar));
    w.printf("%d\n", p.TipoNo);
    w.printf("%d\n", p.Reservado);
    w.printf("%d\n", p.TipoSecao);
    // "%f" keeps six decimals, so a value read back may differ slightly from the one in memory:
    // 0.0000004 comes back as 0.
    w.printf("%f\n", double(p.Auxiliar));
    w.printf("%f\n", double(p.LarguraApoio));
  }
  return w.str();
}

ResultadoSimples gravarPontos(const fs::path& arquivo, std::span<const TPontoCalculo> Pontos,
                              int32_t NumeroDePontos) {
  auto c = conteudoPontos(Pontos, NumeroDePontos);
  if (!c) return falhou(c.erro());
  return grava(arquivo, *c);
}

// One bar as thirty lines, in the order lerValoresBarra() reads them. The two functions define the
// format together and must change together.
std::string formatarBarra(const TBarraCalculo& b) {
  std::string s;
  auto i = [&s](int32_t v) { s += cformat("%d\n", v); };
  auto d = [&s](double v) { s += cformat("%lf\n", v); };
  i(b.PontoInicial);
  i(b.PontoFinal);
  i(b.Reservado3);
  i(b.TipoParede);
  i(b.RevestimentoParede);
  d(b.EspessuraParede);
  d(b.AlturaParede);
  d(b.EspessuraReboco);
  d(b.AlturaParedeLiquida);
  i(b.IndiceViga);
  i(b.NumeroViga);
  i(b.Rebaixo);
  for (int32_t r : b.Reservado13) i(r);
  i(b.PosicaoNaViga);
  i(b.Laje1);
  i(b.Laje2);
  i(b.LadoLaje1);
  i(b.LadoLaje2);
  s += cformat("%f\n", double(b.Comprimento));
  d(b.CargaAdicional);
  for (double r : b.Reservado23) d(r);
  d(b.ReacaoLaje1);
  d(b.ReacaoLaje2);
  for (double r : b.Reservado29) d(r);
  return s;
}

Resultado<std::vector<TBarraCalculo>> lerBarras(const fs::path& arquivo) {
  return lerTabelaTexto<TBarraCalculo>(arquivo, kMaxBarrasModelo, "barras", lerValoresBarra);
}

// Without the count line the text starts straight at bar 1. lerBarras() cannot read that form,
// since it would take the first bar's starting point for the number of bars.
Resultado<std::string> conteudoBarras(std::span<const TBarraCalculo> Barras, int32_t NumeroDeBarras,
                                      bool comContagem) {
  using R = Resultado<std::string>;
  if (auto r = confereTabela(Barras.size(), NumeroDeBarras, kMaxBarrasModelo, "barras"); !r) return R::falha(r.erro());
  std::string s = comContagem ? cformat("%d\n", NumeroDeBarras) : std::string();
  for (int32_t i = 1; i <= NumeroDeBarras; ++i) s += formatarBarra(Barras[std::size_t(i)]);
  return s;
}

ResultadoSimples gravarBarras(const fs::path& arquivo, std::span<const TBarraCalculo> Barras,
                              int32_t NumeroDeBarras) {
  auto c = conteudoBarras(Barras, NumeroDeBarras, true);
  if (!c) return falhou(c.erro());
  return grava(arquivo, *c);
}

ResultadoSimples gravarBarrasRascunho(const fs::path& arquivo, std::span<const TBarraCalculo> Barras,
                                      int32_t NumeroDeBarras) {
  // The draft is written without its count line, unlike gravarBarras().
  auto c = conteudoBarras(Barras, NumeroDeBarras, false);
  if (!c) return falhou(c.erro());
  return grava(arquivo, *c);
}

namespace {
// Bar n of a bar file, read bar after bar up to n; false when it is not there.
bool barraDoArquivo(const fs::path& arquivo, int32_t n, TBarraCalculo& barra) {
  // Bars count from 1. When false is returned `barra` may be partly filled, so the callers use it
  // only on true.
  if (n < 1 || !existe(arquivo)) return false;
  auto texto = TextReader::open(arquivo);
  if (!texto) return false;
  int32_t total = 0;
  Leitor l(*texto);
  l.inteiro(total);
  if (!l.ok() || n > total) return false;
  // Text records have no fixed length, so bar n is reached only by reading all those before it;
  // `barra` is overwritten on each pass and ends up holding the last.
  for (int32_t i = 1; i <= n; ++i) {
    barra = TBarraCalculo{};
    lerValoresBarra(l, barra);
    if (!l.ok()) return false;
  }
  return true;
}
}  // namespace

// 0 stands for "no such bar", whatever the cause: no file, a damaged one or n out of range. Each
// call opens the file and reads it again from the top.
int32_t PontoInicial(const fs::path& arquivoBarras, int32_t n) {
  TBarraCalculo b;
  return barraDoArquivo(arquivoBarras, n, b) ? b.PontoInicial : 0;
}

int32_t PontoFinal(const fs::path& arquivoBarras, int32_t n) {
  TBarraCalculo b;
  return barraDoArquivo(arquivoBarras, n, b) ? b.PontoFinal : 0;
}

// ---- record files ---------------------------------------------------------

Resultado<std::vector<TPontoControle>> lerPontosObra(const fs::path& arquivo) {
  using R = Resultado<std::vector<TPontoControle>>;
  if (arquivo.empty()) return R::falha(semArquivo(arquivo));
  // Here a file that is not there is no error: the project simply has no points yet, and the
  // result is a list with only the unused entry 0. An empty path, which means a refused name,
  // still fails.
  if (!existe(arquivo)) return std::vector<TPontoControle>(1);
  auto r = lerTabelaRegistros<TPontoControle>(arquivo, kMaxPontosModelo, "pontos");
  if (!r) return r;
  // Positions are whole millimetres within +-kLimiteCoordenadaMm: a node
  // enters a floor inactive as its negated x, which INT_MIN does not have.
  for (std::size_t k = 1; k < r->size(); ++k) {
    const TPontoControle& p = (*r)[k];
    // llabs works on a wider type than int, so even INT_MIN has an absolute value and is caught by
    // the comparison.
    if (std::llabs(p.x) > kLimiteCoordenadaMm || std::llabs(p.y) > kLimiteCoordenadaMm)
      return R::falha(cformat("A lista de pontos da obra está danificada: ponto %d fora dos limites.", int(k)));
  }
  return r;
}

// The limit is that of the points, not one for pillars: this table has one record per point.
Resultado<std::vector<TPilarCalculo>> lerPilares(const fs::path& arquivo) {
  return lerTabelaRegistros<TPilarCalculo>(arquivo, kMaxPontosModelo, "pontos");
}
Resultado<std::vector<TVigaCalculo>> lerVigas(const fs::path& arquivo) {
  return lerTabelaRegistros<TVigaCalculo>(arquivo, kMaxVigasModelo, "vigas");
}
Resultado<std::vector<TLajeCalculo>> lerLajes(const fs::path& arquivo) {
  return lerTabelaRegistros<TLajeCalculo>(arquivo, kMaxLajesModelo, "lajes");
}

ResultadoSimples gravarPilares(const fs::path& arquivo, std::span<const TPilarCalculo> tabela, int32_t numero) {
  return gravarTabelaRegistros(arquivo, tabela, numero, kMaxPontosModelo, "pontos");
}
Resultado<std::string> conteudoPilares(std::span<const TPilarCalculo> tabela, int32_t numero) {
  return conteudoTabelaRegistros(tabela, numero, kMaxPontosModelo, "pontos");
}
ResultadoSimples gravarLajes(const fs::path& arquivo, std::span<const TLajeCalculo> tabela, int32_t numero) {
  return gravarTabelaRegistros(arquivo, tabela, numero, kMaxLajesModelo, "lajes");
}
Resultado<std::string> conteudoLajes(std::span<const TLajeCalculo> tabela, int32_t numero) {
  return conteudoTabelaRegistros(tabela, numero, kMaxLajesModelo, "lajes");
}

// Differs from the other record tables: the file ends at the last beam in use, and unused records
// before it are written as zeros whatever the table holds there. With numero = 5 and beams 1 and 3
// in use, the file has records 0 to 3, with 0 and 2 zeroed, and a reader counts 3 beams.
Resultado<std::string> conteudoVigas(std::span<const TVigaCalculo> tabela, int32_t numero) {
  using R = Resultado<std::string>;
  if (auto r = confereTabela(tabela.size(), numero, kMaxVigasModelo, "vigas"); !r) return R::falha(r.erro());
  // Stays 0 when no beam is in use; the file is then the single zeroed record 0.
  int32_t ultimo = 0;
  for (int32_t v = 1; v <= numero; ++v)
    if (registroVigaEmUso(tabela[std::size_t(v)])) ultimo = v;
  std::string dados(sizeof(TVigaCalculo) * (std::size_t(ultimo) + 1), '\0');
  for (int32_t v = 1; v <= ultimo; ++v)
    if (registroVigaEmUso(tabela[std::size_t(v)]))
      std::memcpy(&dados[sizeof(TVigaCalculo) * std::size_t(v)], &tabela[std::size_t(v)], sizeof(TVigaCalculo));
  return dados;
}

ResultadoSimples gravarVigas(const fs::path& arquivo, std::span<const TVigaCalculo> tabela, int32_t numero) {
  auto c = conteudoVigas(tabela, numero);
  if (!c) return falhou(c.erro());
  return grava(arquivo, *c);
}

ResultadoSimples lerRegistro(RecordFile& f, int32_t n, TPilarCalculo& r) { return lerUm(f, n, r); }
ResultadoSimples lerRegistro(RecordFile& f, int32_t n, TVigaCalculo& r) { return lerUm(f, n, r); }
ResultadoSimples lerRegistro(RecordFile& f, int32_t n, TLajeCalculo& r) { return lerUm(f, n, r); }
ResultadoSimples gravarRegistro(RecordFile& f, int32_t n, const TPilarCalculo& r) { return gravarUm(f, n, r); }
ResultadoSimples gravarRegistro(RecordFile& f, int32_t n, const TVigaCalculo& r) { return gravarUm(f, n, r); }
ResultadoSimples gravarRegistro(RecordFile& f, int32_t n, const TLajeCalculo& r) { return gravarUm(f, n, r); }

// ---- beam records ---------------------------------------------------------

bool registroVigaEmUso(const TVigaCalculo& viga) { return viga.Barra[0] != 0; }

// Checks the counts of a record before they are used to walk its fixed-size arrays; each limit is
// itself an accepted value. `numero` only serves the message.
ResultadoSimples verificarRegistroViga(const TVigaCalculo& v, int32_t numero) {
  if (v.NumeroDeBarras < 1 || v.NumeroDeBarras > kMaxBarrasViga)
    return falhou(cformat("Viga do registro %d com %d barras: o limite é %d.", numero, v.NumeroDeBarras,
                          kMaxBarrasViga));
  // No spans at all is accepted, whereas a beam without bars is not.
  if (v.NumeroDeVaos < 0 || v.NumeroDeVaos > kMaxVaosViga)
    return falhou(cformat("Viga do registro %d com %d vãos: o limite é %d vãos entre apoios.", numero,
                          v.NumeroDeVaos, kMaxVaosViga));
  // Every span slot is checked, also those beyond NumeroDeVaos, so a bad count in an unused slot
  // refuses the record too.
  for (int vao = 0; vao < kVaosViga; ++vao)
    if (v.NumeroDeCargas[vao] < 0 || v.NumeroDeCargas[vao] > kCargasVao)
      return falhou(cformat("Viga do registro %d com %d trechos de carga no vão %d: o limite é %d.", numero,
                            v.NumeroDeCargas[vao], vao, kCargasVao));
  return sucesso();
}

// The number of listed beams may be 0 and may fill the list completely; both section types must
// lie in 0 to 5.
ResultadoSimples verificarRegistroPilar(const TPilarCalculo& p, int32_t numero) {
  if (p.QtdVigasNo < 0 || p.QtdVigasNo > kVigasPorNo)
    return falhou(cformat("Ponto %d com %d vigas listadas: o limite é %d.", numero, p.QtdVigasNo, kVigasPorNo));
  if (p.TipoSecao < 0 || p.TipoSecao > 5 || p.TipoSecaoFixo < 0 || p.TipoSecaoFixo > 5)
    return falhou(cformat("Ponto %d com tipo de seção inválido (%d, %d).", numero, p.TipoSecao, p.TipoSecaoFixo));
  return sucesso();
}

ResultadoSimples marcarVigasNaoCalculadas(const fs::path& arquivo, int32_t NumeroDeVigas) {
  // With no beam file there is nothing to mark, which counts as success.
  if (!existe(arquivo)) return sucesso();
  RecordFile f;
  if (!f.open(arquivo, sizeof(TVigaCalculo), RecordFile::Mode::ReadWrite))
    return falhou("Não foi possível abrir o arquivo " + nomeDe(arquivo) + ".");
  // The file may hold fewer records than the model has beams, because conteudoVigas() cuts the
  // unused ones at the end: with 5 beams and 3 records only 1 to 3 are marked.
  const int32_t n = std::min(NumeroDeVigas, f.count());
  TVigaCalculo viga;
  for (int32_t i = 1; i <= n; ++i) {
    // The record is read whole and put back with only Status changed, so the other fields survive.
    // The file is changed in place, record by record: an error at record i leaves those before it
    // already marked.
    if (!f.get(i, viga))
      return falhou(cformat("Erro de leitura no registro %d do arquivo %s.", i, nomeDe(arquivo).c_str()));
    viga.Status = 0;
    if (!f.put(i, viga))
      return falhou(cformat("Erro de gravação no registro %d do arquivo %s.", i, nomeDe(arquivo).c_str()));
  }
  if (!f.flush()) return falhou("Erro de gravação no arquivo " + nomeDe(arquivo) + ".");
  return sucesso();
}

TPilarCalculo registroPilarPadrao(int32_t numeroDoNo) {
  TPilarCalculo p;
  p.NumeroPilar = numeroDoNo;
  // Within the 0 to 5 that verificarRegistroPilar() accepts.
  p.TipoSecaoFixo = 1;
  for (float& f : p.FatorViga) f = 1.0f;
  return p;
}

// ---- slab reactions -------------------------------------------------------

Resultado<ReacoesLajes> lerReacoesLajes(const fs::path& arquivo, int32_t numeroDeLajes) {
  using R = Resultado<ReacoesLajes>;
  // Checked before the resize below, which would otherwise turn a negative number into an enormous
  // size.
  if (numeroDeLajes < 0 || numeroDeLajes > kMaxLajesModelo)
    return R::falha(cformat("Número de lajes (%d) acima do limite de %d.", numeroDeLajes, kMaxLajesModelo));
  if (!existe(arquivo)) return R::ausente(semArquivo(arquivo));
  auto texto = TextReader::open(arquivo);
  if (!texto) return R::falha("Não foi possível ler o arquivo " + nomeDe(arquivo) + ".");
  ReacoesLajes r;
  r.Lajes.resize(std::size_t(numeroDeLajes) + 1);
  bool ok = true;
  // A short or garbled file is not an error here: reading stops, the remaining slabs keep zero
  // reactions, and LajesCompletas tells how many were read whole.
  for (int32_t s = 1; s <= numeroDeLajes && ok; ++s) {
    TReacaoLaje& laje = r.Lajes[std::size_t(s)];
    // The order in the file: four A, four B and four C values per slab. With 3 slabs asked and 30
    // values present, slabs 1 and 2 take 24, the third gets only 6 and is cleared, and
    // LajesCompletas ends at 2.
    double* valores[kValoresReacaoLaje] = {&laje.A[0], &laje.A[1], &laje.A[2], &laje.A[3],
                                           &laje.B[0], &laje.B[1], &laje.B[2], &laje.B[3],
                                           &laje.C[0], &laje.C[1], &laje.C[2], &laje.C[3]};
    for (double* v : valores) {
      double x = 0.0;
      if (!texto->readDouble(x) || !std::isfinite(x)) {
        ok = false;
        break;
      }
      *v = x;
    }
    if (!ok) laje = TReacaoLaje{};  // a slab read in part counts as no reaction
    else r.LajesCompletas = s;
  }
  return r;
}

// Packs two reactions into one float: the whole part is the weighted sum of A rounded down (F),
// the fraction is the weighted sum of B divided by F. Sums of 1200.7 and 300 give F = 1200 and 300
// / 1200 = 0.25, so 1200.25. `c` holds the weight of each of the four terms. The second member of
// the result is a warning, empty when nothing was lost to the limits below.
ReacaoEmpacotada empacotarReacaoLaje(const float c[4], const double A[4], const double B[4]) {
  double somaA = 0.0, somaB = 0.0;
  for (int i = 0; i < 4; ++i) {
    somaA += double(c[i]) * A[i];
    somaB += double(c[i]) * B[i];
  }
  // One NaN or infinite term is enough to make the sum non-finite, so the terms need no test of
  // their own.
  if (!std::isfinite(somaA)) return {0.0f, "Reação de laje inválida no bordo: reação considerada nula."};
  const float R_ = float(somaA);
  const float F = std::floor(R_);
  // A sum that is finite as a double may still be too large for a float; this second test catches
  // it after the conversion.
  if (!std::isfinite(F)) return {0.0f, "Reação de laje inválida no bordo: reação considerada nula."};
  // With F at zero or below, B / F cannot serve as a fraction, so only F is returned, without a
  // warning. A sum of 0.8 gives 0 and one of -3.2 gives -4.
  if (!(F > 0.0f)) return {F, {}};
  if (!std::isfinite(somaB) || somaB < 0.0)
    return {F, cformat("Reação de laje no bordo: segunda reação %.2f inválida, considerada nula (reação %.0f "
                       "mantida).",
                       std::isfinite(somaB) ? somaB : 0.0, double(F))};
  // B must be smaller than F, or the fraction would reach 1 and spill into the whole part.
  if (somaB < double(F)) {
    const float empacotada = float(double(F) + somaB / double(F));
    // Rounding to float can still push the value up to F + 1: with F = 1000 and B = 999.99999 the
    // nearest float is 1001, which would unpack as another reaction. Such a case falls through to
    // the limit below.
    if (std::floor(empacotada) == F) return {empacotada, {}};
  }
  // The largest fraction the packing can carry keeps F whole and the second
  // reaction as close to B as the format allows.
  float teto = std::nextafter(F + 1.0f, 0.0f);
  // From 16777216 up, F + 1 may not exist as a float: there F + 1.0f rounds back to F and the next
  // float below it is 16777215, which would change the whole part.
  if (std::floor(teto) != F) teto = F;  // no fraction left at this size
  // The limit shown is what unpacking will give back. For F = 100 and B = 150 the value is just
  // under 101, and the second reaction comes back as almost 100.
  return {teto, cformat("Reação de laje no bordo: segunda reação %.2f não cabe junto da reação %.0f, limitada a "
                        "%.2f.",
                        somaB, double(F), double((teto - F) * F))};
}

// Reverses empacotarReacaoLaje(): 1200.25 gives 1200 and 0.25 * 1200 = 300. The second value
// returns only as finely as a float allows: near 1200 neighbouring floats lie about 0.00012 apart,
// so it moves in steps of about 0.15. A whole number, zero and negatives included, gives 0 as the
// second value.
ReacaoDesempacotada desempacotarReacaoLaje(float p) {
  ReacaoDesempacotada r;
  r.Carga = std::floor(p);
  r.Variavel = (p - r.Carga) * r.Carga;
  return r;
}

// ---- marker, level copies, reset ------------------------------------------

ResultadoSimples gravarMarcaFundacao(const fs::path& arquivo, int32_t piso) {
  return grava(arquivo, cformat("%d\n", piso));
}

// Level count for the copies: 3 plus the repetitions of floors 1 to NumeroDePisos - 1; the last
// floor's own are not added. With QtdRepete = {0, 2, 1, 5} and 3 floors it is 3 + 2 + 1 = 6, so
// levels 0 to 5. Negative repetitions count as 0, and a short table ends the sum early.
int32_t niveisDeCopias(std::span<const int32_t> QtdRepete, int32_t NumeroDePisos) {
  int64_t soma = 0;
  for (int32_t p = 1; p < NumeroDePisos && std::size_t(p) < QtdRepete.size(); ++p)
    soma += std::max(0, QtdRepete[std::size_t(p)]);
  // Summed in 64 bits and then capped, so large repetition counts cannot wrap round to a negative
  // level count.
  return int32_t(std::min<int64_t>(3 + soma, INT32_MAX));
}

// Removes the pillar copies of levels below `niveis`. The "#" in the pattern is what spares the
// floors' own pillar files: "abcpi#.2" matches and "abcpi.2" does not.
void apagarCopiasPilares(std::string_view obra, int32_t niveis) {
  if (!isSafeProjectCode(obra)) return;
  const std::string copia = minusculas(std::string(obra) + "pi#.");
  apagarSemCaixa(obraDir(obra), [&](const std::string& nome) { return nomeDeNivel(nome, copia, "", niveis); });
}

// Besides the pillar copies, this removes the project's point list and the foundation markers, all
// in one listing of the folder. After it lerPontosObra() finds no file and starts from an empty
// list.
void reiniciarConsistencia(std::string_view obra, int32_t niveis) {
  if (!isSafeProjectCode(obra)) return;
  // Lower-cased because apagarSemCaixa() passes names in lower case; a pattern with a capital
  // letter would match nothing.
  const std::string lista = minusculas(std::string(obra) + "Pt.999");
  const std::string copia = minusculas(std::string(obra) + "pi#.");
  apagarSemCaixa(obraDir(obra), [&](const std::string& nome) {
    return nome == lista || nomeDeNivel(nome, copia, "", niveis) || nomeDeNivel(nome, "mpiso", ".v10", niveis);
  });
}

}  // namespace vz
