// The main of every test program. GoogleTest's own returns 0 when cases skipped, and CTest
// would call the program Passed; here a run with a skipped case and no failure exits with
// kSkippedExit, which CTest reports as Skipped (SKIP_RETURN_CODE), and a run that selected no
// case at all fails, so a filter that matches nothing cannot pass either. The catch-all run of a
// split program (STUNTWAY_ALLOW_EMPTY_RUN) may find nothing left to run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "support/TestMain.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    if (failed != 0 || GTEST_FLAG_GET(list_tests)) return failed;
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (run.test_to_run_count() == 0 && std::getenv("STUNTWAY_ALLOW_EMPTY_RUN") == nullptr) {
        std::fprintf(stderr, "no test case matched: nothing was checked\n");
        return 1;
    }
    if (run.skipped_test_count() > 0) {
        std::fprintf(stderr, "%d case(s) skipped: reported to CTest as Skipped\n", run.skipped_test_count());
        return stuntway::testing::kSkippedExit;
    }
    return 0;
}
