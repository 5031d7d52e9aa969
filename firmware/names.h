#pragma once

#include <cstddef>
#include <cstdint>

// A list of names as one string, each ended by its null ("HardFault\0MemManage\0..."): no
// table of pointers takes flash.
namespace names {

// How many names `list` holds: each ends with a null, the last with the string's own.
template <std::size_t size>
constexpr std::uint32_t count(const char (&list)[size]) {
  std::uint32_t nulls = 0;
  for (const char c : list) nulls += c == '\0' ? 1 : 0;
  return nulls;
}

// The name at `index` of `list`, or nullptr where it holds no more than `index` names.
const char* at(const char* list, std::uint32_t count, std::uint32_t index);

}  // namespace names
