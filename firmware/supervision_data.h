#pragma once

// Where the supervision keeps its own state: in RAM above the program's own
// (firmware/sections.ld), which a core that runs the program unprivileged keeps from it (the
// M4's MPU, the RISC-V PMP), so that no stray write of the program's can change what judges
// it. Zero-initialised state in POT_SUPERVISION_BSS, the rest in POT_SUPERVISION_DATA;
// start-up sets both up as it does the program's data and bss.
#define POT_SUPERVISION_BSS [[gnu::section(".supervision.bss")]]
#define POT_SUPERVISION_DATA [[gnu::section(".supervision.data")]]
