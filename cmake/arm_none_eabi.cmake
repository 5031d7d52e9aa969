# The tools of Debian's arm-none-eabi toolchain, for the toolchain file of a Cortex-M board,
# which sets `cpu_flags` (and, where it wants them, `board_size_flags`) and includes this.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_NM arm-none-eabi-nm)
set(CMAKE_OBJCOPY arm-none-eabi-objcopy)
# The archiver and its index must understand the objects of link-time optimisation.
set(CMAKE_AR arm-none-eabi-gcc-ar)
set(CMAKE_RANLIB arm-none-eabi-gcc-ranlib)

include(${CMAKE_CURRENT_LIST_DIR}/board_toolchain.cmake)
