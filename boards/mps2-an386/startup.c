/* Start-up of the MPS2 AN386 board: the vector table, and the reset handler that readies
   memory, the FPU, the fault handlers, UART0 and the C++ static objects before main. */
#include <stdint.h>

/* From the linker script. */
extern uint32_t dataStart[], dataEnd[], dataLoad[];
extern uint32_t bssStart[], bssEnd[];
extern uint32_t stackBottom[], stackTop[];
typedef void (*Function)(void);
extern Function initArrayStart[], initArrayEnd[];

int main(void);
void uartStart(void);

/* faults.cpp */
void NMI_Handler(void);
void HardFault_Handler(void);
void MemManage_Handler(void);
void BusFault_Handler(void);
void UsageFault_Handler(void);
void Unexpected_Handler(void);

/* What the stack holds before it is used: check-stack reads how far it was written over. */
#define STACK_PAINT 0x5AC4A5C3u

#define CPACR (*(volatile uint32_t*)0xE000ED88u)
#define CPACR_FPU_FULL_ACCESS (0xFu << 20) /* coprocessors 10 and 11 */
#define SHCSR (*(volatile uint32_t*)0xE000ED24u)
/* Each of these faults reaches its own handler instead of escalating to a hard fault. */
#define SHCSR_FAULTS_ENABLED ((1u << 16) | (1u << 17) | (1u << 18))

/* Paints the stack from its bottom up to where it is in use now. */
static void paintStack(void) {
  uint32_t* inUse;
  __asm__ volatile("mov %0, sp" : "=r"(inUse));
  for (uint32_t* word = stackBottom; word < inUse; ++word) *word = STACK_PAINT;
}

void Reset_Handler(void) {
  CPACR |= CPACR_FPU_FULL_ACCESS; /* doubles are passed in FPU registers */
  __asm__ volatile("dsb\n\tisb" ::: "memory");

  for (uint32_t *from = dataLoad, *to = dataStart; to < dataEnd;) *to++ = *from++;
  for (uint32_t* word = bssStart; word < bssEnd;) *word++ = 0;
  paintStack();
  SHCSR |= SHCSR_FAULTS_ENABLED;
  uartStart();

  for (Function* init = initArrayStart; init < initArrayEnd; ++init) (*init)();
  main(); /* never returns */
  for (;;) __asm__ volatile("wfi");
}

/* The initial stack pointer, then the handlers of reset and of the Cortex-M4's own
   exceptions; the board's interrupts are never enabled. */
struct VectorTable {
  uint32_t* stackTop;
  Function handlers[15];
};
__attribute__((section(".isr_vector"), used)) const struct VectorTable kVectors = {
    stackTop,
    {
        Reset_Handler,
        NMI_Handler,
        HardFault_Handler,
        MemManage_Handler,
        BusFault_Handler,
        UsageFault_Handler,
        0, 0, 0, 0,         /* reserved */
        Unexpected_Handler, /* SVCall */
        Unexpected_Handler, /* debug monitor */
        0,                  /* reserved */
        Unexpected_Handler, /* PendSV */
        Unexpected_Handler, /* SysTick */
    },
};
