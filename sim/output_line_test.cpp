#include "sim/output_line.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/water_model.h"
#include "testing/world_test.h"

namespace pot {

namespace {

template <typename Number>
std::string viaStream(Number value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

template <typename Number>
std::string viaLine(Number value) {
  OutputLine line;
  line.number(value);
  return std::string(line.data(), line.size());
}

TEST(OutputLine, TemperatureTextIsTheStreamsDefaultNotation) {
  std::vector<double> values = {71.85,
                                99.5,
                                0.0,
                                -0.0,
                                -0.5,
                                -25.0,
                                -1e-7,
                                123456.5,
                                999999.5,
                                1e6,
                                5e-324,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity()};
  // Every twentieth of a degree from 25 to 100 and back, with the rounding errors that
  // repeated addition and subtraction bring.
  double t = 25.0;
  for (int i = 0; i < 1500; ++i) values.push_back(t += 0.05);
  for (int i = 0; i < 1500; ++i) values.push_back(t -= 0.05);
  // Just under and just over each power of ten, where the notation or the digit count turns.
  for (int exponent = -6; exponent <= 8; ++exponent) {
    const double power = std::pow(10.0, exponent);
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(power);
    values.push_back(std::nextafter(power, 2 * power));
    values.push_back(power * (1 - 5e-7));  // rounds up to the next power at six digits
    values.push_back(-power);
  }
  // Exact binary fractions, among them exact halfway cases such as 25.03125 (250312.5 at six
  // digits), which printf rounds to even; and the edge of each decade, where rounding moves
  // the value into the next one (9.999996 is 10).
  for (int m = 1024; m < 100000 * 1024; m += 997) values.push_back(m / 1024.0);
  for (const double tie : {25.03125, 99.96875, 1.000005, 9.999995, 9.999996, 99999.95, 99999.96,
                           99999.4, 12345.65625}) {
    values.push_back(tie);
  }
  for (const double value : values) {
    SCOPED_TRACE(value);
    ASSERT_EQ(viaLine(value), viaStream(value));
  }
}

// The water model's own values: heating and cooling steps of every length from 1 to 60
// seconds, through the boil and back down to the room's temperature.
using OutputLineTest = WorldTest;

TEST_F(OutputLineTest, EveryTemperatureTheModelReachesReadsAsTheStreamWouldPrintIt) {
  WaterModel& model = WaterModel::instance();
  int checked = 0;
  for (int round = 0; round < 40; ++round) {
    for (int seconds = 1; seconds <= 60; ++seconds) {
      for (const int heating : {1, 1, 0}) {
        model.setHeating(static_cast<std::uint8_t>(heating));
        model.simulate(static_cast<std::uint16_t>((seconds * (round + 7)) % 60 + 1));
        const std::string line = trace.lines().back();
        ASSERT_EQ(line.substr(11), viaStream(model.waterTemperature)) << line;
        trace.clear();
        ++checked;
      }
    }
    model.setHeating(0);
    for (int i = 0; i < 10 * round; ++i) model.simulate(60);
    trace.clear();
  }
  EXPECT_EQ(checked, 40 * 60 * 3);
}

TEST(OutputLine, WholeNumbersHaveNoPadding) {
  for (const std::uint32_t value : {0U, 7U, 65535U, 4294967295U}) {
    EXPECT_EQ(viaLine(value), viaStream(value));
  }
}

TEST(OutputLine, WritesTheLineWithItsEndInOnePiece) {
  TraceCapture capture;
  OutputLine().text("17:01:00").text(" = ").number(30.0).write();
  OutputLine().number(std::uint32_t{0}).text(":").number(std::uint32_t{1}).write();
  EXPECT_EQ(capture.lines(), (Lines{"17:01:00 = 30", "0:1"}));
}

OutputLine lineOf(std::size_t length) {
  OutputLine line;
  for (std::size_t i = 0; i < length; ++i) line.text("x");
  return line;
}

std::string textOf(const OutputLine& line) { return std::string(line.data(), line.size()); }

TimeOfDay widestTime() {
  TimeOfDay time;
  time.hour = time.minute = time.second = 255;
  return time;
}

// Each kind of piece with its longest text and with a short one: a piece goes in exactly
// when the room left holds the longest text of its kind, and is never cut.
TEST(OutputLine, APieceIsWrittenOnlyWhereTheLongestTextOfItsKindFits) {
  struct Piece {
    std::size_t longest;
    void (*append)(OutputLine&);
    const char* text;
  };
  const Piece kPieces[] = {
      {3, [](OutputLine& line) { line.text(" = "); }, " = "},
      {1, [](OutputLine& line) { line.text(":"); }, ":"},
      {11, [](OutputLine& line) { line.time(widestTime()); }, "255:255:255"},
      {11, [](OutputLine& line) { line.time(TimeOfDay("17:01:00")); }, "17:01:00"},
      {13, [](OutputLine& line) { line.number(-std::numeric_limits<double>::max()); },
       "-1.79769e+308"},
      {13, [](OutputLine& line) { line.number(30.0); }, "30"},
      {10, [](OutputLine& line) { line.number(std::uint32_t{4294967295U}); }, "4294967295"},
      {10, [](OutputLine& line) { line.number(std::uint32_t{7}); }, "7"},
  };
  for (const Piece& piece : kPieces) {
    for (const std::size_t room : {piece.longest + 1, piece.longest, piece.longest - 1}) {
      SCOPED_TRACE(::testing::Message() << '"' << piece.text << "\" in a room of " << room);
      const std::size_t before = OutputLine::kCapacity - 1 - room;
      OutputLine line = lineOf(before);
      piece.append(line);
      const std::string expected =
          std::string(before, 'x') + (room >= piece.longest ? piece.text : "");
      EXPECT_EQ(textOf(line), expected);
    }
  }
}

TEST(OutputLine, AFullLineStillGetsItsEnd) {
  OutputLine line = lineOf(OutputLine::kCapacity - 1);
  line.text("y");
  EXPECT_EQ(line.size(), OutputLine::kCapacity - 1);

  TraceCapture capture;
  line.write();
  line.write();
  const std::string full(OutputLine::kCapacity - 1, 'x');
  EXPECT_EQ(capture.lines(), (Lines{full, full}));
}

}  // namespace

}  // namespace pot
