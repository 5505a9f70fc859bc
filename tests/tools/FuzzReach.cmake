# The kinds tools/fuzz_calls_reach.py gives a function's edges (taken by a call, only while unwinding, or by
# a sanitizer's report), read off functions compiled as the fuzzing build compiles them.
find_program(QV_CLANGXX clang++)
if(QV_CLANGXX)
  qv_add_test(NAME tools.fuzz_reach COMMAND "${QV_PYTHON3}" "${CMAKE_CURRENT_SOURCE_DIR}/tools/fuzz_reach/check.py"
                                         "${CMAKE_SOURCE_DIR}/tools" "${QV_CLANGXX}")
endif()
