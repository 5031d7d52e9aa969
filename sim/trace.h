#pragma once

// Ends a line of the program's output on std::cout and flushes it. Once the output cannot be
// written (the reader closed the pipe while SIGPIPE is ignored), the program stops instead of
// running on unseen.
void endTraceLine();
