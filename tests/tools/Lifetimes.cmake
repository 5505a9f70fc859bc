# One lifetime idiom for asynchronous work under app/ (tools/check_lifetimes.py): the check over the tree, and
# the check judging planted cases (tests/tools/lifetimes/<refused or allowed>-<what>.case), each copied into a
# small tree of its own as a file of app/: a refused case must fail the check at that file, an allowed one
# pass it.
find_program(QV_PYTHON3 python3 REQUIRED)
set(qv_lifetime_check "${CMAKE_SOURCE_DIR}/tools/check_lifetimes.py")
qv_add_test(NAME tools.lifetimes COMMAND "${QV_PYTHON3}" "${qv_lifetime_check}" "${CMAKE_SOURCE_DIR}")

file(GLOB qv_lifetime_cases CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tools/lifetimes/*.case")
foreach(case IN LISTS qv_lifetime_cases)
  get_filename_component(name "${case}" NAME_WE)
  string(REGEX MATCH "^(refused|allowed)" expect "${name}")
  if(NOT expect)
    message(FATAL_ERROR "planted lifetime case ${name}: its name starts with neither refused nor allowed")
  endif()
  set(tree "${CMAKE_CURRENT_BINARY_DIR}/planted/lifetimes/${name}")
  # The server calls the check knows are those the client's header declares.
  file(CONFIGURE OUTPUT "${tree}/app/Manager/ZOPNetAPIManager.h"
       CONTENT "class ZOPNetAPIManager {\n    Task getTeamWithId(long id, Block block);\n};\n")
  configure_file("${case}" "${tree}/app/Goods/Planted.cpp" COPYONLY)
  set(test "tools.lifetimes.${name}")
  qv_add_test(NAME "${test}" COMMAND "${QV_PYTHON3}" "${qv_lifetime_check}" "${tree}")
  if(expect STREQUAL "refused")
    set_tests_properties("${test}" PROPERTIES PASS_REGULAR_EXPRESSION "app/Goods/Planted\\.cpp:[0-9]+: ")
  else()
    set_tests_properties("${test}" PROPERTIES FAIL_REGULAR_EXPRESSION "Planted")
  endif()
endforeach()
