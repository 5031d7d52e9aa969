/* Start-up of the MPS2 AN386 board: the vector table, and the reset handler that readies
   memory, the FPU and the C++ run-time before main. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

/* From the linker script. */
extern uint32_t __data_start[], __data_end[], __data_load[];
extern uint32_t __bss_start[], __bss_end[];
extern uint32_t __stack_top[];

void __libc_init_array(void);
int main(void);

/* The start files this build leaves out would give these: the handle of the one module for
   the registration of static destructors, and the empty hooks that newlib's init and fini
   arrays call. */
void* __dso_handle = 0;
void _init(void) {}
void _fini(void) {}

/* Coprocessor access control, and the bits that give full access to CP10 and CP11, the FPU. */
#define CPACR (*(volatile uint32_t*)0xE000ED88u)
#define FPU_FULL_ACCESS (0xFu << 20)

void Reset_Handler(void) {
  memcpy(__data_start, __data_load, (size_t)((char*)__data_end - (char*)__data_start));
  memset(__bss_start, 0, (size_t)((char*)__bss_end - (char*)__bss_start));
  CPACR |= FPU_FULL_ACCESS;
  __asm__ volatile("dsb\n\tisb" ::: "memory");

  __libc_init_array(); /* static constructors: the night window, std::cout and the rest */
  exit(main());
}

/* A fault stops the board where a debugger can see it. */
static void haltOnFault(void) {
  for (;;) __asm__ volatile("bkpt 0");
}

/* The initial stack pointer, then the handlers of reset and of the Cortex-M4's faults. */
typedef void (*Handler)(void);
struct VectorTable {
  uint32_t* stackTop;
  Handler handlers[6];
};
__attribute__((section(".isr_vector"), used)) const struct VectorTable kVectors = {
    __stack_top,
    {
        Reset_Handler, /* reset */
        haltOnFault,   /* NMI */
        haltOnFault,   /* hard fault */
        haltOnFault,   /* memory management fault */
        haltOnFault,   /* bus fault */
        haltOnFault,   /* usage fault */
    },
};
