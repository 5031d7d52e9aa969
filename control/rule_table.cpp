#include "control/rule_table.h"

namespace pot {

namespace {

constexpr std::int16_t kNoLimit = 32767;
constexpr int kClasses = 5;

// Row 0: the inclusive upper limit of each error class; column 0: that of each change class;
// the other cells: the duty in percent for that change (row) and error (column).
constexpr std::int16_t kRules[kClasses + 1][kClasses + 1] = {
    {0, -4, -1, 0, 3, kNoLimit},  // error limits
    {-4, 0, 100, 100, 100, 100},  // falling fast
    {-1, 0, 70, 70, 70, 100},     // falling
    {0, 0, 30, 30, 50, 100},      // steady
    {3, 0, 0, 0, 30, 100},        // rising
    {kNoLimit, 0, 0, 0, 0, 100},  // rising fast
};

}  // namespace

std::int16_t RuleTable::lookup(std::int16_t change, std::int16_t error) const {
  int row = 1;
  while (row < kClasses && kRules[row][0] < change) ++row;
  int column = 1;
  while (column < kClasses && kRules[0][column] < error) ++column;
  return kRules[row][column];
}

}  // namespace pot
