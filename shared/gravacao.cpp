#include "shared/gravacao.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sys/file.h>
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
  // Every name stays beside the journal's folder: nothing in a damaged
  // journal may lead a rename or a removal elsewhere.
  auto caminho = [&](const std::string& l, fs::path& out) {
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
  };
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
