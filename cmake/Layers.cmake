# Project-wide compile settings and the helpers that turn a folder into a library or a test program.

add_library(qv_options INTERFACE)
target_compile_options(qv_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wno-missing-field-initializers)
if(QV_SANITIZE OR QV_FUZZ)
  target_compile_options(qv_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(qv_options INTERFACE -fsanitize=address,undefined)
  # The sanitizers' runtime of this compiler (clang 14) guesses the extent of a thread's block of
  # thread-local data of a library loaded later (dlopen): a block that begins 16 bytes into a page it takes
  # for one with a header in front and reads a size and a start from the allocator's own chunk header. At
  # exit the leak check then scans that wild range and dies ("Tracer caught signal 11"). The JPEG codec
  # that Qt's image plugin loads keeps thread-local data; loaded with the program, its block lies in the
  # static thread-local area, which the runtime knows.
  find_library(QV_JPEG_CODEC NAMES jpeg libjpeg.so.62 REQUIRED)
  target_link_options(qv_options INTERFACE "LINKER:--push-state,--no-as-needed" "${QV_JPEG_CODEC}"
                      "LINKER:--pop-state")
endif()
if(QV_FUZZ)
  # Every library gives the fuzzer its coverage feedback, not only the fuzz targets' own files; the standard
  # and JSON libraries' own functions do not (see the list). The list's digest is among the definitions, so a
  # changed list recompiles what it instruments.
  set(coverage_ignore "${CMAKE_SOURCE_DIR}/fuzz/coverage-ignore.txt")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${coverage_ignore}")
  file(MD5 "${coverage_ignore}" coverage_ignore_digest)
  target_compile_options(qv_options INTERFACE -fsanitize=fuzzer-no-link
                                               -fsanitize-coverage-ignorelist=${coverage_ignore})
  target_compile_definitions(qv_options INTERFACE QV_COVERAGE_IGNORE_DIGEST=${coverage_ignore_digest})
endif()
target_compile_definitions(qv_options INTERFACE
  QV_VERSION="${PROJECT_VERSION}"
  QV_BUILD_NUMBER="${APP_BUILD_NUMBER}"
  QV_BUNDLE_IDENTIFIER="${APP_BUNDLE_IDENTIFIER}"
  QV_EXECUTABLE_NAME="${APP_EXECUTABLE_NAME}")

# A faster linker where the machine has one (the test programs and the application link in a fraction of the
# time the system's default linker takes).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld QV_HAVE_LLD)
if(QV_HAVE_LLD)
  target_link_options(qv_options INTERFACE -fuse-ld=lld)
endif()
# Functions that run once at start or exit (static initialisers: .text.startup, .text.exit) are placed together
# rather than each beside the rest of its file's code: the initialisers a program runs before main then fault
# in a page or two of its code instead of a page each, spread over the whole text.
check_linker_flag(CXX "LINKER:-z,keep-text-section-prefix" QV_HAVE_KEEP_TEXT_SECTION_PREFIX)
if(QV_HAVE_KEEP_TEXT_SECTION_PREFIX)
  target_link_options(qv_options INTERFACE "LINKER:-z,keep-text-section-prefix")
endif()

# Test code (the test programs and their fixtures) is compiled without optimisation and with line tables only:
# its own code is thin, it mostly drives the libraries, which keep the build type's optimisation and debug
# information. A failure's stack still names files and lines.
add_library(qv_test_options INTERFACE)
target_compile_options(qv_test_options INTERFACE -O0 $<IF:$<CXX_COMPILER_ID:Clang>,-gline-tables-only,-g1>)

# Unity builds: the files of each library and test program are compiled in batches of up to QV_UNITY_BATCH,
# one compiler run per batch, so the headers and the templates they instantiate are compiled once per batch
# rather than once per file. cmake/unity_batches.py keeps files that define the same name at file scope (in an
# unnamed namespace, static) in different batches. A file with definitions of its own (COMPILE_DEFINITIONS) or
# marked SKIP_UNITY_BUILD_INCLUSION is compiled alone. -DQV_UNITY=OFF compiles every file alone, as the fuzzing
# build does by default (its reach is read per file).
if(QV_FUZZ)
  option(QV_UNITY "Compile each library's and test program's files in batches" OFF)
else()
  option(QV_UNITY "Compile each library's and test program's files in batches" ON)
endif()
set(QV_UNITY_BATCH 16 CACHE STRING "Files per batch of a unity build")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/unity_batches.py")

# qv_unity(target sources...): compiles the given sources of `target` in batches. The batches are made when the
# folder's CMakeLists.txt has been read, so that definitions given to a source further down keep it alone. A
# batch is a file in the build folder that includes its sources by their path relative to it, so that it reads
# the same in every checkout and each source keeps its own path in the debug information.
function(qv_unity target)
  if(QV_UNITY)
    set_property(TARGET ${target} PROPERTY QV_UNITY_SOURCES ${ARGN})
    # (A deferred call's arguments are read when it runs: the target's name goes in now.)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL qv_unity_batches [[${target}]])")
  endif()
endfunction()

function(qv_unity_batches target)
  get_target_property(candidates ${target} QV_UNITY_SOURCES)
  get_target_property(sources ${target} SOURCES)
  set(batched)
  foreach(src IN LISTS candidates)
    get_source_file_property(definitions "${src}" COMPILE_DEFINITIONS)
    get_source_file_property(skip "${src}" SKIP_UNITY_BUILD_INCLUSION)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${src}")
    if(NOT definitions AND NOT skip AND NOT relative MATCHES "^\\.\\.")
      list(APPEND batched "${relative}")
      list(REMOVE_ITEM sources "${src}")
    endif()
  endforeach()
  if(NOT batched)
    return()
  endif()
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/cmake/unity_batches.py" ${QV_UNITY_BATCH}
                          ${batched}
                  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE lines RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cmake/unity_batches.py could not batch the files of ${target}")
  endif()
  string(REGEX REPLACE "\n$" "" lines "${lines}")
  string(REPLACE "\n" ";" lines "${lines}")
  set(count 0)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([0-9]+)\t(.*)$" line "${line}")
    file(RELATIVE_PATH path "${CMAKE_BINARY_DIR}/unity" "${CMAKE_SOURCE_DIR}/${CMAKE_MATCH_2}")
    string(APPEND batch_${CMAKE_MATCH_1} "#include \"${path}\"\n")
    if(CMAKE_MATCH_1 GREATER_EQUAL count)
      math(EXPR count "${CMAKE_MATCH_1} + 1")
    endif()
  endforeach()
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    set(file "${CMAKE_BINARY_DIR}/unity/${target}_${index}.cpp")
    file(CONFIGURE OUTPUT "${file}" CONTENT "// Made by cmake/Layers.cmake: one batch of ${target}.\n${batch_${index}}")
    list(APPEND sources "${file}")
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
endfunction()

# The resources folder is compiled into the few files that look it up, and nowhere else, so that every other
# file compiles the same from any checkout (and a compiler cache serves all checkouts alike).
set(QV_RESOURCES_DEFINITION QV_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources")
set_source_files_properties(platform/core/Bundle.cpp platform/ui/drawing/Image.cpp gateway/lib/Gateway.cpp
                            PROPERTIES COMPILE_DEFINITIONS "${QV_RESOURCES_DEFINITION}")

# Precompiled headers: the heavy headers that nearly every file includes are parsed once per target. JSON goes
# everywhere; the view tree's headers go to the layers and test programs above platform/ui; GoogleTest to
# every test program.
option(QV_PCH "Precompile the heavy headers" ON)
# A precompiled header without its build time in it is the same on every build, so a compiler cache serves the
# files compiled against it on a second run too.
if(QV_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(qv_options INTERFACE "SHELL:-Xclang -fno-pch-timestamp")
endif()
set(QV_PCH_JSON <nlohmann/json.hpp> <functional> <memory> <optional> <string> <vector>)
set(QV_PCH_VIEWS "${CMAKE_SOURCE_DIR}/platform/ui/views/View.h"
                 "${CMAKE_SOURCE_DIR}/platform/ui/controllers/ViewController.h")
set(QV_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

# qv_precompile(target name-to-judge-by [more headers...]): the precompiled headers of one target.
function(qv_precompile target judge)
  if(NOT QV_PCH)
    return()
  endif()
  set(headers ${QV_PCH_JSON} ${ARGN})
  # (Not to the host's run loop, which sees platform/core alone.)
  if(judge MATCHES "^(app[._]|platform[._](ui|services|web|host)|qv_screenstage)" AND NOT judge MATCHES "_loop$")
    list(APPEND headers ${QV_PCH_VIEWS})
  endif()
  # The application's layers are compiled alike (the same flags and definitions, no Qt): they share the header
  # of the first one.
  if(judge MATCHES "^app_")
    get_property(first GLOBAL PROPERTY QV_APP_PCH)
    if(first)
      target_precompile_headers(${target} REUSE_FROM ${first})
      return()
    endif()
    set_property(GLOBAL PROPERTY QV_APP_PCH ${target})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# qv_test_precompile(target deps...): the test programs share a precompiled header (JSON, the view tree,
# GoogleTest), made once instead of once per program (it took about as long as compiling one of their batches).
# qv_test_pch makes it from an empty file with the flags and definitions of the test helpers, which every test
# program has too: a definition the header was made with must not be missing from, or differ in, a file that
# uses it. The programs that use Qt themselves compile as position-independent code with Qt's definitions, which
# a header must match: they share qv_test_pch_qt.
function(qv_test_precompile target)
  if(NOT QV_PCH)
    return()
  endif()
  set(donor qv_test_pch)
  set(qt)
  if(ARGN MATCHES "Qt6::")
    set(donor qv_test_pch_qt)
    set(qt Qt6::Gui)
  endif()
  if(NOT TARGET ${donor})
    set(file "${CMAKE_BINARY_DIR}/unity/${donor}.cpp")
    file(CONFIGURE OUTPUT "${file}" CONTENT "// Made by cmake/Layers.cmake: a precompiled header of the test programs.\n")
    add_library(${donor} OBJECT "${file}")
    target_link_libraries(${donor} PRIVATE qv_testsupport ${qt})
    target_precompile_headers(${donor} PRIVATE ${QV_PCH_JSON} ${QV_PCH_VIEWS} ${QV_PCH_TESTS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# qv_include_view(view folders...): a folder that holds, under their paths from the repository root, links to
# the given source folders and to nothing else. A library compiled against such views can include only what
# they hold: the build, not a convention, keeps each layer to the layers below it.
function(qv_include_view view)
  foreach(folder IN LISTS ARGN)
    set(link "${view}/${folder}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT IS_SYMLINK "${link}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

# qv_layer(name "dir;dir..." DEPS targets... [PRIVATE_DEPS targets...] [EXPORTS folders...])
# Every .cpp below the folders (recursively) becomes part of the static library `name`.
# Headers are included by their path from the repository root: #include "platform/core/RunLoop.h".
# PRIVATE_DEPS are linked without handing their headers to the layers above (Qt stays inside platform/).
# A layer of the product (platform_*, app_*, gateway_*) sees its own folders and what its DEPS export, no
# more: EXPORTS names the folders the layers above may include (by default all of its own; a subsystem of
# the application offers only its Public/ folder). Test fixtures see the whole tree.
function(qv_layer name dirs)
  cmake_parse_arguments(L "" "" "DEPS;PRIVATE_DEPS;EXPORTS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT DEFINED L_EXPORTS)
    set(L_EXPORTS ${dirs})
  endif()
  set(own "${CMAKE_SOURCE_DIR}")
  set(offered "${CMAKE_SOURCE_DIR}")
  if(name MATCHES "^(platform|app|gateway)_")
    set(own "${CMAKE_BINARY_DIR}/include/${name}")
    set(offered "${CMAKE_BINARY_DIR}/include/${name}.exports")
    qv_include_view("${own}" ${dirs})
    qv_include_view("${offered}" ${L_EXPORTS})
  endif()
  set_property(GLOBAL PROPERTY QV_LAYER_${name}_VIEW "${own}")
  set_property(GLOBAL PROPERTY QV_LAYER_${name}_OFFERED "${offered}")
  set_property(GLOBAL PROPERTY QV_LAYER_${name}_DEPS ${L_DEPS})
  if(sources)
    add_library(${name} STATIC ${sources})
    qv_unity(${name} ${sources})
    target_include_directories(${name} PRIVATE "${own}" INTERFACE "${offered}")
    target_link_libraries(${name} PUBLIC qv_options ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
    qv_precompile(${name} ${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${offered}")
    target_link_libraries(${name} INTERFACE qv_options ${L_DEPS})
  endif()
endfunction()

# qv_tests(prefix dir DEPS targets... [ENV NAME=value...])
# Every .cpp in tests/<dir> (recursively) forms one GoogleTest program; ctest names start with `prefix.`.
# ENV adds to the environment the tests run in.
function(qv_tests prefix dir)
  cmake_parse_arguments(T "" "" "DEPS;ENV" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "." "_" exe "test_${prefix}")
  add_executable(${exe} ${sources})
  qv_unity(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${T_DEPS} qv_testsupport GTest::gtest GTest::gmock)
  qv_test_precompile(${exe} ${T_DEPS})
  qv_test_program_in_own_tmp(${exe} ASAN_OPTIONS=detect_leaks=1 ${T_ENV})
  # Each test's time is bounded by the run's (./x test gives ctest --timeout): the slowest checks over every
  # screen take minutes under the sanitizers on two busy cores. A case of a table is named as GoogleTest names
  # it (by the table's own name for it): CMake would otherwise add the value it prints after the name, for a
  # struct its bytes in hexadecimal.
  gtest_discover_tests(${exe} TEST_PREFIX "${prefix}." DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES FIXTURES_REQUIRED own_tmp)
endfunction()
