// The firmware's output: each trace line goes out on the board's UART.
#include "firmware/uart.h"
#include "sim/line_sink.h"

namespace pot {

void writeLine(const char* line, std::size_t size) { uart::write(line, size); }

}  // namespace pot
