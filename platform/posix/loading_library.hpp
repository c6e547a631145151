// What the program is loading at run time, for the fault handler's one line: a damaged
// library (cut short, its segments reaching past the end of its file) faults inside
// dlopen, and the program would end by SIGBUS with no word of why.
#pragma once

#include <atomic>

namespace vorandexis {

// The line the fault handler writes on standard error, after giving the terminal back,
// when a fault ends the program while it is set; nothing otherwise.
extern std::atomic<const char*> g_loading_note;
static_assert(std::atomic<const char*>::is_always_lock_free, "the fault handler reads it");

// While it lives, a fault is put down to the library being loaded.
class LoadingLibrary {
public:
    explicit LoadingLibrary(const char* note) { g_loading_note = note; }
    ~LoadingLibrary() { g_loading_note = nullptr; }
    LoadingLibrary(const LoadingLibrary&) = delete;
    LoadingLibrary& operator=(const LoadingLibrary&) = delete;
};

}  // namespace vorandexis
