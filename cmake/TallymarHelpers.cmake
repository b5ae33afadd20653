# Helpers shared by every folder: one library target per source folder and one
# GoogleTest executable per test folder. Sources are globbed so that adding a
# file never needs a CMake edit.

# The script ctest runs to list each test executable's suites.
set(TM_SUITE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TallymarSuiteTests.cmake")
# The exit code of a test process in which tests were skipped and none failed
# (the test mains answer it): ctest shows its entry as skipped, not passed.
set(TM_SKIP_RETURN_CODE 77)

# Precompiled headers. What nearly every unit includes (Qt Core's common
# classes and the standard library; GoogleTest in the tests) is parsed once and
# shared: every library made by tm_add_library reuses the header of
# tm_pch_library, every test executable that of tm_pch_tests. GCC takes a
# precompiled header only when the unit is compiled with the same options
# (sanitizers, -fPIC or -fPIE, language level), and otherwise parses the
# headers again (-Winvalid-pch says so); so each carrier is built with the
# options of its users. They are off by default: measured on the sanitizer
# build they saved no compile time (loading the large header costs what parsing
# saves), so TM_PCH=ON is kept for measuring again on other machines.
option(TM_PCH "Build with precompiled headers" OFF)
set(TM_PCH_CORE_HEADERS
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QList> <QLocale> <QObject>
    <QString> <QStringList> <QVariant>
    <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional>
    <stdexcept> <utility> <vector>)
set(TM_PCH_TEST_HEADERS ${TM_PCH_CORE_HEADERS} <gtest/gtest.h>)

# _tm_pch_carrier(<target> <pic> HEADERS <headers> LINK <libs>): an object library
# whose only work is the shared precompiled header; made once, on first use.
function(_tm_pch_carrier target pic)
  cmake_parse_arguments(ARG "" "" "HEADERS;LINK" ${ARGN})
  if(TARGET ${target})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/generated/${target}.cpp)
  file(CONFIGURE OUTPUT ${source}
       CONTENT "// Carries the precompiled header that the other targets reuse.\n")
  add_library(${target} OBJECT ${source})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ${pic}
                        AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${target} PRIVATE ${ARG_LINK})
  list(TRANSFORM ARG_HEADERS PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM ARG_HEADERS APPEND ">")
  target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
endfunction()

# tm_use_library_pch(<target>): a static library (position-independent) reuses
# the shared library header.
function(tm_use_library_pch target)
  if(NOT TM_PCH)
    return()
  endif()
  _tm_pch_carrier(tm_pch_library ON HEADERS ${TM_PCH_CORE_HEADERS} LINK Qt6::Core)
  target_precompile_headers(${target} REUSE_FROM tm_pch_library)
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# tm_use_test_pch(<target>): a test executable or test support library reuses
# the shared test header. Like the carrier, the target gets no -fPIE from CMake
# (Qt Core's -fPIC holds for both).
function(tm_use_test_pch target)
  if(NOT TM_PCH)
    return()
  endif()
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  _tm_pch_carrier(tm_pch_tests OFF HEADERS ${TM_PCH_TEST_HEADERS}
                  LINK Qt6::Core GTest::gtest)
  target_precompile_headers(${target} REUSE_FROM tm_pch_tests)
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# Unity builds. Each target compiles its sources in batches: a generated unit
# includes TM_UNITY_BATCH sources, so the headers they share (Qt, GoogleTest,
# the model) are parsed once per batch instead of once per file. This is what
# keeps a cold build on two cores short. Sources in one batch share a unit:
# names at file scope (also in anonymous namespaces), macros and using-
# declarations must not clash between files of one target. TM_UNITY=OFF builds
# every file on its own, which checks that each file includes what it uses.
option(TM_UNITY "Compile the sources of each target in unity batches" ON)
set(TM_UNITY_BATCH 8 CACHE STRING "Number of sources per unity batch")
set(TM_UNITY_TEST_BATCH 16 CACHE STRING "Number of sources per unity batch of a test executable")

# tm_use_unity(<target> [BATCH <n>]): a target of this project builds in unity
# batches (of TM_UNITY_BATCH sources unless BATCH says otherwise).
function(tm_use_unity target)
  cmake_parse_arguments(ARG "" "BATCH" "" ${ARGN})
  if(NOT ARG_BATCH)
    set(ARG_BATCH ${TM_UNITY_BATCH})
  endif()
  if(TM_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
    # A batch includes its sources like headers, so GCC takes a test fixture
    # in a source's anonymous namespace for one declared in a header and
    # warns about the tests derived from it; each source is still compiled
    # once, so the warning says nothing here.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# tm_add_library(<target> [EXCLUDE_DIRS <sub> ...] [LINK <libs> ...])
# Builds every .cpp/.h below the current folder, except the listed sub-folders
# (which hold targets of their own).
function(tm_add_library target)
  cmake_parse_arguments(ARG "" "" "EXCLUDE_DIRS;LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub IN LISTS ARG_EXCLUDE_DIRS)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A folder without compiled sources yet: headers only.
    add_library(${target} INTERFACE ${sources})
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR}/src
                                                ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} ${scope} ${ARG_LINK})
  if(cpp)
    tm_use_library_pch(${target})
    tm_use_unity(${target})
  endif()
endfunction()

# tm_add_test_folder(<name> [GUI] [LINK <libs> ...])
# One test executable tm_<name>_tests from every .cpp of the current folder.
# GUI tests get a QApplication (offscreen when no display), others a
# QCoreApplication. Tests are discovered when ctest runs, not at build time.
function(tm_add_test_folder name)
  cmake_parse_arguments(ARG "GUI" "" "LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
  if(NOT sources)
    return()  # no tests in this folder yet
  endif()
  set(target tm_${name}_tests)
  add_executable(${target} ${sources})
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE tm_testmain_gui)
  else()
    target_link_libraries(${target} PRIVATE tm_testmain_core)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
      TM_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
      TM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Not position-independent: ctest starts one process per test suite, and a PIE
  # image of a sanitized debug build has over a million relocations to apply
  # at every start.
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_link_options(${target} PRIVATE -no-pie)
  tm_use_test_pch(${target})
  tm_use_unity(${target} BATCH ${TM_UNITY_TEST_BATCH})
  # One ctest test per test suite, listed when ctest runs (see
  # TallymarSuiteTests.cmake for why not one per test).
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(TM_SUITE_EXE \"$<TARGET_FILE:${target}>\")
set(TM_SUITE_DIR \"${CMAKE_CURRENT_BINARY_DIR}\")
set(TM_SUITE_PREFIX \"${name}:\")
set(TM_SUITE_LABEL \"${name}\")
set(TM_SUITE_TIMEOUT 900)
set(TM_SUITE_SKIP_CODE ${TM_SKIP_RETURN_CODE})
set(TM_SUITE_CACHE \"${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake\")
include(\"${TM_SUITE_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
