// The heater output on a board: its drive pin.
#include "sim/heater_output.h"

#include "firmware/board.h"

void pot::setHeaterOutput(bool on) { board::heater::drive(on); }
