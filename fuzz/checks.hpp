// What the fuzz targets share: a failed check stops the run, whether it is one of the
// fuzzer's own or a GoogleTest check of the tests' support code (the virtual terminal).
#pragma once

#include <cstdio>
#include <cstdlib>

#if defined(VORANDEXIS_FUZZ_WITH_GTEST)
#include <gtest/gtest.h>
#endif

namespace vorandexis::fuzz {

// A broken property: says which, and aborts, so libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds) fail(what);
}

#if defined(VORANDEXIS_FUZZ_WITH_GTEST)
// Outside a test, a failed EXPECT is only counted; this turns it into an abort.
class AbortOnFailure final : public ::testing::EmptyTestEventListener {
public:
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed()) return;
        std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                     result.summary());
        fail("a GoogleTest check of the test support");
    }
};

// Called once from LLVMFuzzerInitialize.
inline void abort_on_gtest_failures() { ::testing::UnitTest::GetInstance()->listeners().Append(new AbortOnFailure); }
#endif

}  // namespace vorandexis::fuzz
