#include "shared/gravacao.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <system_error>

#include "shared/falhas.h"
#include "shared/textio.h"

namespace vz {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// The folder lock.

namespace {

struct TravaTomada {
  int fd = -1;  // -1: the file system keeps no locks; taken as held
  int vezes = 0;
};

std::mutex& mutexTravas() {
  static std::mutex m;
  return m;
}
std::map<std::string, TravaTomada>& travas() {
  static std::map<std::string, TravaTomada> t;
  return t;
}

std::string chaveDaPasta(const fs::path& pasta) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(pasta.empty() ? fs::path(".") : pasta, ec);
  return (ec ? pasta : c).string();
}

}  // namespace

TravaDeGravacao::TravaDeGravacao(const fs::path& pasta, std::chrono::milliseconds espera)
    : pasta_(chaveDaPasta(pasta)) {
  {
    std::lock_guard<std::mutex> g(mutexTravas());
    auto it = travas().find(pasta_.string());
    if (it != travas().end()) {
      ++it->second.vezes;
      ok_ = true;
      return;
    }
  }
  const int fd = ::open(pasta_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    // A folder that cannot be opened holds nothing to protect: the reads
    // and writes that follow fail with their own messages.
    std::lock_guard<std::mutex> g(mutexTravas());
    auto& t = travas()[pasta_.string()];
    ++t.vezes;
    ok_ = true;
    return;
  }
  const auto limite = std::chrono::steady_clock::now() + espera;
  int guardado = fd;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      // No advisory locks here (some network file systems).
      ::close(fd);
      guardado = -1;
      break;
    }
    if (std::chrono::steady_clock::now() >= limite) {
      ::close(fd);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::lock_guard<std::mutex> g(mutexTravas());
  auto& t = travas()[pasta_.string()];
  if (t.vezes > 0 && guardado >= 0) ::close(guardado);  // another thread of this process took it meanwhile
  else if (t.vezes == 0) t.fd = guardado;
  ++t.vezes;
  ok_ = true;
}

TravaDeGravacao::~TravaDeGravacao() {
  if (!ok_) return;
  std::lock_guard<std::mutex> g(mutexTravas());
  auto it = travas().find(pasta_.string());
  if (it == travas().end()) return;
  if (--it->second.vezes > 0) return;
  if (it->second.fd >= 0) ::close(it->second.fd);  // closing releases the lock
  travas().erase(it);
}

std::string TravaDeGravacao::erro() const {
  return "A pasta " + pasta_.string() +
         " está sendo gravada por outro programa da suíte; tente de novo em alguns instantes";
}

// ---------------------------------------------------------------------------
// The commit.

void GravacaoDoPiso::adiciona(fs::path destino, std::string conteudo) {
  arquivos_.emplace_back(std::move(destino), std::move(conteudo));
}

namespace {

// One file of a commit: where it goes, its staged content and, when the file
// existed, its previous content under a second name.
struct ItemGravacao {
  fs::path destino, novo, anterior;  // `anterior` empty: there was no file
};

constexpr const char* kCabecalhoDiario = "gravacao do piso";
constexpr const char* kPreparando = "preparando";
constexpr const char* kConfirmada = "confirmada";
constexpr const char* kDesfazendo = "desfazendo";

std::string textoDiario(const fs::path& diario, const std::vector<ItemGravacao>& itens, const char* estado) {
  const fs::path pasta = diario.parent_path();
  auto rel = [&](const fs::path& p) { return p.empty() ? std::string("-") : p.lexically_relative(pasta).string(); };
  std::string t = std::string(kCabecalhoDiario) + "\n" + estado + "\n" + std::to_string(itens.size()) + "\n";
  for (const auto& it : itens) t += rel(it.destino) + "\n" + rel(it.novo) + "\n" + rel(it.anterior) + "\n";
  return t;
}

// A name as a journal holds it ("-": none), relative to the journal's folder.
// Every name stays beside that folder: nothing in a damaged journal may lead
// a write, a rename or a removal elsewhere.
bool nomeDoDiario(const fs::path& pasta, const std::string& l, fs::path& out) {
  if (l == "-") return true;
  const fs::path rel(l);
  if (l.empty() || rel.is_absolute()) return false;
  int subidas = 0;
  for (const auto& c : rel) {
    if (c == "..") ++subidas;
    else if (c == ".") return false;
  }
  if (subidas > 1 || (subidas == 1 && *rel.begin() != "..")) return false;
  out = pasta / rel;
  return true;
}

// The journal's state and items; nothing when it is not a journal.
std::optional<std::pair<std::string, std::vector<ItemGravacao>>> leDiario(const fs::path& diario) {
  auto dados = readWholeFile(diario);
  if (!dados) return std::nullopt;
  std::vector<std::string> linhas;
  std::size_t pos = 0;
  while (pos < dados->size()) {
    std::size_t e = dados->find('\n', pos);
    if (e == std::string::npos) e = dados->size();
    std::string l = dados->substr(pos, e - pos);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linhas.push_back(std::move(l));
    pos = e + 1;
  }
  if (linhas.size() < 3 || linhas[0] != kCabecalhoDiario) return std::nullopt;
  if (linhas[1] != kPreparando && linhas[1] != kConfirmada && linhas[1] != kDesfazendo) return std::nullopt;
  std::size_t n = 0;
  auto r = std::from_chars(linhas[2].data(), linhas[2].data() + linhas[2].size(), n);
  if (r.ec != std::errc() || r.ptr != linhas[2].data() + linhas[2].size()) return std::nullopt;
  if (n > (linhas.size() - 3) / 3) return std::nullopt;
  const fs::path pasta = diario.parent_path();
  auto caminho = [&](const std::string& l, fs::path& out) { return nomeDoDiario(pasta, l, out); };
  std::vector<ItemGravacao> itens(n);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t b = 3 + 3 * k;
    if (!caminho(linhas[b], itens[k].destino) || !caminho(linhas[b + 1], itens[k].novo) ||
        !caminho(linhas[b + 2], itens[k].anterior) || itens[k].destino.empty() || itens[k].novo.empty())
      return std::nullopt;
  }
  return std::make_pair(linhas[1], std::move(itens));
}

void renomeiaPadrao(const fs::path& de, const fs::path& para, std::error_code& ec) {
  if (operacaoRecusada(OperacaoArquivo::Renomeio, para)) {
    ec = std::make_error_code(std::errc::io_error);
    return;
  }
  fs::rename(de, para, ec);
}

bool existe(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

void apaga(const fs::path& p) {
  std::error_code ec;
  if (!p.empty()) fs::remove(p, ec);
}

// Removes the temporary files that a write of one of `nomes` killed half-way
// left ("<name>.tmpXXXXXX"), folder by folder.
void apagaTemporarios(const std::vector<fs::path>& nomes) {
  std::map<fs::path, std::set<std::string>> porPasta;
  for (const auto& n : nomes)
    if (!n.empty()) porPasta[n.parent_path()].insert(n.filename().string() + ".tmp");
  for (const auto& [pasta, prefixos] : porPasta) {
    std::error_code ec;
    fs::directory_iterator it(pasta.empty() ? fs::path(".") : pasta, ec), fim;
    std::vector<fs::path> restos;
    for (; !ec && it != fim; it.increment(ec)) {
      const std::string nome = it->path().filename().string();
      if (nome.size() < 7) continue;
      const std::string prefixo = nome.substr(0, nome.size() - 6);  // mkstemp's six characters
      if (prefixos.count(prefixo)) restos.push_back(it->path());
    }
    for (const auto& r : restos) apaga(r);
  }
}

std::string falhaRenomear(const fs::path& destino, const std::error_code& ec) {
  return "Não foi possível gravar o arquivo " + destino.string() + " (" + ec.message() + ")";
}

// Puts every previous file back and removes the staged ones. True when all
// are back.
bool desfaz(const std::vector<ItemGravacao>& itens, const GravacaoDoPiso::Renomeia& ren, std::string* err) {
  bool ok = true;
  for (const auto& it : itens) {
    if (!it.anterior.empty()) {
      if (existe(it.anterior)) {
        std::error_code ec;
        ren(it.anterior, it.destino, ec);
        if (ec) {
          if (ok && err) *err += "; " + falhaRenomear(it.destino, ec);
          ok = false;
          continue;
        }
        // Two names of one file: the rename leaves both in place.
        apaga(it.anterior);
      }
    } else if (!existe(it.novo)) {
      // A file the commit created and already put in place.
      apaga(it.destino);
    }
    apaga(it.novo);
  }
  return ok;
}

// A commit killed while staging: the destinations were never touched, so the
// staged and previous copies only go.
void descarta(const std::vector<ItemGravacao>& itens) {
  for (const auto& it : itens) apaga(it.novo), apaga(it.anterior);
}

// Renames what is still staged into place.
bool completa(const std::vector<ItemGravacao>& itens, const GravacaoDoPiso::Renomeia& ren, std::string* err) {
  for (const auto& it : itens) {
    if (!existe(it.novo)) continue;
    std::error_code ec;
    ren(it.novo, it.destino, ec);
    if (ec) {
      if (err) *err = falhaRenomear(it.destino, ec);
      return false;
    }
  }
  for (const auto& it : itens) apaga(it.anterior);
  return true;
}

// The temporary files the writes of a commit may leave: the journal's and
// each staged file's.
std::vector<fs::path> temporariosDe(const fs::path& diario, const std::vector<ItemGravacao>& itens) {
  std::vector<fs::path> nomes{diario};
  for (const auto& it : itens) nomes.push_back(it.novo);
  return nomes;
}

}  // namespace

bool GravacaoDoPiso::grava(std::string* err) {
  const Renomeia ren = renomeia ? renomeia : Renomeia(renomeiaPadrao);
  std::optional<TravaDeGravacao> trava;
  if (!diario_.empty()) {
    trava.emplace(diario_.parent_path());
    if (!trava->ok()) {
      if (err) *err = trava->erro();
      return false;
    }
  }
  const std::string pid = std::to_string(::getpid());
  // 1. Every name first; the journal lists them before any exists.
  std::vector<ItemGravacao> itens;
  for (const auto& [destino, conteudo] : arquivos_) {
    std::error_code ec;
    fs::path pasta = destino.parent_path();
    if (!pasta.empty() && !fs::is_directory(pasta, ec)) {
      if (err) *err = "Pasta " + pasta.string() + " não encontrada";
      return false;
    }
    ItemGravacao it{destino, destino, {}};
    it.novo += ".novo" + pid;
    if (existe(destino)) {
      it.anterior = destino;
      it.anterior += ".anterior" + pid;
    }
    itens.push_back(std::move(it));
  }
  auto limpa = [&] {
    descarta(itens);
    if (!diario_.empty()) apaga(diario_);
  };
  if (!diario_.empty() && !writeFileAtomic(diario_, textoDiario(diario_, itens, kPreparando), err)) return false;
  // 2. Everything staged and the previous files kept under a second name.
  for (std::size_t i = 0; i < itens.size(); ++i) {
    ItemGravacao& it = itens[i];
    std::string why;
    if (!writeFileAtomic(it.novo, arquivos_[i].second, &why)) {
      if (err) *err = why.empty() ? "Não foi possível gravar o arquivo " + it.destino.string() : why;
      limpa();
      return false;
    }
    if (!it.anterior.empty()) {
      std::error_code ec;
      apaga(it.anterior);
      fs::create_hard_link(it.destino, it.anterior, ec);
      if (ec) {
        ec.clear();
        fs::copy_file(it.destino, it.anterior, fs::copy_options::overwrite_existing, ec);
      }
      if (ec) {
        if (err)
          *err = "Não foi possível guardar a versão anterior de " + it.destino.string() + " (" + ec.message() + ")";
        limpa();
        return false;
      }
    }
  }
  // 3. The commit.
  if (!diario_.empty() && !writeFileAtomic(diario_, textoDiario(diario_, itens, kConfirmada), err)) {
    limpa();
    return false;
  }
  // 4. Into place.
  for (std::size_t i = 0; i < itens.size(); ++i) {
    std::error_code ec;
    ren(itens[i].novo, itens[i].destino, ec);
    if (!ec) continue;
    std::string msg = falhaRenomear(itens[i].destino, ec);
    // Undone from the previous files; the journal says so first, so that a
    // kill while undoing is undone too, never finished half-way.
    if (!diario_.empty() && !writeFileAtomic(diario_, textoDiario(diario_, itens, kDesfazendo), nullptr)) {
      // The journal still holds the commit: the next reader finishes it.
      if (err) *err = msg;
      return false;
    }
    if (desfaz(itens, ren, &msg)) apaga(diario_);
    if (err) *err = msg;
    return false;
  }
  // 5. Done.
  for (const auto& it : itens) apaga(it.anterior);
  apaga(diario_);
  return true;
}

// ---------------------------------------------------------------------------
// The commit in place.

void GravacaoNoLugar::adiciona(fs::path destino, std::string conteudo) {
  itens_.push_back({std::move(destino), std::move(conteudo), std::nullopt, true});
}

void GravacaoNoLugar::adiciona(fs::path destino, std::string conteudo, std::string atual) {
  itens_.push_back({std::move(destino), std::move(conteudo), std::move(atual), true});
}

namespace {

constexpr const char* kCabecalhoNoLugar = "gravacao no lugar";
constexpr const char* kFimNoLugar = "fim";

// One file of an in-place journal: its content, or nothing when the file is
// to be removed (undoing a file the commit created).
struct ItemNoLugar {
  fs::path destino;
  std::optional<std::string_view> conteudo;
};

std::string textoNoLugar(const fs::path& diario, const char* estado, const std::vector<ItemNoLugar>& itens) {
  const fs::path pasta = diario.parent_path();
  std::size_t tamanho = 64;
  for (const auto& it : itens) tamanho += 300 + (it.conteudo ? it.conteudo->size() : 0);
  std::string t;
  t.reserve(tamanho);
  t += kCabecalhoNoLugar;
  t += '\n';
  t += estado;
  t += '\n';
  t += std::to_string(itens.size());
  t += '\n';
  for (const auto& it : itens) {
    t += it.destino.lexically_relative(pasta).string();
    t += '\n';
    if (it.conteudo) {
      t += std::to_string(it.conteudo->size());
      t += '\n';
      t += *it.conteudo;
    } else {
      t += '-';
    }
    t += '\n';
  }
  t += kFimNoLugar;
  t += '\n';
  return t;
}

// The state and items of an in-place journal held in `dados` (the views
// point into it); nothing when it is damaged or cut short.
std::optional<std::pair<std::string, std::vector<ItemNoLugar>>> leNoLugar(const fs::path& diario,
                                                                          const std::string& dados) {
  std::size_t pos = 0;
  auto linha = [&](std::string& l) {
    const std::size_t e = dados.find('\n', pos);
    if (e == std::string::npos) return false;
    l.assign(dados, pos, e - pos);
    pos = e + 1;
    return true;
  };
  auto numero = [](const std::string& l, std::size_t& n) {
    auto r = std::from_chars(l.data(), l.data() + l.size(), n);
    return !l.empty() && r.ec == std::errc() && r.ptr == l.data() + l.size();
  };
  std::string l, estado;
  std::size_t n = 0;
  if (!linha(l) || l != kCabecalhoNoLugar || !linha(estado) || (estado != kConfirmada && estado != kDesfazendo) ||
      !linha(l) || !numero(l, n) || n > dados.size())
    return std::nullopt;
  const fs::path pasta = diario.parent_path();
  std::vector<ItemNoLugar> itens(n);
  for (auto& it : itens) {
    if (!linha(l) || l == "-" || !nomeDoDiario(pasta, l, it.destino) || it.destino.empty() || !linha(l))
      return std::nullopt;
    if (l != "-") {
      std::size_t tamanho = 0;
      if (!numero(l, tamanho) || tamanho > dados.size() - pos) return std::nullopt;
      it.conteudo = std::string_view(dados).substr(pos, tamanho);
      pos += tamanho;
      if (pos >= dados.size() || dados[pos] != '\n') return std::nullopt;
      ++pos;
    }
  }
  // The end mark: a journal cut short is damaged, never taken as whole.
  if (!linha(l) || l != kFimNoLugar || pos != dados.size()) return std::nullopt;
  return std::make_pair(std::move(estado), std::move(itens));
}

std::string falhaGravar(const fs::path& destino, int e) {
  return "Não foi possível gravar o arquivo " + destino.string() + " (" + std::strerror(e) + ")";
}

// The folders of a commit, each opened once: every file is then opened by
// its name in its folder, without the whole path walked again for each.
class Pastas {
 public:
  Pastas() = default;
  Pastas(const Pastas&) = delete;
  Pastas& operator=(const Pastas&) = delete;
  ~Pastas() {
    for (const auto& [pasta, fd] : fds_)
      if (fd >= 0) ::close(fd);
  }
  // The folder's descriptor and the name to open in it (the whole path from
  // the working folder when the folder cannot be opened).
  std::pair<int, std::string> de(const fs::path& arquivo) {
    const fs::path pasta = arquivo.parent_path();
    auto it = std::find_if(fds_.begin(), fds_.end(), [&](const auto& e) { return e.first == pasta; });
    if (it == fds_.end()) {
      const int fd = ::open(pasta.empty() ? "." : pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_PATH);
      it = fds_.insert(fds_.end(), {pasta, fd});
    }
    if (it->second < 0) return {AT_FDCWD, arquivo.string()};
    return {it->second, arquivo.filename().string()};
  }

 private:
  std::vector<std::pair<fs::path, int>> fds_;
};

// Writes `dados` over the file in place (made when missing): the new bytes
// over the old ones, then the file cut to the new size when it was longer
// (`tamanhoAnterior`; negative when not known). The file is never emptied
// first: the file system keeps its blocks. False with the error in `err`.
bool escreveNoLugar(Pastas& pastas, const fs::path& destino, std::string_view dados, long long tamanhoAnterior,
                    std::string* err) {
  auto recusada = [&](OperacaoArquivo op) { return falhaDeTeste(op, destino); };
  if (int e = recusada(OperacaoArquivo::Escrita)) {
    if (err) *err = falhaGravar(destino, e);
    return false;
  }
  const auto [pasta, nome] = pastas.de(destino);
  const int fd = ::openat(pasta, nome.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  // A file under a second name (a backup that links the project's files
  // instead of copying them) must keep its content there, and a file that
  // cannot be written but sits in a folder that can is replaced as before:
  // both get a new file put in place whole.
  struct stat st {};
  const bool substitui = fd < 0 ? errno == EACCES : ::fstat(fd, &st) == 0 && st.st_nlink > 1;
  if (substitui) {
    if (fd >= 0) ::close(fd);
    return writeFileAtomic(destino, dados, err);
  }
  if (fd < 0) {
    if (err) *err = falhaGravar(destino, errno);
    return false;
  }
  auto falha = [&](int e) {
    ::close(fd);
    if (err) *err = falhaGravar(destino, e);
    return false;
  };
  std::size_t feito = 0;
  while (feito < dados.size()) {
    const ssize_t w = ::pwrite(fd, dados.data() + feito, dados.size() - feito, off_t(feito));
    if (w < 0) {
      if (errno == EINTR) continue;
      return falha(errno);
    }
    feito += std::size_t(w);
  }
  // The file's end: cut to the new size (a kill just before leaves the new
  // bytes followed by the old ones past them, which the journal mends).
  if (int e = recusada(OperacaoArquivo::Descarga)) return falha(e);
  if ((tamanhoAnterior < 0 || std::size_t(tamanhoAnterior) > dados.size()) && ::ftruncate(fd, off_t(dados.size())) != 0)
    return falha(errno);
  if (::close(fd) != 0) {
    if (err) *err = falhaGravar(destino, errno);
    return false;
  }
  return true;
}

// The whole content of a file into `out`; false with errno when it could not
// be read (ENOENT: there is no such file).
bool leInteiro(Pastas& pastas, const fs::path& p, std::string& out) {
  const auto [pasta, nome] = pastas.de(p);
  const int fd = ::openat(pasta, nome.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    errno = e;
    return false;
  }
  out.resize(std::size_t(st.st_size > 0 ? st.st_size : 0));
  std::size_t lido = 0;
  char resto[4096];
  for (;;) {
    // Into the string up to the size told, then into `resto`: a file that
    // grew meanwhile, or one whose size is not told, is read whole too.
    const bool cheio = lido == out.size();
    const ssize_t r = cheio ? ::read(fd, resto, sizeof resto) : ::read(fd, out.data() + lido, out.size() - lido);
    if (r < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      errno = e;
      return false;
    }
    if (r == 0) break;
    if (cheio) out.append(resto, std::size_t(r));
    lido += std::size_t(r);
  }
  out.resize(lido);
  ::close(fd);
  return true;
}

// Puts each item of an in-place journal in place (its content written, or
// the file removed). False with `err` at the first that could not be.
bool aplicaNoLugar(Pastas& pastas, const std::vector<ItemNoLugar>& itens, std::string* err) {
  for (const auto& it : itens) {
    if (it.conteudo) {
      if (!escreveNoLugar(pastas, it.destino, *it.conteudo, -1, err)) return false;
    } else if (const auto [pasta, nome] = pastas.de(it.destino);
               ::unlinkat(pasta, nome.c_str(), 0) != 0 && errno != ENOENT) {
      if (err) *err = "Não foi possível apagar o arquivo " + it.destino.string() + " (" + std::strerror(errno) + ")";
      return false;
    }
  }
  return true;
}

}  // namespace

bool GravacaoNoLugar::grava(std::string* err) {
  escritos_ = 0;
  TravaDeGravacao trava(diario_.parent_path());
  if (!trava.ok()) {
    if (err) *err = trava.erro();
    return false;
  }
  // 1. What changed. Each folder is checked once (a file cannot be made in a
  //    folder that is missing, and that is known before anything is written).
  Pastas pastas;
  std::vector<Item*> mudados;
  for (Item& it : itens_) {
    if (pastas.de(it.destino).first == AT_FDCWD) {
      if (err) *err = "Pasta " + it.destino.parent_path().string() + " não encontrada";
      return false;
    }
    if (!it.atual) {
      std::string atual;
      if (leInteiro(pastas, it.destino, atual)) {
        it.atual = std::move(atual);
      } else if (errno == ENOENT) {
        it.existia = false;
      } else {
        if (err) *err = "Não foi possível ler o arquivo " + it.destino.string() + " (" + std::strerror(errno) + ")";
        return false;
      }
    }
    if (!it.existia || *it.atual != it.conteudo) mudados.push_back(&it);
  }
  if (mudados.empty()) return true;
  // 2. The commit: the journal holds every new content.
  {
    std::vector<ItemNoLugar> novos;
    novos.reserve(mudados.size());
    for (const Item* it : mudados) novos.push_back({it->destino, std::string_view(it->conteudo)});
    if (!writeFileAtomic(diario_, textoNoLugar(diario_, kConfirmada, novos), err)) return false;
  }
  // 3. Every file written over.
  for (std::size_t i = 0; i < mudados.size(); ++i) {
    const Item& it = *mudados[i];
    std::string msg;
    if (escreveNoLugar(pastas, it.destino, it.conteudo, it.existia ? (long long)it.atual->size() : 0, &msg)) continue;
    // Undone from the previous contents, the journal saying so first, so
    // that a kill while undoing is undone too.
    std::vector<ItemNoLugar> anteriores;
    for (std::size_t k = 0; k <= i; ++k)
      anteriores.push_back({mudados[k]->destino, mudados[k]->existia ? std::optional<std::string_view>(*mudados[k]->atual)
                                                                     : std::nullopt});
    if (!writeFileAtomic(diario_, textoNoLugar(diario_, kDesfazendo, anteriores), nullptr)) {
      // The journal still holds the commit: the next reader finishes it.
      if (err) *err = msg;
      return false;
    }
    std::string porque;
    if (aplicaNoLugar(pastas, anteriores, &porque)) apaga(diario_);
    else msg += "; " + porque;
    if (err) *err = msg;
    return false;
  }
  // 4. Done.
  escritos_ = mudados.size();
  apaga(diario_);
  return true;
}

bool ConcluiGravacaoInterrompida(const fs::path& diario, std::string* err, const GravacaoDoPiso::Renomeia& renomeia) {
  TravaDeGravacao trava(diario.parent_path());
  if (!trava.ok()) {
    if (err) *err = trava.erro();
    return false;
  }
  if (!existe(diario)) {
    // A kill while the journal itself was first written leaves only its
    // temporary file.
    apagaTemporarios({diario});
    return true;
  }
  Pastas pastas;
  if (std::string dados; leInteiro(pastas, diario, dados) && dados.rfind(kCabecalhoNoLugar, 0) == 0) {
    auto d = leNoLugar(diario, dados);
    if (!d) {
      if (err) *err = "Registro de gravação " + diario.string() + " danificado";
      return false;
    }
    if (!aplicaNoLugar(pastas, d->second, err)) return false;
    apagaTemporarios({diario});
    apaga(diario);
    return true;
  }
  const GravacaoDoPiso::Renomeia ren = renomeia ? renomeia : GravacaoDoPiso::Renomeia(renomeiaPadrao);
  auto d = leDiario(diario);
  if (!d) {
    if (err) *err = "Registro de gravação " + diario.string() + " danificado";
    return false;
  }
  std::string msg;
  bool ok = true;
  if (d->first == kConfirmada) ok = completa(d->second, ren, &msg);
  else if (d->first == kDesfazendo) ok = desfaz(d->second, ren, &msg);
  else descarta(d->second);
  if (!ok) {
    if (err) *err = msg.rfind("; ", 0) == 0 ? msg.substr(2) : msg;
    return false;
  }
  apagaTemporarios(temporariosDe(diario, d->second));
  apaga(diario);
  return true;
}

}  // namespace vz
