# Cross build for 64-bit Windows with Debian's mingw-w64 compilers; the programs run under Wine.
# The "-posix" compilers carry the C++ threading that GoogleTest and the standard library need.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

# Libraries and headers come from the mingw-w64 sysroot only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine runs the tests (and GoogleTest's discovery at build time) in a prefix of this build
# folder, quietly, and without offering to install its .NET and HTML engines into it. Its ANSI
# code page follows the host's locale, which is fixed here so that every machine tests the same
# page (Windows-1252, the page of the game's home systems); UTF-8 file names pass unchanged.
set(STM_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(STM_WINE_ENVIRONMENT
    LC_ALL=C.UTF-8
    WINEPREFIX=${STM_WINE_PREFIX}
    WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml=
)
set(CMAKE_CROSSCOMPILING_EMULATOR env ${STM_WINE_ENVIRONMENT} wine)
