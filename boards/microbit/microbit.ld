/* The BBC micro:bit, an nRF51822, held to the budget of the small controller that this
   firmware is for: 10 KiB of flash for code and constants (the goal was 8 KiB, which the
   protection outgrew), 2 KiB of RAM for data, bss and the stacks. The part has 256 KiB of
   flash and 16 KiB of RAM at these addresses; the linker fails when the image outgrows the
   budget. */

/* A test image, which carries a broken part beside the program, may be given more. */
FLASH_SIZE = DEFINED(testImageFlashSize) ? testImageFlashSize : 10K;

MEMORY
{
  FLASH (rx)  : ORIGIN = 0x00000000, LENGTH = FLASH_SIZE
  RAM   (rwx) : ORIGIN = 0x20000000, LENGTH = 2K
}

/* The program's stack. check-stack fails when its measured peak, with the frame that a fault
   pushes on it, passes 75 % of this. */
PROGRAM_STACK_SIZE = 640;
/* The fault handlers' stack: they report from it, whatever became of the program's. */
HANDLER_STACK_SIZE = 256;

INCLUDE sections.ld
