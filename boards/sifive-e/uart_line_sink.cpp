// The firmware's output: each trace line goes out on UART0.
#include "boards/sifive-e/uart.h"
#include "sim/line_sink.h"

namespace pot {

void writeLine(const char* line, std::size_t size) { uart0::write(line, size); }

}  // namespace pot
