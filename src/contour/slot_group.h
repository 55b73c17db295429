#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zeq {

// Eight consecutive compact slots of the tolerance grid's table, read at once: which are free
// (0) and which carry a tag (the slot's top byte), as bit masks, so that a scan of a probe run
// takes no branch per slot. With SSE2 the masks come from vector compares; FreePlain and
// FreeAndTaggedPlain give the same masks slot by slot, for other processors and as the
// reference the vector code is tested against.
class SlotGroup {
 public:
  static constexpr std::size_t kSlots = 8;
  static constexpr int kTagShift = 24;

  explicit SlotGroup(const std::uint32_t* slots) : slots_(slots) {}

  // Bit k set when slot k is free.
  unsigned Free() const {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    return Bits(_mm_cmpeq_epi32(Low(), zero)) | Bits(_mm_cmpeq_epi32(High(), zero)) << 4;
#else
    return FreePlain();
#endif
  }

  // The free slots (bits 0 to 7) and the slots that carry `tag` (bits 8 to 15) from one look:
  // both compares narrowed and packed into one register, so one mask move gives both. Free
  // slots carry tag 0, so only the tag bits below the first free slot count.
  unsigned FreeAndTagged(std::uint32_t tag) const {
#if defined(__SSE2__)
    const __m128i low = Low();
    const __m128i high = High();
    const __m128i zero = _mm_setzero_si128();
    const __m128i free = _mm_packs_epi32(_mm_cmpeq_epi32(low, zero), _mm_cmpeq_epi32(high, zero));
    const __m128i tags =
        _mm_packs_epi32(_mm_srli_epi32(low, kTagShift), _mm_srli_epi32(high, kTagShift));
    const __m128i tagged = _mm_cmpeq_epi16(tags, _mm_set1_epi16(static_cast<short>(tag)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(free, tagged)));
#else
    return FreeAndTaggedPlain(tag);
#endif
  }

  unsigned FreePlain() const;
  unsigned FreeAndTaggedPlain(std::uint32_t tag) const;

 private:
#if defined(__SSE2__)
  __m128i Low() const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots_)); }
  __m128i High() const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots_ + 4)); }
  static unsigned Bits(__m128i lanes) {
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(lanes)));
  }
#endif
  const std::uint32_t* slots_;
};

}  // namespace zeq
