# Every test runs with a temporary folder of its own under the build tree, removed when the test's program and
# everything it started are gone, however it ends, and (where the system allows it) a /tmp of its own
# (tests/support/programs/OwnTemporaryFolder.cpp). A run writes nothing into the machine's /tmp; the last test
# of a run checks what a test left in its own (tests/tools/temporary_left.py).
set(QV_OWN_TMP_ROOT "${CMAKE_BINARY_DIR}/tmp")
add_executable(qv_own_tmp "${CMAKE_SOURCE_DIR}/tests/support/programs/OwnTemporaryFolder.cpp"
                          "${CMAKE_SOURCE_DIR}/tests/support/programs/OwnEnvironment.cpp"
                          "${CMAKE_SOURCE_DIR}/tests/support/programs/PrivateTmp.cpp")
target_compile_options(qv_own_tmp PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
# The trees a test reads and writes, mounted back in its own /tmp when they lie under the machine's.
target_compile_definitions(qv_own_tmp PRIVATE QV_OWN_TMP_ROOT="${QV_OWN_TMP_ROOT}"
                                              QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_BINARY_DIR="${CMAKE_BINARY_DIR}")
target_include_directories(qv_own_tmp PRIVATE "${CMAKE_SOURCE_DIR}")

# qv_own_tmp_runner(<variable> [NAME=value...]): the runner's command in <variable>, with NAME=value added to
# the program's environment (after the runner took out the caller's Qt settings and session,
# tests/support/programs/OwnEnvironment.h). Every test runs offscreen unless its settings say otherwise; one
# that needs a display starts its own.
function(qv_own_tmp_runner variable)
  set(runner "$<TARGET_FILE:qv_own_tmp>")
  foreach(setting IN ITEMS QT_QPA_PLATFORM=offscreen ${ARGN})
    list(APPEND runner --env "${setting}")
  endforeach()
  set(${variable} "${runner}" PARENT_SCOPE)
endfunction()

# qv_test_program_in_own_tmp(exe [NAME=value...]): a Google Test program's cases run through the runner, as
# does the listing of its cases after each build, with NAME=value added to their environment. The runner
# sets it: a discovered test's ENVIRONMENT property takes one variable only (gtest_discover_tests splits a
# list given in its PROPERTIES into properties of their own).
function(qv_test_program_in_own_tmp exe)
  qv_own_tmp_runner(runner ${ARGN})
  set_target_properties(${exe} PROPERTIES CROSSCOMPILING_EMULATOR "${runner}")
  add_dependencies(${exe} qv_own_tmp)
endfunction()

# qv_add_test(NAME <name> COMMAND <program or target> [arguments...] [ENV NAME=value...]): add_test through
# the runner, with NAME=value added to the test's environment.
function(qv_add_test)
  cmake_parse_arguments(T "" "NAME" "COMMAND;ENV" ${ARGN})
  list(POP_FRONT T_COMMAND program)
  if(TARGET "${program}")
    set(program "$<TARGET_FILE:${program}>")
  endif()
  qv_own_tmp_runner(runner ${T_ENV})
  add_test(NAME "${T_NAME}" COMMAND ${runner} "${program}" ${T_COMMAND})
  set_tests_properties("${T_NAME}" PROPERTIES FIXTURES_REQUIRED own_tmp)
endfunction()

# qv_add_test_at_scale2(NAME <test> COMMAND <program> <arguments...> TIMEOUT <seconds>): a test run once more
# on a screen of scale 2, offscreen, in a temporary folder of its own.
function(qv_add_test_at_scale2)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "COMMAND" ${ARGN})
  qv_add_test(NAME "${T_NAME}" COMMAND ${T_COMMAND} ENV QT_SCALE_FACTOR=2 QTWEBENGINE_DISABLE_SANDBOX=1)
  set_tests_properties("${T_NAME}" PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()
