#pragma once

// Ends a line of the program's output on std::cout and flushes it. Once the output cannot be
// written (a full disk, a closed descriptor, a pipe whose reader has gone while SIGPIPE is
// ignored), the program says why on standard error and exits with status 1, instead of
// running on unseen.
void endTraceLine();
