# One place for the language level, warnings and sanitizers of the project's own code.
add_library(stm_options INTERFACE)
target_compile_features(stm_options INTERFACE cxx_std_20)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(stm_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
elseif(MSVC)
    target_compile_options(stm_options INTERFACE /W4 /WX /utf-8)
endif()

option(STM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(STM_SANITIZE)
    set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(stm_options INTERFACE ${sanitizer_flags})
    target_link_options(stm_options INTERFACE ${sanitizer_flags})
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 takes std::string's own inlined copies for overlapping ones (its bug 105329).
    target_compile_options(stm_options INTERFACE -Wno-restrict)
endif()

if(WIN32 AND CMAKE_CROSSCOMPILING)
    # The programs run under Wine, which cannot find mingw's runtime DLLs: link them in.
    target_link_options(stm_options INTERFACE -static -static-libgcc -static-libstdc++)
endif()
