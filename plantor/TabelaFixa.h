#pragma once
// A table of the plan editor: a fixed number of records allocated once on the
// heap and never resized. Records are used from index 1; entry 0 is not data.
// The count of records in use lives beside the table in PlantorState.
#include <algorithm>
#include <bit>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define VZ_TABELA_MAPEADA 1
#else
#define VZ_TABELA_MAPEADA 0
#endif

namespace vz::plantor {

// Whether a record of all zero bytes is the record T{}: then a table of them
// can start as memory the system hands out already zeroed, and the pages of
// a table the program never fills are never touched (the plan editor's
// tables are megabytes, mostly unused, and its start waited on them).
template <class T>
bool zerosSaoOPadrao() {
  if constexpr (std::is_trivially_copyable_v<T> && std::equality_comparable<T>) {
    static const bool sim = [] {
      alignas(T) unsigned char zeros[sizeof(T)] = {};
      T z;
      std::memcpy(static_cast<void*>(&z), zeros, sizeof(T));
      return z == T{};
    }();
    return sim;
  } else {
    return false;
  }
}

// The same, worked out by the compiler where it can: a record of plain
// numbers and characters read from zero bytes is compared with T{} at compile
// time, and a table of them then starts without a step per record.
template <class T>
constexpr bool zerosSaoOPadraoNaCompilacao() {
  struct Bytes {
    unsigned char b[sizeof(T)];
  };
  return std::bit_cast<T>(Bytes{}) == T{};
}
template <class T>
concept ZerosConhecidosNaCompilacao = std::is_trivially_copyable_v<T> && std::equality_comparable<T> &&
                                      requires { typename std::bool_constant<zerosSaoOPadraoNaCompilacao<T>()>; };

// Tables of at least this many bytes are mapped from the system on their
// own, already zeroed, and their pages are first touched when a record there
// is written. Smaller ones come from the heap through calloc, which clears
// them. (The C library maps on their own only blocks of 128 KiB and more; it
// cleared the plan editor's smaller tables, a few hundred KiB, at each
// start, touching every page of them: a page fault each.)
inline constexpr std::size_t kBytesMapadosAParte = std::size_t(16) << 10;

// Allocates zeroed memory (see kBytesMapadosAParte), and leaves a
// value-initialised record as that memory when zeros are the record's
// default.
template <class T>
struct AlocadorZerado {
  using value_type = T;
  AlocadorZerado() = default;
  template <class U>
  AlocadorZerado(const AlocadorZerado<U>&) {}
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
#if VZ_TABELA_MAPEADA
    if (n * sizeof(T) >= kBytesMapadosAParte) {
      void* p = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p == MAP_FAILED) throw std::bad_alloc();
      return static_cast<T*>(p);
    }
#endif
    if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, std::size_t n) {
#if VZ_TABELA_MAPEADA
    if (n * sizeof(T) >= kBytesMapadosAParte) {
      ::munmap(p, n * sizeof(T));
      return;
    }
#endif
    (void)n;
    std::free(p);
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    if constexpr (sizeof...(A) == 0) {
      if constexpr (ZerosConhecidosNaCompilacao<U>) {
        if constexpr (zerosSaoOPadraoNaCompilacao<U>()) return;  // calloc's zeros are the record
      } else {
        if (zerosSaoOPadrao<U>()) return;
      }
    }
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  template <class U>
  bool operator==(const AlocadorZerado<U>&) const { return true; }
};

template <class T, std::size_t N>
class TabelaFixa {
 public:
  static constexpr std::ptrdiff_t kEntradas = std::ptrdiff_t(N);

  TabelaFixa() : v_(N) {}

  T& operator[](std::ptrdiff_t i) {
    assert(i >= 0 && i < kEntradas);
    return v_[std::size_t(i)];
  }
  const T& operator[](std::ptrdiff_t i) const {
    assert(i >= 0 && i < kEntradas);
    return v_[std::size_t(i)];
  }
  // Whether `i` names an entry of the table (entry 0 included).
  static constexpr bool contem(std::ptrdiff_t i) { return i >= 0 && i < kEntradas; }
  static constexpr std::ptrdiff_t size() { return kEntradas; }

  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  auto begin() { return v_.begin(); }
  auto end() { return v_.end(); }
  auto begin() const { return v_.begin(); }
  auto end() const { return v_.end(); }

  // Every entry back to zeros.
  void limpa() { std::fill(v_.begin(), v_.end(), T{}); }

  bool operator==(const TabelaFixa&) const = default;

 private:
  std::vector<T, AlocadorZerado<T>> v_;
};

}  // namespace vz::plantor
