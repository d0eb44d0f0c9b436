#pragma once

namespace stuntway::testing {

/// The exit status of a test program that skipped a case and failed none; CTest's
/// SKIP_RETURN_CODE for every test.
inline constexpr int kSkippedExit = 77;

}  // namespace stuntway::testing
