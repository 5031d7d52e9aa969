#pragma once

#include <cstdint>

// Program-flow monitoring of each step's supervision: each check passes its checkpoint,
// which rotates the signature and adds the checkpoint's mark, so that the signature tells the
// order as well as the marks. The next step's wait feeds the watchdog, or re-arms the stall
// monitor, only where the signature is the one that every checkpoint in the order below gives.
// A flow that skipped a check, took one twice, took two in the other order or jumped into the
// middle then starves them, and they stop it. Shared by every board and tested on the host.
namespace flow_signature {

// The checks of a step, in the order in which they run (firmware/supervisor.cpp).
enum Checkpoint : std::uint32_t {
  kOnTimeLimited = 1,
  kThermometerChecked,
  kConfigurationChecked,
  kFlashChecked,
  kCoreChecked,
};
constexpr Checkpoint kLastCheckpoint = kCoreChecked;

constexpr std::uint32_t kStart = 0x2545F491;

constexpr std::uint32_t passed(std::uint32_t signature, Checkpoint checkpoint) {
  return (signature << 5 | signature >> 27) ^ checkpoint;
}

// The signature of every checkpoint passed once, in order.
constexpr std::uint32_t complete() {
  std::uint32_t signature = kStart;
  for (std::uint32_t checkpoint = kOnTimeLimited; checkpoint <= kLastCheckpoint; ++checkpoint) {
    signature = passed(signature, static_cast<Checkpoint>(checkpoint));
  }
  return signature;
}
constexpr std::uint32_t kComplete = complete();

// A step's flow. Start-up's is a complete one, for the first step.
class Flow {
 public:
  // Whether the flow since the last begin passed every checkpoint in order; then begins anew.
  bool endAndBegin() {
    const bool intact = signature_ == kComplete;
    signature_ = kStart;
    return intact;
  }

  void pass(Checkpoint checkpoint);

 private:
  std::uint32_t signature_ = kComplete;
};

}  // namespace flow_signature
