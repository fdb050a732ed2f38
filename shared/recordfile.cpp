#include "shared/recordfile.h"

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
    o.f_ = nullptr;
  }
  return *this;
}

bool RecordFile::open(const std::filesystem::path& path, std::size_t recordSize, Mode mode) {
  close();
  if (recordSize == 0) return false;
  size_ = recordSize;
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
}

int32_t RecordFile::count() const {
  if (!f_) return 0;
  long here = std::ftell(f_);
  std::fseek(f_, 0, SEEK_END);
  long end = std::ftell(f_);
  std::fseek(f_, here, SEEK_SET);
  return end < 0 ? 0 : recordCount(std::uintmax_t(end), size_);
}

bool RecordFile::read(int32_t n, void* out) {
  if (!f_ || n < 0 || n > count()) return false;
  if (std::fseek(f_, long(n) * long(size_), SEEK_SET) != 0) return false;
  return std::fread(out, size_, 1, f_) == 1;
}

bool RecordFile::write(int32_t n, const void* in) {
  if (!f_ || n < 0) return false;
  if (std::fseek(f_, long(n) * long(size_), SEEK_SET) != 0) return false;
  return std::fwrite(in, size_, 1, f_) == 1;
}

bool RecordFile::flush() { return f_ && std::fflush(f_) == 0; }

}  // namespace vz
