// Firmware with a main of its own that fails on purpose, to show how a failure is reported:
// built once for each way of failing.
#if defined(POT_FAIL_WITH_MAIN_RETURNING)

int main() { return 0; }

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
