// A clock that stands still until slept on, and then jumps to the moment asked for.
#pragma once

#include <mutex>

#include "clock/clock.hpp"

namespace vorandexis::testing {

class FakeClock final : public Clock {
public:
    explicit FakeClock(time_point start = time_point{std::chrono::seconds{1000}}) : now_(start) {}

    time_point now() const override {
        std::lock_guard lock(mutex_);
        return now_;
    }
    void sleep_until(time_point t) override {
        std::lock_guard lock(mutex_);
        if (t > now_) now_ = t;
    }
    void advance(duration d) {
        std::lock_guard lock(mutex_);
        now_ += d;
    }

private:
    mutable std::mutex mutex_;
    time_point now_;
};

}  // namespace vorandexis::testing
