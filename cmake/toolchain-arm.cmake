# toolchain-arm.cmake -- cross-builds the game for 32-bit ARM Linux with
# Debian's arm-linux-gnueabi compilers (armel, ARMv5TE, soft float), against
# the sysroot that scripts/arm-sysroot.sh unpacks:
#   cmake -S . -B build-arm -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm.cmake
#         [-DARM_SYSROOT=build-arm/sysroot]
# Programs built here run on the build machine under qemu-arm, which ctest
# uses on its own (CMAKE_CROSSCOMPILING_EMULATOR).
#
# Nothing here chooses an instruction set: the compiler's own default is
# used, so the same sources build unchanged with an ARMv4T toolchain for
# the handheld.
set(CMAKE_SYSTEM_NAME Linux)
# The handheld keeps the console's own behaviour: no desktop choices.
set(COLOURTILT_TARGET console CACHE STRING "The target: desktop or console")
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)

if(NOT ARM_SYSROOT)
  set(ARM_SYSROOT ${CMAKE_BINARY_DIR}/sysroot)
endif()
get_filename_component(ARM_SYSROOT ${ARM_SYSROOT} ABSOLUTE)
# Try-compile projects see the same sysroot.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ARM_SYSROOT)
set(ARM_LIBDIR ${ARM_SYSROOT}/usr/lib/arm-linux-gnueabi)

# The compilers keep their own C library; the sysroot adds the media
# libraries, their dependencies and googletest.
set(CMAKE_FIND_ROOT_PATH ${ARM_SYSROOT} /usr/arm-linux-gnueabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)

set(ENV{PKG_CONFIG_SYSROOT_DIR} ${ARM_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${ARM_LIBDIR}/pkgconfig:${ARM_SYSROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The libraries' own dependencies (X11, ALSA, PulseAudio, FreeType, ...) are
# found by the linker through the sysroot.
set(ARM_LINK_FLAGS "-L${ARM_LIBDIR} -Wl,-rpath-link,${ARM_LIBDIR} -Wl,-rpath-link,${ARM_LIBDIR}/pulseaudio -Wl,-rpath-link,${ARM_SYSROOT}/lib/arm-linux-gnueabi")
set(CMAKE_EXE_LINKER_FLAGS_INIT ${ARM_LINK_FLAGS})
set(CMAKE_SHARED_LINKER_FLAGS_INIT ${ARM_LINK_FLAGS})

# ARMv5TE, the oldest core Debian's armel libraries run on; the loader and
# libraries come from the sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm;-cpu;arm926;-L;${ARM_SYSROOT})
