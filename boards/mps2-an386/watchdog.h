#pragma once

#include <cstdint>

// The board's CMSDK watchdog. Its first time-out raises the NMI, its second resets the board.
namespace cmsdk_watchdog {

constexpr std::uintptr_t kAddress = 0x40008000;
constexpr std::uint32_t kUnlock = 0x1ACCE551;  // written to its lock register

}  // namespace cmsdk_watchdog
