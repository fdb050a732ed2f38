#include "shared/recordfile.h"

#include <cstring>
#include <sys/stat.h>

#include "shared/falhas.h"

namespace vz {

int32_t recordCountOf(const std::filesystem::path& path, std::size_t recordSize) {
  std::error_code ec;
  auto bytes = std::filesystem::file_size(path, ec);
  if (ec) return 0;
  return recordCount(bytes, recordSize);
}

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept {
  if (this != &o) {
    close();
    f_ = o.f_;
    size_ = o.size_;
    path_ = std::move(o.path_);
    mode_ = o.mode_;
    emMemoria_ = o.emMemoria_;
    memoria_ = std::move(o.memoria_);
    o.f_ = nullptr;
    o.emMemoria_ = false;
  }
  return *this;
}

bool RecordFile::open(const std::filesystem::path& path, std::size_t recordSize, Mode mode) {
  close();
  if (recordSize == 0) return false;
  size_ = recordSize;
  path_ = path;
  mode_ = mode;
  switch (mode) {
    case Mode::Read: f_ = std::fopen(path.c_str(), "rb"); break;
    case Mode::ReadWrite: f_ = std::fopen(path.c_str(), "r+b"); break;
    case Mode::ReadWriteCreate:
      f_ = std::fopen(path.c_str(), "r+b");
      if (!f_) f_ = std::fopen(path.c_str(), "w+b");
      break;
  }
  return f_ != nullptr;
}

void RecordFile::close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  emMemoria_ = false;
  memoria_.clear();
}

int32_t RecordFile::count() const {
  if (!f_) return 0;
  if (emMemoria_) return recordCount(memoria_.size(), size_);
  long here = std::ftell(f_);
  std::fseek(f_, 0, SEEK_END);
  long end = std::ftell(f_);
  std::fseek(f_, here, SEEK_SET);
  return end < 0 ? 0 : recordCount(std::uintmax_t(end), size_);
}

bool RecordFile::read(int32_t n, void* out) {
  if (!f_ || n < 0) return false;
  if (emMemoria_) {
    if (n > count()) return false;
    std::memcpy(out, memoria_.data() + std::size_t(n) * size_, size_);
    return true;
  }
  // A record past the last whole one reads short, so the file's size need not
  // be asked first (asking it moved the stream to the end and back, which
  // dropped the stream's buffer: each record read its block from the disk
  // again, and reading a file's records in order read each block many times).
  if (std::fseek(f_, long(n) * long(size_), SEEK_SET) != 0) return false;
  return std::fread(out, size_, 1, f_) == 1;
}

bool RecordFile::write(int32_t n, const void* in) {
  if (!f_ || n < 0) return false;
  if (emMemoria_) {
    const std::size_t fim = (std::size_t(n) + 1) * size_;
    // A record beyond the end grows the file; the gap reads as zero bytes, as
    // a seek past the end and a write leave it on disk.
    if (memoria_.size() < fim) memoria_.resize(fim, '\0');
    std::memcpy(memoria_.data() + std::size_t(n) * size_, in, size_);
    return true;
  }
  if (operacaoRecusada(OperacaoArquivo::Escrita, path_)) return false;
  if (std::fseek(f_, long(n) * long(size_), SEEK_SET) != 0) return false;
  return std::fwrite(in, size_, 1, f_) == 1;
}

bool RecordFile::flush() {
  if (!f_) return false;
  if (emMemoria_) return true;
  if (operacaoRecusada(OperacaoArquivo::Descarga, path_)) return false;
  return std::fflush(f_) == 0;
}

bool RecordFile::carregaEmMemoria() {
  if (!f_) return false;
  if (emMemoria_) return true;
  if (std::fflush(f_) != 0 || std::fseek(f_, 0, SEEK_END) != 0) return false;
  const long fim = std::ftell(f_);
  if (fim < 0 || std::fseek(f_, 0, SEEK_SET) != 0) return false;
  std::string dados(std::size_t(fim), '\0');
  if (!dados.empty() && std::fread(dados.data(), 1, dados.size(), f_) != dados.size()) return false;
  memoria_ = std::move(dados);
  emMemoria_ = true;
  return true;
}

void RecordFile::deixaMemoria() {
  emMemoria_ = false;
  memoria_.clear();
}

bool RecordFile::aindaNoCaminho() const {
  if (!f_) return false;
  struct stat aberto {}, noCaminho {};
  if (::fstat(::fileno(f_), &aberto) != 0 || ::stat(path_.c_str(), &noCaminho) != 0) return false;
  return aberto.st_dev == noCaminho.st_dev && aberto.st_ino == noCaminho.st_ino;
}

bool RecordFile::reabre() {
  const std::filesystem::path p = path_;
  const std::size_t tamanho = size_;
  const Mode m = mode_ == Mode::ReadWriteCreate ? Mode::ReadWrite : mode_;
  close();
  if (p.empty()) return false;
  return open(p, tamanho, m);
}

}  // namespace vz
