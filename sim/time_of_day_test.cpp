/*
 * Checks how clock times are read, written, compared, added and subtracted. Reading and writing
 * are held against sscanfTime and snprintfTime as references over large sets of input, while
 * comparison and arithmetic run through tables of worked cases. The tables hold their times as
 * text, so those tests rest on the scan being right as well. In the table loops SCOPED_TRACE names
 * the case that failed.
 */
#include "sim/time_of_day.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "testing/time_reference.h"
#include "testing/world_test.h"

namespace pot {

namespace {

// A text and the fields expected after the cut to 8 bits, so a scanned -1 is listed as 255.
struct FieldsCase {
  const char* text;
  int hour;
  int minute;
  int second;
};

void expectFields(const FieldsCase& c) {
  SCOPED_TRACE(c.text);
  const TimeOfDay time(c.text);
  // EXPECT rather than ASSERT, so that one run reports all the fields that differ.
  EXPECT_EQ(time.hour, c.hour);
  EXPECT_EQ(time.minute, c.minute);
  EXPECT_EQ(time.second, c.second);
}

TEST(TimeOfDay, DefaultIsMidnight) {
  const TimeOfDay midnight;
  EXPECT_EQ(midnight.hour, 0);
  EXPECT_EQ(midnight.minute, 0);
  EXPECT_EQ(midnight.second, 0);
}

// A time made from a literal text is made while compiling, with the same scan.
static_assert(TimeOfDay("05:00:00").hour == 5 && TimeOfDay("05:00:00").second == 0);
// The sign counts as one of a field's two characters, which leaves room for a single digit after
// it.
static_assert(TimeOfDay(" 7:+8:-1").minute == 8 && TimeOfDay(" 7:+8:-1").second == 255);
// The scan stops at the x, so the 56 behind it is not read and the seconds keep their 0.
static_assert(TimeOfDay("12:x:56").minute == 0 && TimeOfDay("12:x:56").second == 0);

TEST(TimeOfDay, ReadsThreeTwoDigitFieldsFromText) {
  const FieldsCase kCases[] = {
      {"00:00:07", 0, 0, 7},    {"17:00:00", 17, 0, 0},
      {"23:59:59", 23, 59, 59}, {"00:00:60", 0, 0, 60},  // read as it stands, not normalised
      {"7:5:3", 7, 5, 3},       {"99:99:99", 99, 99, 99},
      {"00:00:123", 0, 0, 12},  // at most two digits a field
      {"00:00:-1", 0, 0, 255},  // cut to the low 8 bits
  };
  for (const FieldsCase& c : kCases) expectFields(c);
}

// In "123:45:56" the first field takes 12 and the scan then meets 3 where it needs a colon, so the
// later fields stay 0.
TEST(TimeOfDay, FieldsMissingFromTheTextAreZero) {
  const FieldsCase kCases[] = {
      {"", 0, 0, 0},         {"garbage", 0, 0, 0},    {"12", 12, 0, 0},       {"12:34", 12, 34, 0},
      {"12:x:56", 12, 0, 0}, {"123:45:56", 12, 0, 0}, {"12-34-56", 12, 0, 0},
  };
  for (const FieldsCase& c : kCases) expectFields(c);
}

// Joins the fields into one string, so that a single comparison covers all three and a failure
// shows them together. The spaces keep 1 12 apart from 11 2.
std::string fields(const TimeOfDay& t) {
  return std::to_string(t.hour) + " " + std::to_string(t.minute) + " " + std::to_string(t.second);
}

TEST(TimeOfDay, ReadsTextExactlyAsSscanfDoes) {
  const char* kTexts[] = {" 1: 2: 3",  "\t\n\v\f\r7:8:9", "+1:+2:+3", "-1:-2:-3", "-12:34:56",
                          "1 :2:3",    "12:-:3",          "+:1:2",    "--1",      "1:2:3:4",
                          "01:02:03x", "9:99:999",        "  ",       ":1:2",     "1::2"};
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(fields(TimeOfDay(text)), fields(sscanfTime(text)));
  }
  // Every text of up to six characters from those that the scan treats apart.
  const char kAlphabet[] = {'0', '7', ':', '-', '+', ' ', '\t', 'x'};
  // The array is a list of characters without a null, so its size is the number of kinds, 8.
  constexpr int kKinds = sizeof kAlphabet;
  int count = 1;
  // count is 8 to the power of length, the number of texts of that length; the lengths 0 to 6 make
  // 299593 texts together.
  for (int length = 0; length <= 6; ++length, count *= kKinds) {
    for (int n = 0; n < count; ++n) {
      // Zeroed for each text, so a null follows even the longest, of six characters.
      char text[8] = {};
      // The base 8 digits of n pick the characters, lowest digit first: with length 2, n = 10
      // gives digits 2 and 1, the text ":7".
      for (int i = 0, rest = n; i < length; ++i, rest /= kKinds) text[i] = kAlphabet[rest % kKinds];
      ASSERT_EQ(fields(TimeOfDay(text)), fields(sscanfTime(text))) << '"' << text << '"';
    }
  }
}

TEST(TimeOfDay, FormatsTwoDigitsEachWithLeadingZeros) {
  const char* kTexts[] = {"00:00:00", "00:00:07", "05:09:01", "17:01:00", "23:59:59"};
  for (const char* expected : kTexts) {
    SCOPED_TRACE(expected);
    char buffer[TimeOfDay::kTextSize];
    EXPECT_TRUE(TimeOfDay(expected).format(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, expected);
  }
}

TEST(TimeOfDay, FormatNeverWritesPastTheBuffer) {
  TimeOfDay wide;
  wide.hour = 255;
  wide.minute = 255;
  wide.second = 255;
  char buffer[TimeOfDay::kTextSize + 4];
  // The filler shows whether a call touched characters beyond the size it was given.
  std::memset(buffer, '#', sizeof buffer);

  // Size 9 keeps 8 of the 11 characters and puts the null at index 8, so the filler from index 9
  // on must survive.
  EXPECT_FALSE(wide.format(buffer, TimeOfDay::kTextSize));
  EXPECT_STREQ(buffer, "255:255:");
  for (std::size_t i = TimeOfDay::kTextSize; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#');

  // The same text needs 12 characters with its null and fits into all 13.
  EXPECT_TRUE(wide.format(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "255:255:255");
}

std::string formatText(const TimeOfDay& t, std::size_t size, bool& whole) {
  char buffer[32];
  whole = t.format(buffer, size);
  // With size 0 format writes nothing, so buffer is still uninitialised and must not be read.
  return size == 0 ? std::string() : std::string(buffer);
}

TEST(TimeOfDay, FormatGivesPrintfsTextForEveryTimeWithTwoDigitFields) {
  TimeOfDay t;
  for (int h = 0; h <= 99; ++h) {
    for (int m = 0; m <= 99; ++m) {
      for (int s = 0; s <= 99; ++s) {
        t.hour = static_cast<std::uint8_t>(h);
        t.minute = static_cast<std::uint8_t>(m);
        t.second = static_cast<std::uint8_t>(s);
        bool whole = false;
        bool printfWhole = false;
        const std::string text = formatText(t, TimeOfDay::kTextSize, whole);
        ASSERT_EQ(text, snprintfTime(t, TimeOfDay::kTextSize, printfWhole));
        // Fields up to 99 give exactly 8 characters, which with the null fill kTextSize, so
        // nothing is cut.
        ASSERT_TRUE(whole);
      }
    }
  }
}

TEST(TimeOfDay, FormatGivesPrintfsTextForAnyFieldAndBufferSize) {
  for (int field = 0; field < 3; ++field) {
    for (int value = 0; value <= 255; ++value) {
      // One field of three digits makes 9 characters, 10 with the null, so the sizes run from no
      // room at all, through each possible cut, to room to spare.
      for (std::size_t size = 0; size <= 13; ++size) {
        TimeOfDay t("23:59:59");
        std::uint8_t* fields[] = {&t.hour, &t.minute, &t.second};
        *fields[field] = static_cast<std::uint8_t>(value);
        bool whole = false;
        bool printfWhole = false;
        const std::string text = formatText(t, size, whole);
        ASSERT_EQ(text, snprintfTime(t, size, printfWhole)) << field << " " << value << " " << size;
        ASSERT_EQ(whole, printfWhole) << field << " " << value << " " << size;
      }
    }
  }
}

struct CompareCase {
  const char* a;
  const char* b;
  bool earlier;  // a.isEarlierThan(b)
  bool later;    // a.isLaterThan(b)
};

// Several pairs have a lower field that points the other way, such as 11:00:00 against 10:59:59,
// so a comparison that did not let the higher field decide would fail. The last pair shows that
// order does not wrap at midnight.
TEST(TimeOfDay, ComparesHourThenMinuteThenSecondStrictly) {
  const CompareCase kCases[] = {
      {"10:00:00", "11:00:00", true, false},  {"11:00:00", "10:59:59", false, true},
      {"10:20:00", "10:30:00", true, false},  {"10:30:00", "10:20:59", false, true},
      {"10:20:05", "10:20:06", true, false},  {"10:20:06", "10:20:05", false, true},
      {"10:20:05", "10:20:05", false, false}, {"00:00:00", "00:00:00", false, false},
      {"00:00:01", "00:00:00", false, true},  {"23:59:59", "00:00:00", false, true},
  };
  for (const CompareCase& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(TimeOfDay(c.a).isEarlierThan(TimeOfDay(c.b)), c.earlier);
    EXPECT_EQ(TimeOfDay(c.a).isLaterThan(TimeOfDay(c.b)), c.later);
  }
}

struct ArithmeticCase {
  const char* a;
  const char* b;
  const char* result;
};

// 23:59:59 plus one second goes through every carry: the seconds reach 60 and become 0, the
// minutes do the same, and hour 24 becomes 0.
TEST(TimeOfDay, PlusCarriesOnceAndWrapsAt24Hours) {
  const ArithmeticCase kCases[] = {
      {"17:00:00", "00:00:60", "17:01:00"}, {"17:00:18", "00:00:42", "17:01:00"},
      {"17:00:00", "00:00:42", "17:00:42"}, {"23:59:00", "00:00:60", "00:00:00"},
      {"23:59:59", "00:00:01", "00:00:00"}, {"12:59:30", "00:00:45", "13:00:15"},
      {"01:00:00", "00:30:00", "01:30:00"}, {"23:40:00", "00:30:00", "00:10:00"},
      {"22:00:00", "03:00:00", "01:00:00"}, {"00:00:00", "00:00:00", "00:00:00"},
  };
  for (const ArithmeticCase& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " + " + c.b);
    EXPECT_EQ(timeText(TimeOfDay(c.a).plus(TimeOfDay(c.b))), c.result);
  }
}

TEST(TimeOfDay, PlusCorrectsOnlyOnceForSecondsBeyondAMinute) {
  // 00:00:99 adds 99 seconds: one carry leaves 39 seconds in the minute.
  EXPECT_EQ(timeText(TimeOfDay("10:00:30").plus(TimeOfDay("00:00:99"))), "10:01:69");
}

// 10:30:15 minus 02:45:20 borrows twice: 15 + 60 - 20 is 55 seconds, 30 + 60 - 46 is 44 minutes,
// and 10 - 3 is 7 hours.
TEST(TimeOfDay, MinusBorrowsAndWrapsBelowMidnight) {
  const ArithmeticCase kCases[] = {
      {"00:10:00", "00:30:00", "23:40:00"}, {"01:00:00", "00:30:00", "00:30:00"},
      {"17:01:00", "00:00:42", "17:00:18"}, {"00:00:00", "00:00:01", "23:59:59"},
      {"10:20:30", "10:20:30", "00:00:00"}, {"05:00:00", "00:00:00", "05:00:00"},
      {"12:00:00", "13:00:00", "23:00:00"}, {"10:30:15", "02:45:20", "07:44:55"},
      {"30:00:00", "00:00:00", "06:00:00"},  // the last step takes the hours mod 24
  };
  for (const ArithmeticCase& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " - " + c.b);
    EXPECT_EQ(timeText(TimeOfDay(c.a).minus(TimeOfDay(c.b))), c.result);
  }
}

TEST(TimeOfDay, AdvanceReplacesTheValueAndReturnsACopy) {
  TimeOfDay clock("23:59:00");
  TimeOfDay copy = clock.advance(TimeOfDay("00:00:60"));
  EXPECT_EQ(timeText(clock), "00:00:00");
  EXPECT_EQ(timeText(copy), "00:00:00");

  // Moving the copy on must leave clock alone, which would fail if advance returned a reference
  // and copy were bound to it.
  copy.advance(TimeOfDay("00:00:30"));
  EXPECT_EQ(timeText(clock), "00:00:00");
}

}  // namespace

}  // namespace pot
