/* The MPS2 AN386 board, held to the budget of the small controller that this firmware is
   for: 8 KiB of flash for code and constants, 2 KiB of RAM for data, bss and the stack. The
   board has 4 MiB of each at these addresses; the linker fails when the image outgrows the
   budget. */
MEMORY
{
  FLASH (rx)  : ORIGIN = 0x00000000, LENGTH = 8K
  RAM   (rwx) : ORIGIN = 0x20000000, LENGTH = 2K
}

ENTRY(Reset_Handler)

/* The measured peak is about 430 bytes, much the same after one trace line and after 20,000:
   check-stack fails when it passes 75 % of this. */
STACK_SIZE = 768;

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

  /* No heap: the stack takes what it is given, and the rest of the budget stays free. */
  .stack (NOLOAD) : ALIGN(8)
  {
    stackBottom = .;
    . += STACK_SIZE;
    stackTop = .;
  } > RAM
}
