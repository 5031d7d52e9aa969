// Firmware that fails on purpose, to show how a failure is reported: built once for each
// way of failing that check-fault runs.
#if defined(POT_FAIL_WITH_USAGE_FAULT)

int main() {
  __asm__ volatile("udf #0");  // an undefined instruction
  return 0;
}

#elif defined(POT_FAIL_WITH_PURE_VIRTUAL_CALL)

// Outside an anonymous namespace, so that the compiler cannot know every derived class and
// turn the call below into a call of the one it sees.
class Pattern {
 public:
  // A virtual call while the base is being built reaches the pure function itself. Through a
  // volatile pointer the compiler cannot tell the type, so the call goes through the table.
  Pattern() {
    Pattern* volatile self = this;
    self->step();
  }
  virtual void step() = 0;

 protected:
  ~Pattern() = default;
};

class Steady final : public Pattern {
 public:
  void step() override {}
};

int main() {
  const Steady pattern;
  (void)pattern;
  return 0;
}

#endif
