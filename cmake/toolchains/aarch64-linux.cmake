# Builds for 64-bit ARM Linux on a Debian machine of another processor, with clang. The C and C++ runtimes come from
# Debian's cross packages (beside the compiler, under /usr/aarch64-linux-gnu) and the libraries from its arm64
# packages (under /usr/lib/aarch64-linux-gnu); scripts/setup installs both. Programs built so run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
# The system linker reads only this machine's objects; mold links for any processor.
set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=mold)
# Only this processor's libraries and pkg-config files are found; programs are the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${triple}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${triple})
