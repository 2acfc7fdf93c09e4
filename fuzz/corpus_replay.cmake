# A fuzz target in the normal build: a plain program, <name>_replay, that runs
# the target once on every file of the committed corpus in the calling
# folder's corpus/, registered as the test <name>_corpus. The folder's
# run_fuzz.sh builds the same target with libFuzzer (clang) for real fuzzing.
function(tavrinek_fuzz_replay name)
  add_executable(${name}_replay ${ARGN} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE tavrinek_core)
  if(TAVRINEK_BUILD_TESTS)
    # The test command runs ctest in <build>/tests, which is configured after
    # this folder; once it is, its test list includes this file.
    set(corpus_test_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus_test.cmake)
    file(GENERATE OUTPUT ${corpus_test_file}
         CONTENT "add_test(${name}_corpus \"$<TARGET_FILE:${name}_replay>\" \"${CMAKE_CURRENT_SOURCE_DIR}/corpus\")\n")
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL set_property DIRECTORY \"${CMAKE_SOURCE_DIR}/tests\" APPEND PROPERTY TEST_INCLUDE_FILES \"${corpus_test_file}\")")
  endif()
endfunction()
