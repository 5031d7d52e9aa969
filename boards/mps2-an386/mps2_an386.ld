/* The MPS2 AN386 board, held to the budget of the small controller that this firmware is
   for: 10 KiB of flash for code and constants (the goal was 8 KiB, which the protection
   outgrew), 2 KiB of RAM for data, bss and the stacks. The board has 4 MiB of each at these
   addresses; the linker fails when the image outgrows the budget. */

/* A test image, which carries a broken part beside the program, may be given more. */
FLASH_SIZE = DEFINED(testImageFlashSize) ? testImageFlashSize : 10K;

MEMORY
{
  FLASH (rx)  : ORIGIN = 0x00000000, LENGTH = FLASH_SIZE
  RAM   (rwx) : ORIGIN = 0x20000000, LENGTH = 2K
}

/* The program's stack. check-stack fails when its measured peak, with the frame that a fault
   pushes on it, passes 75 % of this. Each step's supervisor call pushes its frame here, with
   the FPU's registers. */
PROGRAM_STACK_SIZE = 704;
/* The handlers' stack: the faults report from it, whatever became of the program's, and the
   supervisor call runs each step's supervision on it. */
HANDLER_STACK_SIZE = 256;

INCLUDE sections.ld
