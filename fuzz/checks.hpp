// What the fuzz targets share: a failed check stops the run, so libFuzzer keeps the
// input; the test terminal's own findings are printed first.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vorandexis::fuzz {

// A broken property: says which, and aborts, so libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds) fail(what);
}

// What a check of the tests' support code found wrong ("" when nothing).
inline void check_empty(const std::string& wrong, const char* what) {
    if (wrong.empty()) return;
    std::fputs(wrong.c_str(), stderr);
    fail(what);
}

}  // namespace vorandexis::fuzz
