// The system calls newlib expects, on the board: standard output and standard error go to
// the debug channel through semihosting; the heap that newlib keeps for its own buffers lies
// between the data and the stack; nothing else exists.
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

#undef errno
extern "C" int errno;

namespace {

// Semihosting operations and the reason code of a normal stop.
constexpr int kSysOpen = 0x01;
constexpr int kSysWrite = 0x05;
constexpr int kSysExitExtended = 0x20;
constexpr std::uintptr_t kApplicationExit = 0x20026;
constexpr int kOpenWrite = 4;  // mode "w"

int semihost(int operation, const void* argument) {
  register int r0 __asm__("r0") = operation;
  register const void* r1 __asm__("r1") = argument;
  __asm__ volatile("bkpt 0xAB" : "+r"(r0) : "r"(r1) : "memory");
  return r0;
}

// The debugger's console, opened on first use.
int console() {
  static int handle = -1;
  if (handle < 0) {
    static const char kName[] = ":tt";
    const std::uintptr_t block[] = {reinterpret_cast<std::uintptr_t>(kName), kOpenWrite,
                                    sizeof kName - 1};
    handle = semihost(kSysOpen, block);
  }
  return handle;
}

}  // namespace

extern "C" {

extern char __heap_start[], __heap_end[];

int _write(int file, const char* data, int length) {
  if (file != 1 && file != 2) {
    errno = EBADF;
    return -1;
  }
  const std::uintptr_t block[] = {static_cast<std::uintptr_t>(console()),
                                  reinterpret_cast<std::uintptr_t>(data),
                                  static_cast<std::uintptr_t>(length)};
  const int unwritten = semihost(kSysWrite, block);
  if (unwritten == length && length != 0) {
    errno = EIO;
    return -1;
  }
  return length - unwritten;
}

[[noreturn]] void _exit(int status) {
  const std::uintptr_t block[] = {kApplicationExit, static_cast<std::uintptr_t>(status)};
  for (;;) semihost(kSysExitExtended, block);
}

void* _sbrk(std::ptrdiff_t increment) {
  static char* end = __heap_start;
  if (increment > __heap_end - end || increment < __heap_start - end) {
    errno = ENOMEM;
    return reinterpret_cast<void*>(-1);
  }
  char* const previous = end;
  end += increment;
  return previous;
}

int _read(int /*file*/, char* /*data*/, int /*length*/) { return 0; }

int _close(int /*file*/) {
  errno = EBADF;
  return -1;
}

int _lseek(int /*file*/, int /*offset*/, int /*whence*/) {
  errno = ESPIPE;
  return -1;
}

int _isatty(int file) { return file >= 0 && file <= 2 ? 1 : 0; }

int _fstat(int /*file*/, struct stat* status) {
  status->st_mode = S_IFCHR;
  return 0;
}

int _getpid() { return 1; }

int _kill(int /*pid*/, int /*signal*/) {
  errno = EINVAL;
  return -1;
}

}  // extern "C"
