#pragma once

#include <cstdint>

// The FE310's watchdog, in its always-on block, on the block's low-frequency clock: each write
// to one of its registers is taken only right after the key, written to wdogkey.
namespace aon_watchdog {

constexpr std::uintptr_t kAddress = 0x10000000;
constexpr std::uintptr_t kConfig = 0x000;   // wdogcfg
constexpr std::uintptr_t kFeed = 0x018;     // wdogfeed
constexpr std::uintptr_t kKey = 0x01C;      // wdogkey
constexpr std::uintptr_t kCompare = 0x020;  // wdogcmp0: the scaled count that resets
constexpr std::uint32_t kKeyValue = 0x51F15E;

}  // namespace aon_watchdog
