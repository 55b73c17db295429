/*
 * Builds both masks by shifting comparison results into place, without branching on slot contents.
 */
#include "contour/slot_group.h"

namespace zeq {

unsigned SlotGroup::FreePlain() const {
  unsigned bits = 0;
  for (std::size_t k = 0; k < kSlots; ++k) bits |= static_cast<unsigned>(slots_[k] == 0) << k;
  return bits;
}

unsigned SlotGroup::FreeAndTaggedPlain(std::uint32_t tag) const {
  unsigned bits = FreePlain();
  for (std::size_t k = 0; k < kSlots; ++k) {
    // A match in slot 3 sets bit 11; tags above 255 match nothing.
    bits |= static_cast<unsigned>(slots_[k] >> kTagShift == tag) << (k + 8);
  }
  return bits;
}

}  // namespace zeq
