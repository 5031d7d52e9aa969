#pragma once

#include <cstdint>

// What the Cortex-M architecture fixes on every core: the addresses of the system registers
// that the firmware uses (ARMv6-M has those of the NVIC and the ICSR; the others are
// ARMv7-M's), and the frame that an exception pushes.
namespace architecture {

constexpr std::uintptr_t kNvicEnable = 0xE000E100;        // ISER: a bit an interrupt
constexpr std::uintptr_t kNvicDisable = 0xE000E180;       // ICER
constexpr std::uintptr_t kNvicPending = 0xE000E200;       // ISPR: a bit an interrupt
constexpr std::uintptr_t kNvicClearPending = 0xE000E280;  // ICPR
constexpr std::uintptr_t kIcsr = 0xE000ED04;              // interrupt control and state
constexpr std::uintptr_t kVtor = 0xE000ED08;              // vector table offset, ARMv7-M's
constexpr std::uintptr_t kAircr = 0xE000ED0C;             // application interrupt and reset
constexpr std::uintptr_t kCcr = 0xE000ED14;               // configuration and control
constexpr std::uintptr_t kShpr2 = 0xE000ED1C;             // system handler priority: SVCall
constexpr std::uintptr_t kShcsr = 0xE000ED24;             // system handler control and state
constexpr std::uintptr_t kFaultStatus = 0xE000ED28;       // CFSR, HFSR, DFSR, MMFAR, BFAR
constexpr std::uintptr_t kMpuControl = 0xE000ED94;
constexpr std::uintptr_t kMpuRegionBase = 0xE000ED9C;
constexpr std::uintptr_t kMpuRegionAttributes = 0xE000EDA0;

// The word of an exception frame that holds the PC.
constexpr int kStackedPc = 6;

}  // namespace architecture
