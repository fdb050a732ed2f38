#include "shared/textio.h"

#include "shared/falhas.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <locale.h>
#include <unistd.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace vz {

namespace {

locale_t cLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::string vcformat(const char* fmt, va_list ap) {
  locale_t old = uselocale(cLocale());
  va_list ap2;
  va_copy(ap2, ap);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, fmt, ap);
  std::string out;
  if (n >= 0 && std::size_t(n) < sizeof small) {
    out.assign(small, std::size_t(n));
  } else if (n >= 0) {
    out.resize(std::size_t(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, ap2);
    out.resize(std::size_t(n));
  }
  va_end(ap2);
  uselocale(old);
  return out;
}

std::string cformat(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = vcformat(fmt, ap);
  va_end(ap);
  return s;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  // One read of the whole file into a buffer of its size.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string data;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long n = std::ftell(f);
    if (n > 0) data.resize(std::size_t(n));
    std::rewind(f);
  }
  std::size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), f);
  data.resize(got);
  // A file that grew meanwhile, or one whose size is not known in advance.
  char buf[65536];
  std::size_t k;
  while ((k = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, k);
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return std::nullopt;
  return data;
}

std::optional<TextReader> TextReader::open(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  auto data = readWholeFile(path);
  if (!data) return std::nullopt;
  return TextReader(std::move(*data));
}

void TextReader::skipSpace() {
  while (pos_ < data_.size() && isBlank(data_[pos_])) ++pos_;
}

void TextReader::dropRestOfLine() {
  while (pos_ < data_.size() && data_[pos_] != '\n') ++pos_;
  if (pos_ < data_.size()) ++pos_;
}

// The longest prefix that looks like a number as scanf would take it.
bool TextReader::numberToken(std::string_view& tok, bool allowFraction) {
  skipSpace();
  std::size_t p = pos_;
  const std::size_t n = data_.size();
  if (p < n && (data_[p] == '+' || data_[p] == '-')) ++p;
  std::size_t digits = 0;
  while (p < n && data_[p] >= '0' && data_[p] <= '9') { ++p; ++digits; }
  if (allowFraction) {
    if (p < n && data_[p] == '.') {
      ++p;
      while (p < n && data_[p] >= '0' && data_[p] <= '9') { ++p; ++digits; }
    }
    if (digits > 0 && p < n && (data_[p] == 'e' || data_[p] == 'E')) {
      std::size_t q = p + 1;
      if (q < n && (data_[q] == '+' || data_[q] == '-')) ++q;
      std::size_t ed = 0;
      while (q < n && data_[q] >= '0' && data_[q] <= '9') { ++q; ++ed; }
      if (ed > 0) p = q;
    }
  }
  if (digits == 0) {
    if (pos_ < n) dropRestOfLine();
    return false;
  }
  tok = std::string_view(data_).substr(pos_, p - pos_);
  pos_ = p;
  return true;
}

bool TextReader::readInt(int32_t& v) {
  std::string_view tok;
  if (!numberToken(tok, false)) return false;
  if (!tok.empty() && tok.front() == '+') tok.remove_prefix(1);
  long long x = 0;
  auto r = std::from_chars(tok.data(), tok.data() + tok.size(), x);
  if (r.ec == std::errc::result_out_of_range) x = (tok.front() == '-') ? INT32_MIN : INT32_MAX;
  if (x > INT32_MAX) x = INT32_MAX;
  if (x < INT32_MIN) x = INT32_MIN;
  v = int32_t(x);
  // Whatever follows the number on its line that is not a blank is not part
  // of this value (e.g. "12.5" read as an integer): drop it with the line.
  if (pos_ < data_.size() && !isBlank(data_[pos_])) dropRestOfLine();
  skipSpace();
  return true;
}

std::string_view TextReader::peekValue() const {
  std::size_t p = pos_;
  while (p < data_.size() && isBlank(data_[p])) ++p;
  std::size_t q = p;
  while (q < data_.size() && !isBlank(data_[q])) ++q;
  return std::string_view(data_).substr(p, q - p);
}

int32_t TextReader::lineOfValueAt(std::size_t pos) const {
  std::size_t p = std::min(pos, data_.size());
  while (p < data_.size() && isBlank(data_[p])) ++p;
  int32_t linha = 1;
  for (std::size_t i = 0; i < p; ++i)
    if (data_[i] == '\n') ++linha;
  return linha;
}

bool TextReader::readWholeInt(int32_t& v) {
  std::string_view t = peekValue();
  const bool negativo = !t.empty() && t.front() == '-';
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
  if (t.empty()) return readInt(v);  // end of file: readInt's own answer
  long long x = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), x);
  // The magnitude up to INT32_MAX, or one more below zero: "-2147483648",
  // which "%d" writes for INT32_MIN, reads back.
  const long long maximo = negativo ? -(long long)(INT32_MIN) : INT32_MAX;
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || x > maximo) return false;
  return readInt(v);
}

template <class T>
bool TextReader::readReal(T& v) {
  std::string_view tok;
  if (!numberToken(tok, true)) return false;
  if (!tok.empty() && tok.front() == '+') tok.remove_prefix(1);
  T x = 0;
  auto r = std::from_chars(tok.data(), tok.data() + tok.size(), x);
  if (r.ec != std::errc()) {
    if constexpr (std::is_same_v<T, float>)
      x = std::strtof(std::string(tok).c_str(), nullptr);
    else
      x = std::strtod(std::string(tok).c_str(), nullptr);
  }
  // A real beyond the type's range ("1e39" for a float) is no number the file
  // can hold: it would read as infinity, which "%f" writes as "inf" and no
  // reading takes back. Left as it was, its line dropped, as a line that is
  // not a number.
  const bool cabe = std::isfinite(x);
  if (pos_ < data_.size() && (!cabe || !isBlank(data_[pos_]))) dropRestOfLine();
  skipSpace();
  if (!cabe) return false;
  v = x;
  return true;
}

bool TextReader::readDouble(double& v) { return readReal(v); }

bool TextReader::readFloat(float& v) { return readReal(v); }

bool TextReader::readLine(std::string& s, std::size_t maxChars) {
  if (pos_ >= data_.size()) return false;
  std::size_t e = data_.find('\n', pos_);
  std::size_t next = (e == std::string::npos) ? data_.size() : e + 1;
  if (e == std::string::npos) e = data_.size();
  std::size_t end = e;
  if (end > pos_ && data_[end - 1] == '\r') --end;
  std::size_t len = end - pos_;
  if (len > maxChars) len = maxChars;
  s.assign(data_, pos_, len);
  pos_ = next;
  return true;
}

bool TextReader::skipLine() {
  if (pos_ >= data_.size()) return false;
  dropRestOfLine();
  return true;
}

void TextWriter::printf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  buf_ += vcformat(fmt, ap);
  va_end(ap);
}

void TextWriter::line(std::string_view text) {
  buf_.append(text);
  buf_.push_back('\n');
}

bool TextWriter::commit(const std::filesystem::path& path, std::string* err) const {
  return writeFileAtomic(path, buf_, err);
}

namespace {
thread_local int escritasEmLote = 0;  // BatchedWriteScope depth on this thread
}  // namespace

BatchedWriteScope::BatchedWriteScope() { ++escritasEmLote; }
BatchedWriteScope::~BatchedWriteScope() { --escritasEmLote; }
bool BatchedWriteScope::ativo() { return escritasEmLote > 0; }

namespace {

// What escreveTemporario does with the data once written: flush it to disk
// and wait; start its write to disk without waiting (a batch that flushes
// each file later finds the data on its way); leave it to the system.
enum class ParaODisco { Espera, Inicia, Nada };

// Writes `data` whole to a new file beside `path`, then `descarga`; its name
// in `tmp`. On failure nothing is left and `why` says why.
bool escreveTemporario(const std::filesystem::path& path, std::string_view data, ParaODisco descarga, std::string& tmp,
                       std::string& why) {
  // "<name>.tmp" and six characters: a name of this process (its id and a
  // count), another one when a file left by another process holds it. Made
  // with the user's usual permissions at once (no second call to set them).
  static std::atomic<std::uint64_t> contador{0};
  static constexpr char kLetras[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  int fd = -1;
  for (int tentativa = 0; fd < 0 && tentativa < 1000; ++tentativa) {
    std::uint64_t v = std::uint64_t(::getpid()) * 2654435761u + contador++;
    tmp = path.string() + ".tmp";
    for (int i = 0; i < 6; ++i, v /= 62) tmp += kLetras[v % 62];
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  auto falha = [&](bool fechar) {
    why = std::strerror(errno);
    if (fechar) ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      return falha(true);
    }
    p += w;
    left -= std::size_t(w);
  }
  if (descarga == ParaODisco::Espera && ::fsync(fd) != 0 && errno != EINVAL) return falha(true);
  // Only a start (no wait, no report of the write's own outcome: the later
  // flush reports that); a file system that cannot do it is simply left to
  // the later flush.
  if (descarga == ParaODisco::Inicia && data.size() > 0 &&
      ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) != 0 && errno != EINVAL && errno != ENOSYS &&
      errno != ESPIPE)
    return falha(true);
  if (::close(fd) != 0) return falha(false);
  return true;
}

}  // namespace

bool writeFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* err) {
  auto fail = [&](const std::string& why) {
    if (err) *err = "Não foi possível gravar o arquivo " + path.string() + " (" + why + ")";
    return false;
  };
  // A test may fail each step (the write of the data, the flush to disk, the
  // rename into place) with an errno value, as a full disk or a refused
  // rename would.
  std::string tmp, why;
  if (int e = falhaDeTeste(OperacaoArquivo::Escrita, path)) return fail(std::strerror(e));
  if (!escreveTemporario(path, data, escritasEmLote == 0 ? ParaODisco::Espera : ParaODisco::Nada, tmp, why))
    return fail(why);
  if (int e = falhaDeTeste(OperacaoArquivo::Descarga, path)) {
    ::unlink(tmp.c_str());
    return fail(std::strerror(e));
  }
  const int recusada = falhaDeTeste(OperacaoArquivo::Renomeio, path);
  if (recusada || ::rename(tmp.c_str(), path.c_str()) != 0) {
    why = std::strerror(recusada ? recusada : errno);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  return true;
}

// ---- FileBatch ------------------------------------------------------------

namespace {

FileBatch::Fault& falhaInjetada() {
  static FileBatch::Fault f;
  return f;
}

// False when the test hook refuses the step (errno then says "I/O error").
// The hook is called one step at a time, whatever thread runs the step.
bool passoPermitido(FileBatch::Step passo, std::size_t indice) {
  const auto& f = falhaInjetada();
  if (!f) return true;
  static std::mutex umPorVez;
  std::lock_guard trava(umPorVez);
  if (f(passo, indice)) return true;
  errno = EIO;
  return false;
}

// Threads that wait together for a batch's files to reach the disk. Each
// spends its time waiting, not computing.
constexpr std::size_t kFiosDeDescarga = 8;

std::filesystem::path pastaDe(const std::filesystem::path& p) {
  auto pasta = p.parent_path();
  return pasta.empty() ? std::filesystem::path(".") : pasta;
}

// fsync of a folder (its entries: names made, renamed, removed).
bool sincronizaPasta(const std::filesystem::path& pasta) {
  int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  const int e = errno;
  ::close(fd);
  errno = e;
  return ok;
}

// The data of every file written on the folder's file system, flushed in one
// call: also whatever every other program has written there and not yet
// flushed.
bool sincronizaSistemaDaPasta(const std::filesystem::path& pasta) {
  int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::syncfs(fd) == 0;
  const int e = errno;
  ::close(fd);
  errno = e;
  return ok;
}

FileBatch::Flush& descargaImposta() {
  static FileBatch::Flush f = FileBatch::Flush::Automatic;
  return f;
}

// Data written on this machine and not yet on disk (kB): what a flush of a
// whole file system may have to wait for. -1 when not known.
long dadosPorGravarKb() {
  std::FILE* f = std::fopen("/proc/meminfo", "re");
  if (!f) return -1;
  long total = -1;
  char linha[128];
  int achados = 0;
  while (achados < 2 && std::fgets(linha, sizeof linha, f)) {
    long kb = 0;
    if (std::sscanf(linha, "Dirty: %ld kB", &kb) == 1 || std::sscanf(linha, "Writeback: %ld kB", &kb) == 1) {
      total = (total < 0 ? 0 : total) + kb;
      ++achados;
    }
  }
  std::fclose(f);
  return achados == 2 ? total : -1;
}

// Below this much data waiting on the whole machine, one flush of the file
// system (which also writes it) costs less than flushing each of thousands
// of files on its own, which takes more processor time and a few writes to
// disk a file; above it, the flush of the file system costs about a second
// a gigabyte waiting and flushing each file costs less.
constexpr long kPoucoPorGravarKb = 512 * 1024;

// The data of one file written by a batch (and what is needed to read it
// back: its size, where its blocks are) flushed to disk. The file is opened
// again by the name it will be renamed from, so what is flushed is what the
// rename puts in place; an error of its earlier write is reported here.
bool descarregaArquivo(const std::string& nome) {
  int fd = ::open(nome.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fdatasync(fd) == 0 || errno == EINVAL;
  const int e = errno;
  ::close(fd);
  errno = e;
  return ok;
}

}  // namespace

void FileBatch::setFault(Fault f) { falhaInjetada() = std::move(f); }

void FileBatch::setFlush(Flush f) { descargaImposta() = f; }

int FileBatch::removeLeftovers(const std::filesystem::path& folder,
                               const std::function<bool(std::string_view name)>& isDestination) {
  constexpr std::string_view kMarca = ".tmp";
  constexpr std::size_t kSufixo = 4 + 6;  // ".tmp" and mkstemp's six characters
  int removidos = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), fim; !ec && it != fim; it.increment(ec)) {
    const std::string nome = it->path().filename().string();
    if (nome.size() <= kSufixo || std::string_view(nome).substr(nome.size() - kSufixo, kMarca.size()) != kMarca)
      continue;
    if (!isDestination(std::string_view(nome).substr(0, nome.size() - kSufixo))) continue;
    std::error_code e2;
    if (it->is_regular_file(e2) && std::filesystem::remove(it->path(), e2)) ++removidos;
  }
  return removidos;
}

FileBatch::~FileBatch() { descarta(); }

void FileBatch::descarta() {
  for (Item& it : itens_)
    if (!it.temporario.empty()) {
      ::unlink(it.temporario.c_str());
      it.temporario.clear();
    }
}

bool FileBatch::add(const std::filesystem::path& path, std::string_view data, std::string* err) {
  if (itens_.empty()) {
    const Flush imposta = descargaImposta();
    if (imposta != Flush::Automatic) {
      porArquivo_ = imposta == Flush::EachFile;
    } else {
      const long kb = dadosPorGravarKb();
      porArquivo_ = kb < 0 || kb >= kPoucoPorGravarKb;
    }
  }
  std::string tmp, why;
  if (!passoPermitido(Step::Write, itens_.size()) ||
      !escreveTemporario(path, data, porArquivo_ ? ParaODisco::Inicia : ParaODisco::Nada, tmp, why)) {
    if (why.empty()) why = std::strerror(errno);
    if (err) *err = "Não foi possível gravar o arquivo " + path.string() + " (" + why + ")";
    descarta();
    itens_.clear();
    return false;
  }
  itens_.push_back({path, std::move(tmp)});
  return true;
}

bool FileBatch::commit(std::string* err) {
  auto falha = [&](const std::filesystem::path& arquivo) {
    if (err) *err = "Não foi possível gravar o arquivo " + arquivo.string() + " (" + std::strerror(errno) + ")";
    descarta();
    itens_.clear();
    return false;
  };
  if (itens_.empty()) return true;
  std::vector<std::filesystem::path> pastas;
  for (const Item& it : itens_) {
    auto pasta = pastaDe(it.destino);
    if (std::find(pastas.begin(), pastas.end(), pasta) == pastas.end()) pastas.push_back(std::move(pasta));
  }
  const std::size_t n = itens_.size();
  // The data first, every file's, before any rename: no name points at a
  // file whose data may still be lost.
  if (!porArquivo_) {
    // Little else waits to be written: one flush of the file system.
    if (!passoPermitido(Step::Sync, 0)) return falha(itens_.front().destino);
    for (const auto& pasta : pastas)
      if (!sincronizaSistemaDaPasta(pasta)) return falha(itens_.front().destino);
  } else {
    // Much else waits to be written (a flush of the file system would wait
    // for all of it): each file is flushed on its own. Their writes were
    // started as they were written, and a few threads wait for them
    // together, so the disk sees them all at once, not one after another.
    std::atomic<std::size_t> proximo{0};
    std::atomic<bool> parar{false};
    std::mutex trava;
    std::size_t falhou = n;
    int erroDaFalha = 0;
    auto descarrega = [&] {
      for (std::size_t i; !parar.load() && (i = proximo++) < n;) {
        if (passoPermitido(Step::Sync, i) && descarregaArquivo(itens_[i].temporario)) continue;
        std::lock_guard t(trava);
        if (i < falhou) {
          falhou = i;
          erroDaFalha = errno;
        }
        parar = true;
      }
    };
    const std::size_t fios = std::min<std::size_t>(n, kFiosDeDescarga);
    std::vector<std::thread> ajudantes;
    for (std::size_t k = 1; k < fios; ++k) {
      try {
        ajudantes.emplace_back(descarrega);
      } catch (const std::system_error&) {
        break;  // no more threads: fewer wait together
      }
    }
    descarrega();
    for (auto& t : ajudantes) t.join();
    if (falhou < n) {
      errno = erroDaFalha;
      return falha(itens_[falhou].destino);
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    Item& it = itens_[i];
    // The last file's name goes in only after every other name is on disk.
    if (i == n - 1 && n > 1) {
      if (!passoPermitido(Step::FolderSync, 0)) return falha(it.destino);
      for (const auto& pasta : pastas)
        if (!sincronizaPasta(pasta)) return falha(it.destino);
    }
    if (!passoPermitido(Step::Rename, i) || ::rename(it.temporario.c_str(), it.destino.c_str()) != 0)
      return falha(it.destino);
    it.temporario.clear();
  }
  if (!passoPermitido(Step::FolderSync, 1)) return falha(itens_.back().destino);
  for (const auto& pasta : pastas)
    if (!sincronizaPasta(pasta)) return falha(itens_.back().destino);
  itens_.clear();
  return true;
}

}  // namespace vz
