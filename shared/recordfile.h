#pragma once
// Files of fixed-size binary records: record n lies at byte n x size, record 0
// is written first and holds no data, the count is the file size divided by
// the record size, less one. Records are little-endian with 32-bit integers
// (the original's int and long) and no padding; each record type checks its
// size and offsets at compile time.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <type_traits>

namespace vz {

static_assert(std::endian::native == std::endian::little,
              "record files are little-endian and read straight into memory");
static_assert(sizeof(float) == 4 && sizeof(double) == 8);

// Number of data records in a file of `bytes` bytes (whole records only).
constexpr int32_t recordCount(std::uintmax_t bytes, std::size_t recordSize) {
  if (recordSize == 0) return 0;
  std::uintmax_t whole = bytes / recordSize;
  if (whole == 0) return 0;
  std::uintmax_t n = whole - 1;
  return n > std::uintmax_t(INT32_MAX) ? INT32_MAX : int32_t(n);
}

// Count of the file at `path`; 0 when it is missing.
int32_t recordCountOf(const std::filesystem::path& path, std::size_t recordSize);

// An open record file. Reads never go past the last whole record.
class RecordFile {
 public:
  enum class Mode { Read, ReadWrite, ReadWriteCreate };
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& o) noexcept
      : f_(o.f_), size_(o.size_), path_(std::move(o.path_)), mode_(o.mode_), emMemoria_(o.emMemoria_),
        memoria_(std::move(o.memoria_)) {
    o.f_ = nullptr;
    o.emMemoria_ = false;
  }
  RecordFile& operator=(RecordFile&& o) noexcept;
  ~RecordFile() { close(); }

  bool open(const std::filesystem::path& path, std::size_t recordSize, Mode mode);
  void close();
  bool isOpen() const { return f_ != nullptr; }
  int32_t count() const;

  // Record n into `out` (recordSize bytes). False when n is outside 0..count.
  bool read(int32_t n, void* out);
  bool write(int32_t n, const void* in);
  bool flush();

  // An operation that changes many records and commits the file together
  // with others holds the file in memory: the whole file is read once, reads
  // and writes then go to that copy (the file on disk is not touched) and
  // flush has nothing to do. `conteudo` gives the bytes to commit; after the
  // commit `reabre` opens the file again (the one now in place) and leaves
  // memory. `deixaMemoria` drops the copy and goes back to the open file.
  bool carregaEmMemoria();
  bool emMemoria() const { return emMemoria_; }
  const std::string& conteudo() const { return memoria_; }
  // The bytes held, moved out for the commit; the file leaves memory.
  std::string tomaConteudo() {
    emMemoria_ = false;
    return std::move(memoria_);
  }
  bool reabre();
  void deixaMemoria();

  // Whether the file now at the path it was opened by is still the one open:
  // false once another file has been renamed over that name (a set commit of
  // another program puts its files in place so), or the name is gone, or the
  // file is not open. Writes through the open file never change this.
  bool aindaNoCaminho() const;

  template <class T> bool get(int32_t n, T& rec) {
    static_assert(std::is_trivially_copyable_v<T>);
    return sizeof(T) == size_ && read(n, &rec);
  }
  template <class T> bool put(int32_t n, const T& rec) {
    static_assert(std::is_trivially_copyable_v<T>);
    return sizeof(T) == size_ && write(n, &rec);
  }

 private:
  std::FILE* f_ = nullptr;
  std::size_t size_ = 0;
  std::filesystem::path path_;
  Mode mode_ = Mode::Read;
  bool emMemoria_ = false;
  std::string memoria_;
};

}  // namespace vz
