#pragma once
// A table of the plan editor: a fixed number of records allocated once on the
// heap and never resized. Records are used from index 1; entry 0 is not data.
// The count of records in use lives beside the table in PlantorState.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

namespace vz::plantor {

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
  std::vector<T> v_;
};

}  // namespace vz::plantor
