// The C library's memcpy and memset as plain byte loops: the compiler calls them for the
// copies that it makes itself (a time of day, three bytes, copied whole), and a loop of a
// few bytes is all that those need, where the library's versions take hundreds of bytes of
// flash. Built freestanding, so that the loops do not become calls of the functions they are.
#include <cstddef>

extern "C" {

void* memcpy(void* to, const void* from, std::size_t size) {
  auto* out = static_cast<unsigned char*>(to);
  const auto* in = static_cast<const unsigned char*>(from);
  while (size-- != 0) *out++ = *in++;
  return to;
}

void* memset(void* to, int value, std::size_t size) {
  auto* out = static_cast<unsigned char*>(to);
  while (size-- != 0) *out++ = static_cast<unsigned char>(value);
  return to;
}

}  // extern "C"
