#pragma once
// Text files of the suite: one value a line, written with printf forms such as
// "%d\n", "%ld\n", "%f\n", "%10.3lf\n" and read back value by value. Numbers
// always use '.' as decimal point, whatever the user's locale; lines may end
// in LF or CR LF and the last line may lack its end. Text values are whole
// lines of 8-bit (Windows-1252) text.
#include <cstdarg>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// printf in the C locale (decimal point '.'), whatever the process locale.
std::string cformat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vcformat(const char* fmt, va_list ap);

// Reads a text file held whole in memory.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(std::string data) : data_(std::move(data)) {}

  // The whole file, or nothing when it cannot be opened.
  static std::optional<TextReader> open(const std::filesystem::path& path);

  // "%d\n" / "%ld\n": blanks and line ends before the number are skipped, the
  // number is read, then every blank and line end after it. On a line that
  // does not start with a number the value is left as it was, the rest of
  // that line is dropped and false is returned.
  bool readInt(int32_t& v);
  // "%f\n" and "%lf\n", with the same rules; a number beyond the type's
  // range ("1e39" for a float) is treated as a line that is not a number.
  bool readFloat(float& v);
  bool readDouble(double& v);

  // For a value that must read whole (a count, an index, a code): like
  // readInt, but a value that is not entirely an integer of int32 range
  // ("12.5", "1e5", "7x", "99999999999") is refused: false, nothing consumed,
  // so the caller can name it (peekValue) and its line (lineOfValueAt).
  bool readWholeInt(int32_t& v);
  // The next value as it stands in the file, from the first non-blank
  // character to the next blank; nothing is consumed.
  std::string_view peekValue() const;
  // Line (from 1) of the first value at or after byte `pos` (a position()
  // taken before a read). It walks the text up to there: for messages.
  int32_t lineOfValueAt(std::size_t pos) const;

  // One whole line without its line end (LF or CR LF), cut to `maxChars`
  // characters; the rest of a longer line is dropped. False at end of file.
  bool readLine(std::string& s, std::size_t maxChars = std::string::npos);

  // Skips one line whatever it holds. False at end of file.
  bool skipLine();

  bool atEnd() const { return pos_ >= data_.size(); }
  std::size_t position() const { return pos_; }
  const std::string& data() const { return data_; }

 private:
  void skipSpace();
  bool numberToken(std::string_view& tok, bool allowFraction);
  void dropRestOfLine();
  // readFloat and readDouble: one real of type T.
  template <class T>
  bool readReal(T& v);

  std::string data_;
  std::size_t pos_ = 0;
};

// Builds a text file in memory and writes it whole through a temporary file
// renamed into place, so a failed write never leaves a half-written file.
class TextWriter {
 public:
  void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void line(std::string_view text);  // text + "\n"
  const std::string& str() const { return buf_; }
  // False (with a message in `err` when given) when the file could not be written.
  bool commit(const std::filesystem::path& path, std::string* err = nullptr) const;

 private:
  std::string buf_;
};

// Writes `data` to `path` through a temporary file in the same folder,
// flushed to disk and renamed over the old file only when whole. A test can
// fail each of the three steps (shared/falhas.h).
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* err = nullptr);

// For one operation that writes hundreds of small derived files (a floor's
// run writes three per beam, all rewritten by the next run), the per-file
// flush to disk is left to the system: while a scope is alive on this
// thread, writeFileAtomic still writes a temporary file and renames it whole
// over the old one (a reader never sees half a file), without waiting for
// the disk on each file. Scopes nest.
class BatchedWriteScope {
 public:
  BatchedWriteScope();
  ~BatchedWriteScope();
  BatchedWriteScope(const BatchedWriteScope&) = delete;
  BatchedWriteScope& operator=(const BatchedWriteScope&) = delete;
  // Whether a scope is alive on this thread.
  static bool ativo();
};

// Many whole files replaced together with one wait for the disk instead of
// one per file (thousands of small files in one command).
//
// add() writes each file whole under a temporary name in its own folder;
// commit() then waits until every file's data is on disk, renames each over
// its destination in the order added, and syncs the folders. The data is
// flushed in one call for the whole file system when little else waits to
// be written on the machine; otherwise (a flush of the file system would
// wait for every other program's writes) each file is flushed on its own,
// its write started by add() and several waited for at once. The last file
// added is renamed only once every other rename is on disk: a caller that
// reads the set as made when that file exists never sees a set that a kill
// or a power cut left half renamed. At any moment each destination holds its
// previous contents or its new ones, whole.
class FileBatch {
 public:
  // The steps of a batch: a temporary file written (its index), the data
  // flushed (index 0 for the file system at once; each file's index when
  // flushed one by one, from several threads, in no set order), a rename
  // (the file's index), a folder sync (0 before the last rename, 1 after it).
  enum class Step { Write, Sync, Rename, FolderSync };
  // Process-wide hook run before each step of every batch, one call at a
  // time; false refuses the step as a full or failing disk would. Tests set
  // it; normally empty.
  using Fault = std::function<bool(Step, std::size_t)>;
  static void setFault(Fault f);
  // How the data is flushed: chosen by each batch at its first add() from
  // what waits to be written, or one way for every batch (tests).
  enum class Flush { Automatic, EachFile, FileSystem };
  static void setFlush(Flush f);

  FileBatch() = default;
  ~FileBatch();  // temporary files not renamed are removed
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;

  // Writes `data` under a temporary name beside `path`. False (with a message
  // naming `path` in `err`) when it cannot: the batch is then dropped whole.
  bool add(const std::filesystem::path& path, std::string_view data, std::string* err = nullptr);
  // False with a message when a step fails. Files renamed before the failure
  // hold their new contents, the others their previous ones; temporary files
  // are removed.
  bool commit(std::string* err = nullptr);
  std::size_t size() const { return itens_.size(); }

  // Removes from `folder` the temporary files that a batch (or a single
  // write) killed before its end left beside the files whose names
  // `isDestination` accepts. The number removed.
  static int removeLeftovers(const std::filesystem::path& folder,
                             const std::function<bool(std::string_view name)>& isDestination);

 private:
  struct Item {
    std::filesystem::path destino;
    std::string temporario;  // empty once renamed or removed
  };
  void descarta();
  std::vector<Item> itens_;
  bool porArquivo_ = true;  // each file flushed on its own
};

// Reads the whole file; nothing when it cannot be opened.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace vz
