/* The memory layout that every board shares, included by each board's linker script after
   its MEMORY regions FLASH and RAM and the sizes of its stacks (PROGRAM_STACK_SIZE,
   HANDLER_STACK_SIZE). The build gives it the rest as symbols (cmake/pot_board.cmake):
   POT_STACK_GUARD_SIZE, POT_STACK_PAINT (what start-up paints the stacks with, for the
   scripts) and, from the core, POT_CORE_FAULT_FRAME, the bytes that a fault pushes.

   RAM, from its bottom: room for an exception frame, the stack guard, the program's stack
   above it, growing down towards the guard and away from everything else, the program's data
   and bss; then, from an eighth of RAM on, the supervision's own RAM: the handlers' stack,
   its data and bss, and at the top what outlives a reset and the fault record, which
   start-up neither tests nor clears. Flash: the vector table (or the reset code, on a core that starts at the start of
   flash), code and constants, the initial values of data, and the CRC that the post-link
   step writes. */
ENTRY(Reset_Handler)

/* The regions, for the memory protection, which covers each whole; and what the RAM test
   and the flash check cover: from the start of each. */
flashRegionStart = ORIGIN(FLASH);
flashRegionSize = LENGTH(FLASH);
ramRegionStart = ORIGIN(RAM);
ramRegionSize = LENGTH(RAM);
ramCheckStart = ORIGIN(RAM);
flashCheckStart = ORIGIN(FLASH);

/* Room below the guard for the frame that a fault pushes, and the word that may align it,
   up to the guard's alignment; none where a fault pushes nothing. */
FRAME_ROOM_SIZE = POT_CORE_FAULT_FRAME > 0 ? ALIGN(POT_CORE_FAULT_FRAME + 4, POT_STACK_GUARD_SIZE) : 0;

/* What a RISC-V core's gp holds: the linker turns each access within 2 KiB of it, all of a
   budget of 2 KiB of RAM, into one instruction. No other core reads it. */
__global_pointer$ = ORIGIN(RAM) + 0x800;

SECTIONS
{
  .isr_vector : { KEEP(*(.isr_vector)) } > FLASH
  /* A core that starts at the start of flash, with no vector table: its reset code there. */
  .reset : { KEEP(*(.reset)) } > FLASH

  .text :
  {
    *(.text .text.*)
    *(.rodata .rodata.*)
    *(.srodata .srodata.*)  /* RISC-V's small constants */
    . = ALIGN(4);  /* padded within, so that the flash image has no gap for the CRC to skip */
  } > FLASH

  .init_array :
  {
    . = ALIGN(4);
    initArrayStart = .;
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array*))
    initArrayEnd = .;
  } > FLASH

  /* Real RAM below the guard, where a fault's exception frame lands when the stack has
     just passed the guard: the frame is then pushed, and its PC can be reported. */
  .frame_room (NOLOAD) :
  {
    . += FRAME_ROOM_SIZE;
  } > RAM

  .guard (NOLOAD) :
  {
    stackGuard = .;
    . += POT_STACK_GUARD_SIZE;
  } > RAM
  ASSERT(stackGuard % POT_STACK_GUARD_SIZE == 0, "the stack guard must be aligned to its size")

  .stack (NOLOAD) : ALIGN(8)
  {
    stackBottom = .;
    . += PROGRAM_STACK_SIZE;
    stackTop = .;
  } > RAM

  .data :
  {
    . = ALIGN(4);
    dataStart = .;
    *(.data .data.*)
    *(.sdata .sdata.*)
    . = ALIGN(4);
    dataEnd = .;
  } > RAM AT > FLASH
  dataLoad = LOADADDR(.data);

  .bss (NOLOAD) :
  {
    . = ALIGN(4);
    bssStart = .;
    *(.bss .bss.*)
    *(.sbss .sbss.*)
    *(COMMON)
    . = ALIGN(4);
    bssEnd = .;
  } > RAM

  /* What the program may reach ends here, at an eighth of RAM: the Cortex-M MPU's subregion
     of a region over the whole of it. The supervision's own RAM, which a core that runs the
     program unprivileged keeps from it, follows: the handlers' stack, the supervision's
     state (firmware/supervision_data.h) and what outlives a reset. */
  .handler_stack (NOLOAD) : ALIGN(LENGTH(RAM) / 8)
  {
    programRamEnd = .;
    handlerStackBottom = .;
    . += HANDLER_STACK_SIZE;
    handlerStackTop = .;
  } > RAM

  .supervision_data :
  {
    . = ALIGN(4);
    supervisionDataStart = .;
    *(.supervision.data)
    . = ALIGN(4);
    supervisionDataEnd = .;
  } > RAM AT > FLASH
  supervisionDataLoad = LOADADDR(.supervision_data);

  .supervision_bss (NOLOAD) :
  {
    . = ALIGN(4);
    supervisionBssStart = .;
    *(.supervision.bss)
    . = ALIGN(4);
    supervisionBssEnd = .;
  } > RAM

  /* The RAM test covers everything below this. */
  .noinit (NOLOAD) :
  {
    . = ALIGN(4);
    ramCheckEnd = .;
    KEEP(*(.noinit))
    . = ALIGN(4);
    noinitEnd = .;
  } > RAM

  /* The flash check's expected CRC-32, written into the image after the link: the check
     covers flash from its start up to here, the initial values of .data included. */
  .crc : ALIGN(4)
  {
    flashCheckEnd = .;
    KEEP(*(.crc))
  } > FLASH
}
