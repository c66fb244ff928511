# Running the cross-built tests under Wine (see mingw-w64-x86_64.cmake for the prefix and the
# environment).

# The prefix is set up once before the first test program runs: GoogleTest's discovery runs each
# program right after linking it, and a first run that has to create the prefix is slow.
add_custom_command(
    OUTPUT ${STM_WINE_PREFIX}/system.reg
    COMMAND env ${STM_WINE_ENVIRONMENT} wine wineboot --init
    COMMAND env ${STM_WINE_ENVIRONMENT} wineserver -w
    COMMENT "Setting up the Wine prefix"
    VERBATIM
)
add_custom_target(stm_wine_prefix DEPENDS ${STM_WINE_PREFIX}/system.reg)

# Without a server kept running, Wine starts one per test, with the system's services, and
# ctest waits until they let go of the test's output, about 3 s after the test ends. So the
# setup starts the server and the services for the whole run, their output going nowhere. A
# server left from an earlier run (an interrupted one, or the discovery's) is ended first, since
# a second one cannot start.
add_test(NAME wine_server_start
    COMMAND sh -c "env \"$@\" wineserver -k >/dev/null 2>&1; env \"$@\" wineserver -w;
                   env \"$@\" wineserver -p </dev/null >/dev/null 2>&1 &&
                   env \"$@\" wine wineboot </dev/null >/dev/null 2>&1"
            sh ${STM_WINE_ENVIRONMENT})
add_test(NAME wine_server_stop
    COMMAND sh -c "env \"$@\" wineserver -k >/dev/null 2>&1 || true" sh ${STM_WINE_ENVIRONMENT})
set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine)

set(STM_TEST_PROPERTIES FIXTURES_REQUIRED wine)
