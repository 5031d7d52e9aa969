/* The MPS2 AN386 board, held to the budget of the small controller that this firmware is
   for: 8 KiB of flash for code and constants, 2 KiB of RAM for data, bss and the stacks. The
   board has 4 MiB of each at these addresses; the linker fails when the image outgrows the
   budget.

   RAM, from its bottom: a guard that the MPU lets nobody touch, the program's stack above
   it, growing down towards the guard and away from everything else, the handlers' stack,
   data, bss, and at the top the fault record, which start-up neither tests nor clears. */
/* A test image, which carries a broken part beside the program, may be given more. */
FLASH_SIZE = DEFINED(testImageFlashSize) ? testImageFlashSize : 8K;

MEMORY
{
  FLASH (rx)  : ORIGIN = 0x00000000, LENGTH = FLASH_SIZE
  RAM   (rwx) : ORIGIN = 0x20000000, LENGTH = 2K
}

ENTRY(Reset_Handler)

/* What the RAM test and the flash check cover: from the start of each. */
ramCheckStart = ORIGIN(RAM);
flashCheckStart = ORIGIN(FLASH);

/* The smallest MPU region, and aligned to its size. */
GUARD_SIZE = 32;
/* The program's stack. check-stack fails when its measured peak, with the frame that a fault
   pushes on it, passes 75 % of this. */
PROGRAM_STACK_SIZE = 640;
/* The fault handlers' stack: they report from it, whatever became of the program's. */
HANDLER_STACK_SIZE = 256;

SECTIONS
{
  .isr_vector : { KEEP(*(.isr_vector)) } > FLASH

  .text :
  {
    *(.text .text.*)
    *(.rodata .rodata.*)
  } > FLASH

  .init_array :
  {
    . = ALIGN(4);
    initArrayStart = .;
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array*))
    initArrayEnd = .;
  } > FLASH

  .guard (NOLOAD) :
  {
    stackGuard = .;
    . += GUARD_SIZE;
  } > RAM
  ASSERT(stackGuard % GUARD_SIZE == 0, "the stack guard must be aligned to its size")

  .stack (NOLOAD) : ALIGN(8)
  {
    stackBottom = .;
    . += PROGRAM_STACK_SIZE;
    stackTop = .;
  } > RAM

  .handler_stack (NOLOAD) : ALIGN(8)
  {
    handlerStackBottom = .;
    . += HANDLER_STACK_SIZE;
    handlerStackTop = .;
  } > RAM

  .data :
  {
    . = ALIGN(4);
    dataStart = .;
    *(.data .data.*)
    . = ALIGN(4);
    dataEnd = .;
  } > RAM AT > FLASH
  dataLoad = LOADADDR(.data);

  .bss (NOLOAD) :
  {
    . = ALIGN(4);
    bssStart = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(4);
    bssEnd = .;
  } > RAM

  /* The RAM test covers everything below this. */
  .noinit (NOLOAD) :
  {
    . = ALIGN(4);
    ramCheckEnd = .;
    KEEP(*(.noinit))
  } > RAM

  /* The flash check's expected CRC-32, written into the image after the link: the check
     covers flash from its start up to here, the initial values of .data included. */
  .crc : ALIGN(4)
  {
    flashCheckEnd = .;
    KEEP(*(.crc))
  } > FLASH
}
