#include "sim/trace.h"

#include <cstdlib>
#include <iostream>

void endTraceLine() {
  std::cout << std::endl;
  if (!std::cout) std::exit(EXIT_FAILURE);
}
