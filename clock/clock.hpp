// The seam to time. Production uses the steady clock; tests use a clock that jumps
// when slept on, so the title tunes run in milliseconds.
#pragma once

#include <chrono>
#include <thread>

namespace vorandexis {

class Clock {
public:
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<std::chrono::steady_clock, duration>;

    virtual ~Clock() = default;
    virtual time_point now() const = 0;
    virtual void sleep_until(time_point t) = 0;
};

// A moment on the clock's time line: when input arrived, when a tone is due.
using Moment = Clock::time_point;

// All in the header: the sound room and its tests use it without the console's library.
class SteadyClock final : public Clock {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
    void sleep_until(time_point t) override { std::this_thread::sleep_until(t); }
};

}  // namespace vorandexis
