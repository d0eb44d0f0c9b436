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
  # Each folder's place in the layering: the layering test checks every include of src/ against
  # these lists (see stuntway_write_layers).
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(layer "${name}" "${folder}")
  foreach(dep IN LISTS ARG_DEPS ARG_PRIVATE_DEPS)
    if(dep MATCHES "^stuntway_")
      list(APPEND layer ${dep})
    endif()
  endforeach()
  list(JOIN layer " " layer)
  set_property(GLOBAL APPEND PROPERTY STUNTWAY_LAYERS "${layer}")
  if(STUNTWAY_FUZZ)
    # The code under test needs coverage instrumentation too, not only the fuzzers' mains.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link,address)
  endif()
endfunction()

# Writes layers.txt into the build folder: one line a library, "target folder dependency...",
# for the layering test. Called once every library is defined.
function(stuntway_write_layers)
  get_property(layers GLOBAL PROPERTY STUNTWAY_LAYERS)
  list(JOIN layers "\n" text)
  file(WRITE ${PROJECT_BINARY_DIR}/layers.txt "${text}\n")
endfunction()

# stuntway_test(NAME SOURCES ... DEPS ... LABELS ... [TIMEOUT s] [PARTS p ...] [SUITES s ...]): a
# GoogleTest program under CTest. A long program is split so CTest can run its pieces side by side:
# PARTS gives one CTest test NAME.p for the cases of parameter p (GoogleTest names them ".../p"),
# SUITES one test NAME.s for the cases of test suite s. Either way NAME runs every other case, so
# none is left out; it may then find none to run.
function(stuntway_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS;PARTS;SUITES" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} stuntway_test_main Threads::Threads)
  stuntway_compile_options(${name})
  target_compile_definitions(${name} PRIVATE
    STUNTWAY_DEFAULT_TESTDATA="${PROJECT_SOURCE_DIR}/tests/data"
    STUNTWAY_DEFAULT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(environment STUNTWAY_SOURCE_DIR=${PROJECT_SOURCE_DIR} STUNTWAY_TESTDATA=${PROJECT_SOURCE_DIR}/tests/data
      STUNTWAY_BINARY_DIR=${PROJECT_BINARY_DIR} ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy)
  set(tests "")
  set(others "")
  foreach(part ${ARG_PARTS})
    add_test(NAME ${name}.${part} COMMAND ${name} --gtest_filter=*/${part})
    list(APPEND tests ${name}.${part})
    string(APPEND others ":*/${part}")
  endforeach()
  foreach(suite ${ARG_SUITES})
    # A suite's own cases, and those of a parameterised suite (named "Prefix/Suite").
    set(cases "${suite}.*:*/${suite}.*")
    add_test(NAME ${name}.${suite} COMMAND ${name} --gtest_filter=${cases})
    list(APPEND tests ${name}.${suite})
    string(APPEND others ":${cases}")
  endforeach()
  if(others)
    string(SUBSTRING "${others}" 1 -1 others)
    add_test(NAME ${name} COMMAND ${name} --gtest_filter=-${others})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment};STUNTWAY_ALLOW_EMPTY_RUN=1")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  if(tests)
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  set_tests_properties(${name} ${tests} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    SKIP_RETURN_CODE 77
    LABELS "${ARG_LABELS}")
endfunction()

if(STUNTWAY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
