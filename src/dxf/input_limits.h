#pragma once

#include <cstddef>

namespace zeq {

// What one reading accepts, so that no input can exhaust the machine. Real drawings have
// lines of a few dozen bytes and stay far below a gigabyte; the largest file bounds the
// peak memory of one reading to a small multiple of it.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;   // 1 MiB
inline constexpr std::size_t kMaxInputBytes = std::size_t{1} << 30;  // 1 GiB

}  // namespace zeq
