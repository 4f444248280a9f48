// The folded carry-less-multiply form of the reflected CRC-32 register update,
// header-only so that programs which must not link the core libraries (the
// self-extractor module) compile the same code.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>

namespace core::crc32 {

inline bool processorHasCarrylessMultiply() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  return (ecx & bit_PCLMUL) != 0 && (ecx & bit_SSE4_1) != 0;
}

#define VELMORA_CLMUL __attribute__((target("pclmul,sse4.1")))

VELMORA_CLMUL inline __m128i load16(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// One fold step: the lane moves forward by the distance its constant pair encodes.
VELMORA_CLMUL inline __m128i fold(__m128i lane, __m128i constants, __m128i next) {
  return _mm_xor_si128(
      _mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x00), _mm_clmulepi64_si128(lane, constants, 0x11)), next);
}

// Folds four 128-bit lanes over the data, then reduces to 32 bits with a Barrett step.
// The constants are powers of x modulo the reflected polynomial for the fold distances
// 512+/-32, 128+/-32 and 64 bits, and the Barrett pair (polynomial, quotient).
// size is a multiple of 16 and at least 64.
VELMORA_CLMUL inline std::uint32_t foldedUpdate(std::uint32_t reg, const std::uint8_t* data, std::size_t size) {
  const __m128i fold512 = _mm_set_epi64x(0x1C6E41596LL, 0x154442BD4LL);
  const __m128i fold128 = _mm_set_epi64x(0x0CCAA009ELL, 0x1751997D0LL);
  const __m128i fold64 = _mm_set_epi64x(0, 0x163CD6124LL);
  const __m128i barrett = _mm_set_epi64x(0x1F7011641LL, 0x1DB710641LL);
  const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);

  __m128i x0 = _mm_xor_si128(load16(data), _mm_cvtsi32_si128(static_cast<int>(reg)));
  __m128i x1 = load16(data + 16);
  __m128i x2 = load16(data + 32);
  __m128i x3 = load16(data + 48);
  data += 64;
  size -= 64;

  while (size >= 64) {
    x0 = fold(x0, fold512, load16(data));
    x1 = fold(x1, fold512, load16(data + 16));
    x2 = fold(x2, fold512, load16(data + 32));
    x3 = fold(x3, fold512, load16(data + 48));
    data += 64;
    size -= 64;
  }

  __m128i x = fold(x0, fold128, x1);
  x = fold(x, fold128, x2);
  x = fold(x, fold128, x3);
  while (size >= 16) {
    x = fold(x, fold128, load16(data));
    data += 16;
    size -= 16;
  }

  // 128 -> 64 bits, appending 32 zero bits.
  x = _mm_xor_si128(_mm_clmulepi64_si128(fold128, x, 0x01), _mm_srli_si128(x, 8));
  // 96 -> 64 bits.
  x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), fold64, 0x00), _mm_srli_si128(x, 4));
  // Barrett reduction 64 -> 32 bits.
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32), barrett, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
  x = _mm_xor_si128(x, t);
  return static_cast<std::uint32_t>(_mm_extract_epi32(x, 1));
}

#undef VELMORA_CLMUL

}  // namespace core::crc32

#endif
