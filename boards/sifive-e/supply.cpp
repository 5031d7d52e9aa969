// The board's supply relay for the shared firmware (firmware/board.h): its pin is GPIO1, an
// output once start-up has opened it. The program, in user mode, has no grant of the PMP's
// for the GPIO.
#include <cstdint>

#include "boards/sifive-e/gpio.h"
#include "firmware/board.h"

namespace board::supply {
namespace {

constexpr std::uint32_t kPin = 1;

}  // namespace

void prepare() { gpio::makeOutput(kPin); }

void close() { gpio::drive(kPin, true); }

void open() { gpio::drive(kPin, false); }

bool isClosed() { return gpio::isHigh(kPin); }

std::uint32_t configuration() { return gpio::configuration(kPin); }

}  // namespace board::supply
