#pragma once
// Checked conversions for values that come from files. A file can hold any
// 32-bit integer and any real ("1e39" reads as inf in single precision, "nan"
// as NaN); casting such a value to an integer, negating INT_MIN, stepping
// INT_MAX by one or multiplying a count is undefined behaviour. Every
// conversion of a file's value to an integer, and every pixel computation,
// goes through these helpers: they saturate at the limits of the result, and
// a NaN gives the fallback the caller names.
#include <cstdint>
#include <limits>
#include <optional>

namespace vz {

inline constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
inline constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// Truncation toward zero, as a cast does, held within [lo, hi]; NaN gives `seNaN`.
constexpr int32_t truncaSatura(double v, int32_t seNaN = 0, int32_t lo = kInt32Min, int32_t hi = kInt32Max) {
  if (!(v == v)) return seNaN;
  if (v <= double(lo)) return lo;
  if (v >= double(hi)) return hi;
  return int32_t(v);
}

// The largest integer not above `v` (floor), held within [lo, hi]; NaN gives `seNaN`.
constexpr int32_t pisoSatura(double v, int32_t seNaN = 0, int32_t lo = kInt32Min, int32_t hi = kInt32Max) {
  if (!(v == v)) return seNaN;
  if (v <= double(lo)) return lo;
  if (v >= double(hi)) return hi;
  int32_t i = int32_t(v);
  if (double(i) > v) --i;
  return i;
}

// The integer `v` truncates to, or nothing when `v` is NaN or the truncation
// does not fit in 32 bits: for values a file must hold exactly (refused with
// the file's message).
constexpr std::optional<int32_t> truncaExato(double v) {
  if (!(v == v) || v <= double(kInt32Min) - 1.0 || v >= double(kInt32Max) + 1.0) return std::nullopt;
  return int32_t(v);
}

constexpr int32_t satura64(int64_t v) {
  return v < kInt32Min ? kInt32Min : (v > kInt32Max ? kInt32Max : int32_t(v));
}
constexpr int32_t somaSatura(int32_t a, int32_t b) { return satura64(int64_t(a) + b); }
constexpr int32_t subtraiSatura(int32_t a, int32_t b) { return satura64(int64_t(a) - b); }
constexpr int32_t multiplicaSatura(int32_t a, int32_t b) { return satura64(int64_t(a) * b); }
constexpr int32_t negaSatura(int32_t a) { return satura64(-int64_t(a)); }
constexpr int32_t absSatura(int32_t a) { return a < 0 ? negaSatura(a) : a; }

// Counts computed from a file's values (bars, stirrups, spacings in whole
// units): truncated and held within +-kLimiteContagem, far above any real
// count, so a few dozen of them summed, or one doubled and stepped, stay in
// the int range.
inline constexpr int32_t kLimiteContagem = 1 << 24;
constexpr int32_t contagemSatura(double v) { return truncaSatura(v, 0, -kLimiteContagem, kLimiteContagem); }

// Pixels. A pixel coordinate is held within +-kLimitePixel: far beyond any
// canvas (a line from one side to the other keeps its true direction for any
// drawing of real size), and far enough from the int range that a pixel plus
// a small offset, or the sum or difference of two pixels, never overflows.
inline constexpr int32_t kLimitePixel = (1 << 30) - 1;
constexpr int32_t pixelSatura(double v) { return pisoSatura(v, 0, -kLimitePixel, kLimitePixel); }

}  // namespace vz
