#include "shared/gravacao.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <unistd.h>

#include "shared/textio.h"

namespace vz {

void GravacaoDoPiso::adiciona(std::filesystem::path destino, std::string conteudo) {
  arquivos_.emplace_back(std::move(destino), std::move(conteudo));
}

namespace {

namespace fs = std::filesystem;

// One file of a save: where it goes, its staged content and, when the file
// existed, its previous content under a second name.
struct ItemGravacao {
  fs::path destino, novo, anterior;  // `anterior` empty: there was no file
};

constexpr const char* kCabecalhoDiario = "gravacao do piso";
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
  if (linhas[1] != kConfirmada && linhas[1] != kDesfazendo) return std::nullopt;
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

void renomeiaPadrao(const fs::path& de, const fs::path& para, std::error_code& ec) { fs::rename(de, para, ec); }

bool existe(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

void apaga(const fs::path& p) {
  std::error_code ec;
  if (!p.empty()) fs::remove(p, ec);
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
      // A file the save created and already put in place.
      apaga(it.destino);
    }
    apaga(it.novo);
  }
  return ok;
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

}  // namespace

bool GravacaoDoPiso::grava(std::string* err) {
  const Renomeia ren = renomeia ? renomeia : Renomeia(renomeiaPadrao);
  const std::string pid = std::to_string(::getpid());
  std::vector<ItemGravacao> itens;
  auto limpa = [&] {
    for (const auto& it : itens) apaga(it.novo), apaga(it.anterior);
  };
  // 1. Everything staged and the previous files kept under a second name.
  for (const auto& [destino, conteudo] : arquivos_) {
    std::error_code ec;
    fs::path pasta = destino.parent_path();
    if (!pasta.empty() && !fs::is_directory(pasta, ec)) {
      if (err) *err = "Pasta " + pasta.string() + " não encontrada";
      limpa();
      return false;
    }
    ItemGravacao it{destino, destino, {}};
    it.novo += ".novo" + pid;
    std::string why;
    if (!writeFileAtomic(it.novo, conteudo, &why)) {
      if (err) *err = why.empty() ? "Não foi possível gravar o arquivo " + destino.string() : why;
      limpa();
      return false;
    }
    if (existe(destino)) {
      it.anterior = destino;
      it.anterior += ".anterior" + pid;
      apaga(it.anterior);
      fs::create_hard_link(destino, it.anterior, ec);
      if (ec) {
        ec.clear();
        fs::copy_file(destino, it.anterior, fs::copy_options::overwrite_existing, ec);
      }
      if (ec) {
        itens.push_back(it);
        if (err) *err = "Não foi possível guardar a versão anterior de " + destino.string() + " (" + ec.message() + ")";
        limpa();
        return false;
      }
    }
    itens.push_back(std::move(it));
  }
  // 2. The commit.
  if (!diario_.empty() && !writeFileAtomic(diario_, textoDiario(diario_, itens, kConfirmada), err)) {
    limpa();
    return false;
  }
  // 3. Into place.
  for (std::size_t i = 0; i < itens.size(); ++i) {
    std::error_code ec;
    ren(itens[i].novo, itens[i].destino, ec);
    if (!ec) continue;
    std::string msg = falhaRenomear(itens[i].destino, ec);
    // Undone from the previous files; the journal says so first, so that a
    // crash while undoing is undone too, never finished half-way.
    if (!diario_.empty() && !writeFileAtomic(diario_, textoDiario(diario_, itens, kDesfazendo), nullptr)) {
      // The journal still holds the commit: the next load finishes it.
      if (err) *err = msg;
      return false;
    }
    if (desfaz(itens, ren, &msg)) apaga(diario_);
    if (err) *err = msg;
    return false;
  }
  // 4. Done.
  for (const auto& it : itens) apaga(it.anterior);
  apaga(diario_);
  return true;
}

bool ConcluiGravacaoInterrompida(const fs::path& diario, std::string* err, const GravacaoDoPiso::Renomeia& renomeia) {
  if (!existe(diario)) return true;
  const GravacaoDoPiso::Renomeia ren = renomeia ? renomeia : GravacaoDoPiso::Renomeia(renomeiaPadrao);
  auto d = leDiario(diario);
  if (!d) {
    if (err) *err = "Registro de gravação " + diario.string() + " danificado";
    return false;
  }
  std::string msg;
  const bool ok = d->first == kConfirmada ? completa(d->second, ren, &msg) : desfaz(d->second, ren, &msg);
  if (!ok) {
    if (err) *err = msg.rfind("; ", 0) == 0 ? msg.substr(2) : msg;
    return false;
  }
  apaga(diario);
  return true;
}

}  // namespace vz
