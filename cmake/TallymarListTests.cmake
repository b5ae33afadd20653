# Run by the entry ctest_list (cmake -P): lists every ctest entry of the build
# (`ctest -N`) and prints the list. ctest writes a log of every run it makes
# into the folder it runs in (Testing/Temporary/LastTest.log): run in the build
# tree it would write over the log of the run that started this entry, which
# keeps the output of every entry. So the listing runs in a folder of its own,
# which reads the build's tests from there and is removed afterwards.
#
# Variables: TM_CTEST (the ctest program), TM_BUILD_DIR (the build tree).

set(folder "${TM_BUILD_DIR}/Testing/ctest_list")
file(REMOVE_RECURSE "${folder}")
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${folder}/CTestTestfile.cmake" "subdirs(\"${TM_BUILD_DIR}\")\n")
execute_process(COMMAND "${TM_CTEST}" -N WORKING_DIRECTORY "${folder}" RESULT_VARIABLE result)
file(REMOVE_RECURSE "${folder}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${result})")
endif()
