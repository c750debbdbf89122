/*
 * Takes the leading numbers of a line and reports how many it got, stopping at the first token
 * without the plain form. Integers go through a character loop or, when SSE2 is present and the
 * line has at most 64 bytes, through bit masks of digits and blanks; the mask route answers -1 for
 * a line it cannot take, and the character loop then starts over. Reals have a character loop,
 * with the standard conversion behind it for tokens that miss the short form. Nothing is shared
 * between calls.
 */
#include "pre/grid/grid_numbers.hpp"

#include <charconv>
#include <cstring>
#include <limits>

#include "runtime/ascii.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pre {
namespace {

constexpr float pow10f[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

constexpr bool blank(char c) { return runtime::ascii::is_blank_or_tab(c); }

// ---------------------------------------------------------------- one character at a time

int scalar_ints(std::string_view line, std::int32_t* out, int max) {
  const char* p = line.data();
  const char* const e = p + line.size();
  int k = 0;
  while (k < max) {
    while (p < e && blank(*p)) ++p;
    if (p == e) break;
    const bool neg = *p == '-';
    p += neg ? 1 : 0;
    const char* const digits = p;
    std::uint64_t v = 0;
    for (unsigned d; p < e && (d = static_cast<unsigned char>(*p) - 48u) <= 9u; ++p) v = v * 10 + d;
    const auto nd = p - digits;
    // Ten digits cannot overflow v. A longer run may have wrapped it, but is refused here by its
    // length, leading zeros included.
    if (nd == 0 || nd > 10 || (p < e && !blank(*p))) break;
    const std::int64_t sv = neg ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    if (sv < std::numeric_limits<std::int32_t>::min() || sv > std::numeric_limits<std::int32_t>::max()) break;
    out[k++] = static_cast<std::int32_t>(sv);
  }
  return k;
}

int scalar_reals(std::string_view line, float* out, int max) {
  const char* p = line.data();
  const char* const e = p + line.size();
  int k = 0;
  while (k < max) {
    while (p < e && blank(*p)) ++p;
    if (p == e) break;
    const char* const start = p;
    const bool neg = *p == '-';
    p += neg ? 1 : 0;
    std::uint32_t m = 0;
    // after stays -1 until the point is seen, then counts the digits behind it; a second point
    // therefore ends the scan.
    int digits = 0, after = -1;
    for (; p < e; ++p) {
      const unsigned d = static_cast<unsigned char>(*p) - 48u;
      if (d <= 9u) {
        m = m * 10 + d;
        ++digits;
        after += after >= 0 ? 1 : 0;
      } else if (*p == '.' && after < 0) {
        after = 0;
      } else {
        break;
      }
    }
    // For -12.50, m is 1250 and after is 2, so 1250 / 100 gives 12.5 and the sign is put on last.
    // m may have wrapped on a long token, but the limit of 7 digits keeps that value from being
    // used.
    if ((p == e || blank(*p)) && digits > 0 && digits <= 7 && after <= 10) {
      const float v = after > 0 ? static_cast<float>(m) / pow10f[after] : static_cast<float>(m);
      out[k++] = neg ? -v : v;
      continue;
    }
    while (p < e && !blank(*p)) {
      if (*p == ',' || *p == '/' || *p == '*') return k;
      ++p;
    }
    const auto [q, ec] = std::from_chars(start, p, out[k]);
    if (ec != std::errc() || q != p) return k;
    ++k;
  }
  return k;
}

// ---------------------------------------------------------------- 16 bytes at a time (integers)

#if defined(__SSE2__)
// Bit i of each mask: byte i of the 64 at b is a digit, a blank.
struct Masks {
  std::uint64_t digit = 0, blank = 0;
};

Masks byte_masks(const char* b, std::size_t len) {
  Masks m;
  // Whole 16-byte blocks are loaded, so up to 15 bytes behind the line are read; the inside mask
  // below removes them from the result.
  const int chunks = static_cast<int>((len + 15) / 16);
  for (int i = 0; i < chunks; ++i) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * i));
    const __m128i t = _mm_sub_epi8(x, _mm_set1_epi8('0'));
    // The subtraction wraps for bytes below '0', so one unsigned comparison with 9 tests both ends
    // of the digit range.
    const __m128i d = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(9)), t);
    const __m128i w = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\t')));
    m.digit |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(d))) << (16 * i);
    m.blank |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(w))) << (16 * i);
  }
  // Past the line's end: blanks.
  const std::uint64_t inside = len == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << len) - 1;
  m.digit &= inside;
  m.blank |= ~inside;
  return m;
}

// The value of the n (0 to 8) digits at p; 8 bytes at p are readable.
std::uint32_t eight_digits(const char* p, int n) {
  if (n == 0) return 0;
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  // The XOR turns characters into digit values. The shift drops the bytes behind the number and
  // puts zeros in front: 123 becomes 00000123. This relies on little-endian byte order.
  std::uint64_t x = (w ^ 0x3030303030303030ULL) << (8 * (8 - n));
  // Neighbours are joined in three steps: digits into pairs (00 00 01 23), pairs into fours (0000
  // 0123), fours into the value 123.
  x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFULL;
  x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFULL;
  return static_cast<std::uint32_t>((x * 10000 + (x >> 32)) & 0xFFFFFFFFULL);
}

// Length of the run of set bits of `set` that starts at bit `at`.
int run_at(std::uint64_t set, int at) {
  const std::uint64_t rest = ~(set >> at);
  return rest == 0 ? 64 - at : __builtin_ctzll(rest);
}

// A line of digits and blanks only, whose numbers have at most 8 digits
// (the usual element and face line); -1 for any other.
int block_ints(const char* b, std::size_t len, std::int32_t* out, int max) {
  const Masks m = byte_masks(b, len);
  if ((m.digit | m.blank) != ~std::uint64_t{0}) return -1;
  // A number starts at a digit whose preceding byte is no digit; the shift brings in a zero, so a
  // digit at byte 0 counts too.
  std::uint64_t starts = m.digit & ~(m.digit << 1);
  int k = 0;
  while (starts != 0 && k < max) {
    const int at = __builtin_ctzll(starts);
    starts &= starts - 1;
    const int n = run_at(m.digit, at);
    if (n > 8) return -1;
    out[k++] = static_cast<std::int32_t>(eight_digits(b + at, n));
  }
  return k;
}

#endif

}  // namespace

int plain_ints(std::string_view line, std::int32_t* out, int max) { return scalar_ints(line, out, max); }

int plain_reals(std::string_view line, float* out, int max) { return scalar_reals(line, out, max); }

int plain_ints_in_place(std::string_view line, std::int32_t* out, int max) {
#if defined(__SSE2__)
  if (line.size() <= 64) {
    const int k = block_ints(line.data(), line.size(), out, max);
    if (k >= 0) return k;
  }
#endif
  return scalar_ints(line, out, max);
}



}  // namespace pre
