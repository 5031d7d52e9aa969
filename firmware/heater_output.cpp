// The heater output on a board: its drive pin. While the program runs, the supply relay is
// closed, so the heater heats as its output is; a test image's heater relay is welded on.
#include "sim/heater_output.h"

#include "firmware/board.h"
#include "firmware/test_hooks.h"

void pot::setHeaterOutput(bool on) { board::heater::drive(on); }

bool pot::heaterHeats(bool outputOn) {
  return outputOn || test_hooks::on(test_hooks::Hook::kHeaterRelayWelded);
}
