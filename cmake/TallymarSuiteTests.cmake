# Run by ctest (through TEST_INCLUDE_FILES) before it runs anything: lists
# the tests of one GoogleTest executable and adds one ctest test per test
# suite, run as `<exe> --gtest_filter=<Suite>.*`. A sanitized test process
# costs most of a second to start, so one process per suite instead of one
# per test keeps the test run short; a failure still names the failing test
# in the output. The list is cached beside the executable and made again
# whenever the executable is newer than the cache. A test whose name ends in
# "Probe" plays a role for another test of its suite (as another user, as a
# second instance) and skips itself otherwise: the entry leaves it out. An
# entry in which a test skipped itself (a tool it needs is missing) and none
# failed exits with TM_SUITE_SKIP_CODE and shows as skipped.
#
# Variables set by the include file that tm_add_test_folder writes:
#   TM_SUITE_EXE, TM_SUITE_DIR, TM_SUITE_PREFIX, TM_SUITE_LABEL,
#   TM_SUITE_TIMEOUT, TM_SUITE_SKIP_CODE, TM_SUITE_CACHE

if(NOT EXISTS "${TM_SUITE_EXE}")
  add_test("${TM_SUITE_PREFIX}NOT_BUILT" "${TM_SUITE_EXE}")
  return()
endif()

if(NOT EXISTS "${TM_SUITE_CACHE}" OR "${TM_SUITE_EXE}" IS_NEWER_THAN "${TM_SUITE_CACHE}")
  execute_process(
    COMMAND "${TM_SUITE_EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${TM_SUITE_DIR}"
    TIMEOUT 120
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listing_result)
  if(NOT listing_result EQUAL 0)
    message(WARNING "Listing the tests of ${TM_SUITE_EXE} failed (${listing_result}):\n${listing_errors}")
    add_test("${TM_SUITE_PREFIX}LISTING_FAILED" "${TM_SUITE_EXE}" --gtest_list_tests)
    return()
  endif()
  # Suite lines start in the first column and end with a dot (a typed or
  # value-parameterised suite may carry a "  # TypeParam = ..." comment);
  # test lines are indented. A suite whose name ends in "Probe" holds the
  # roles of helper processes that another test starts (as another user, or as
  # a second instance): it runs no test of its own and gets no entry.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      if(NOT suite MATCHES "Probe$")
        list(APPEND suites "${suite}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  file(WRITE "${TM_SUITE_CACHE}" "set(suites \"${suites}\")\n")
endif()

include("${TM_SUITE_CACHE}")
foreach(suite IN LISTS suites)
  set(name "${TM_SUITE_PREFIX}${suite}")
  add_test("${name}" "${TM_SUITE_EXE}" "--gtest_filter=${suite}.*-${suite}.*Probe")
  set_tests_properties("${name}" PROPERTIES
      WORKING_DIRECTORY "${TM_SUITE_DIR}"
      TIMEOUT "${TM_SUITE_TIMEOUT}"
      SKIP_RETURN_CODE "${TM_SUITE_SKIP_CODE}"
      LABELS "${TM_SUITE_LABEL}")
endforeach()
