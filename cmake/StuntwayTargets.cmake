# Helpers that give every target of ours the same flags, and every test the same shape.

function(stuntway_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(STUNTWAY_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# stuntway_library(NAME SOURCES ... DEPS ...): one library target per source folder.
function(stuntway_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  stuntway_compile_options(${name})
  if(STUNTWAY_FUZZ)
    # The code under test needs coverage instrumentation too, not only the fuzzers' mains.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link,address)
  endif()
endfunction()

# stuntway_test(NAME SOURCES ... DEPS ... LABELS ... [TIMEOUT s] [PARTS p ...]): a GoogleTest
# program under CTest. PARTS splits a long program so CTest can run the pieces side by side: one
# CTest test NAME.p per part for the cases of parameter p (GoogleTest names them ".../p"), and NAME
# for every other case, so no case is left out.
function(stuntway_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS;PARTS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main Threads::Threads)
  stuntway_compile_options(${name})
  target_compile_definitions(${name} PRIVATE
    STUNTWAY_DEFAULT_TESTDATA="${PROJECT_SOURCE_DIR}/tests/data"
    STUNTWAY_DEFAULT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(tests ${name})
  if(ARG_PARTS)
    set(others "")
    foreach(part ${ARG_PARTS})
      add_test(NAME ${name}.${part} COMMAND ${name} --gtest_filter=*/${part})
      list(APPEND tests ${name}.${part})
      string(APPEND others ":*/${part}")
    endforeach()
    string(SUBSTRING "${others}" 1 -1 others)
    add_test(NAME ${name} COMMAND ${name} --gtest_filter=-${others})
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${tests} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    LABELS "${ARG_LABELS}"
    ENVIRONMENT "STUNTWAY_SOURCE_DIR=${PROJECT_SOURCE_DIR};STUNTWAY_TESTDATA=${PROJECT_SOURCE_DIR}/tests/data;STUNTWAY_BINARY_DIR=${PROJECT_BINARY_DIR};ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy")
endfunction()

if(STUNTWAY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
