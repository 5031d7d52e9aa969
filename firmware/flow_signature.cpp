#include "firmware/flow_signature.h"

// Called at each checkpoint of a step: out of line, each call is a few bytes.
[[gnu::noinline]] void flow_signature::Flow::pass(Checkpoint checkpoint) {
  signature_ = passed(signature_, checkpoint);
}
