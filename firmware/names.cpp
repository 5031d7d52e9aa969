/*
 * Steps over `index` nulls from the list's start, so lookup is linear.
 */
#include "firmware/names.h"

const char* names::at(const char* list, std::uint32_t count, std::uint32_t index) {
  if (index >= count) return nullptr;
  for (; index > 0; --index) {
    while (*list++ != '\0') {
    }
  }
  return list;
}
