# toolchain-port.cmake -- cross-builds for the retro handhelds of today
# (PortMaster's aarch64 and armhf) with Debian bullseye's own g++ 10 and C
# library (glibc 2.31), from the root that scripts/port-sysroot.sh unpacks:
#   cmake -S . -B build-port/aarch64/game -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-port.cmake
#         -DPORT_ARCH=aarch64 [-DPORT_ROOT=build-port/aarch64/root]
# scripts/port.sh builds sdl12-compat and libmikmod with it too. Programs
# built here run on the build machine under qemu-aarch64 or qemu-arm.
set(CMAKE_SYSTEM_NAME Linux)
# The handheld port: the port's own target folder (src/platform/port/).
set(COLOURTILT_TARGET port CACHE STRING "The target: desktop, console or port")

if(NOT PORT_ARCH)
  set(PORT_ARCH aarch64)
endif()
if(PORT_ARCH STREQUAL "aarch64")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(PORT_TRIPLET aarch64-linux-gnu)
  set(PORT_QEMU qemu-aarch64)
elseif(PORT_ARCH STREQUAL "armhf")
  set(CMAKE_SYSTEM_PROCESSOR arm)
  set(PORT_TRIPLET arm-linux-gnueabihf)
  set(PORT_QEMU qemu-arm)
else()
  message(FATAL_ERROR "PORT_ARCH is aarch64 or armhf, not \"${PORT_ARCH}\"")
endif()
if(NOT PORT_ROOT)
  get_filename_component(PORT_ROOT ${CMAKE_CURRENT_LIST_DIR}/../build-port/${PORT_ARCH}/root ABSOLUTE)
endif()
get_filename_component(PORT_ROOT ${PORT_ROOT} ABSOLUTE)
# Try-compile projects see the same architecture and root.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PORT_ARCH PORT_ROOT)

# The compiler's C library and C++ runtime are bullseye's cross packages in
# the root (usr/TRIPLET); the media libraries are bullseye's multiarch
# packages, unpacked there too.
set(CMAKE_SYSROOT ${PORT_ROOT})
set(CMAKE_C_COMPILER ${PORT_ROOT}/usr/bin/${PORT_TRIPLET}-gcc-10)
set(CMAKE_CXX_COMPILER ${PORT_ROOT}/usr/bin/${PORT_TRIPLET}-g++-10)
set(CMAKE_AR ${PORT_ROOT}/usr/bin/${PORT_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${PORT_ROOT}/usr/bin/${PORT_TRIPLET}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP ${PORT_ROOT}/usr/bin/${PORT_TRIPLET}-strip CACHE FILEPATH "")
set(CMAKE_LIBRARY_ARCHITECTURE ${PORT_TRIPLET})

set(CMAKE_FIND_ROOT_PATH ${PORT_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(PORT_LIBDIR ${PORT_ROOT}/usr/lib/${PORT_TRIPLET})
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${PORT_ROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${PORT_LIBDIR}/pkgconfig:${PORT_ROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The libraries' own dependencies are found by the linker through the root.
set(PORT_LINK_FLAGS "-Wl,-rpath-link,${PORT_LIBDIR} -Wl,-rpath-link,${PORT_ROOT}/lib/${PORT_TRIPLET}")
set(CMAKE_EXE_LINKER_FLAGS_INIT ${PORT_LINK_FLAGS})
set(CMAKE_SHARED_LINKER_FLAGS_INIT ${PORT_LINK_FLAGS})

set(CMAKE_CROSSCOMPILING_EMULATOR ${PORT_QEMU};-L;${PORT_ROOT})
