// Firmware with a main of its own that fails on purpose, to show how a failure is reported:
// built once for each way of failing, the function below that the test names
// (pot_board_test's FAIL_WITH, as POT_FAIL_WITH), whose value main returns. A name that this
// file does not define does not compile.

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

namespace {

// main returns.
[[maybe_unused]] int returning() { return 0; }

// A pure virtual function is called.
[[maybe_unused]] int callingAPureVirtualFunction() {
  const Steady pattern;
  (void)pattern;
  return 0;
}

}  // namespace

int main() { return POT_FAIL_WITH(); }
