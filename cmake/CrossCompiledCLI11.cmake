# CLI11 for the cross build. It is header-only, so the host's copy serves the target too; its
# headers are copied into the build folder, because putting the host's include folder on the
# target compiler's path would hide the target's own C library headers behind the host's.
find_path(STM_HOST_CLI11_INCLUDE_DIR CLI/CLI.hpp PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT STM_HOST_CLI11_INCLUDE_DIR)
    message(FATAL_ERROR "CLI11 headers not found: install libcli11-dev")
endif()

set(stm_cli11_copy ${CMAKE_BINARY_DIR}/cross-include)
file(COPY ${STM_HOST_CLI11_INCLUDE_DIR}/CLI DESTINATION ${stm_cli11_copy})

add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${stm_cli11_copy})
