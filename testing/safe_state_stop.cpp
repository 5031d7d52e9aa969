// The firmware's one way to stop, as the host's tests see it: the fault, thrown, for a test
// to catch (firmware/guarded_word_test.cpp).
#include "firmware/safe_state.h"

[[noreturn]] void safe_state::stop(Fault fault) { throw fault; }
