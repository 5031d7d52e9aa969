#pragma once

// Internal to sim/: reading a time of day from text, as sscanf's "%2d:%2d:%2d" reads it. In
// the header and constexpr, so that a time made from a literal text is made while compiling
// and the firmware carries neither the scan nor a static initialiser for it.

namespace pot::internal {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The characters that scanf skips before a number.
constexpr bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads one field as scanf's "%2d" does: white space skipped, then a sign and digits, two
// characters at most with the sign. Returns false, leaving `value` alone, when no digit comes.
constexpr bool scanField(const char*& text, int& value) {
  while (isSpace(*text)) ++text;
  const char* next = text;
  int room = 2;
  const bool negative = *next == '-';
  if (*next == '-' || *next == '+') {
    ++next;
    --room;
  }
  if (!isDigit(*next)) return false;
  int number = 0;
  for (; room > 0 && isDigit(*next); --room) number = number * 10 + (*next++ - '0');
  value = negative ? -number : number;
  text = next;
  return true;
}

// The three fields that the scan reads from `text`, 0 from the first that does not match.
struct ScannedTime {
  int fields[3] = {0, 0, 0};
};

constexpr ScannedTime scanTime(const char* text) {
  ScannedTime scanned;
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && *text++ != ':') break;
    if (!scanField(text, scanned.fields[i])) break;
  }
  return scanned;
}

}  // namespace pot::internal
