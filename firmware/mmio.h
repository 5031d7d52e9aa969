#pragma once

#include <cstdint>

// A device's register, or a block of them, at its fixed address: the one place where an
// address becomes a reference.
namespace mmio {

template <typename Register = std::uint32_t>
inline volatile Register& at(std::uintptr_t address) {
  return *reinterpret_cast<volatile Register*>(address);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace mmio
