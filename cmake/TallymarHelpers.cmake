# Helpers shared by every folder: one library target per source folder and one
# GoogleTest executable per test folder. Sources are globbed so that adding a
# file never needs a CMake edit.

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
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300 LABELS ${name})
endfunction()
