#include "sim/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

void endTraceLine() {
  std::cout << std::endl;
  if (std::cout) return;
  // errno still holds why the write failed, as nothing has run since; should a stream fail
  // with no system error to blame, EIO says as much as is known.
  const int reason = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "pot: write error: %s\n", std::strerror(reason));
  std::exit(EXIT_FAILURE);
}
