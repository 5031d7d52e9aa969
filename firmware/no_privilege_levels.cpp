// The privilege of a core that runs the program privileged, with no levels to leave: each
// service runs directly (firmware/privilege.h).
#include "firmware/privilege.h"

void privilege::call(Service service, std::uint32_t argument) {
  serve(static_cast<std::uint32_t>(service), argument);
}

void privilege::drop() {}
