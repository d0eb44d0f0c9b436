# Sourced by the scripts that build: the build's and the tests' parallel levels. Each honours the
# usual variable when the caller set it (CMAKE_BUILD_PARALLEL_LEVEL, CTEST_PARALLEL_LEVEL) and is
# otherwise the machine's cores, at most 8.
default_jobs=$(nproc)
[ "$default_jobs" -gt 8 ] && default_jobs=8
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$default_jobs}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$default_jobs}
