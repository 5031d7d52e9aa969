// The firmware's output: each trace line goes out on the board's UART when its step ends.
#include "firmware/real_time.h"
#include "firmware/uart_text.h"

void real_time::sendLine(const char* line, std::size_t size) { uart_text::write(line, size); }
