// The board's supply relay for the shared firmware (firmware/board.h): its pin is P0.1, an
// output once start-up has opened it. The M0 has no privilege levels: nothing keeps the
// program from the pin.
#include <cstdint>

#include "boards/microbit/gpio.h"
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
