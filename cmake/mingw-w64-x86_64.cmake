# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix-thread variant, which
# the C++ runtime's std::thread and GoogleTest need). Every program is linked statically:
# no DLL of the compiler's runtime has to travel beside the .exe. Programs built here run
# under Wine, for the tests and for the discovery of test cases.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZEQ_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZEQ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEQ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEQ_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZEQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# M_PI and its kin, which glibc offers by default and mingw only on request.
set(CMAKE_CXX_FLAGS_INIT "-D_USE_MATH_DEFINES")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(ZEQ_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZEQ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEQ_WINE})
endif()
