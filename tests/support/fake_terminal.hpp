// An in-memory terminal: records every byte written and hands out scripted input.
// Input can be held back until a moment of the fake clock, so a test can press a key
// "during the tunes" or "during the animation".
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/terminal/terminal.hpp"
#include "fake_clock.hpp"

namespace vorandexis::testing {

// Thrown when the program waits for a key that the script does not hold: the session
// is over as far as the test is concerned.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the program waits for more keys than scripted") {}
};

class FakeTerminal final : public Terminal {
public:
    explicit FakeTerminal(FakeClock& clock) : clock_(clock) {}

    // Bytes that arrive together, at once or from a given moment on.
    void type(std::string bytes, Clock::time_point at = Clock::time_point::min()) {
        script_.push_back({TerminalInput{std::move(bytes), {}, false}, at});
    }
    // A gap in the typing long enough for any key time-out to expire.
    void pause(Clock::duration gap = std::chrono::seconds{1}) {
        script_.push_back({TerminalInput{}, Clock::time_point::min(), gap});
    }
    // The terminal asks to be drawn again (as after a resize).
    void request_repaint() { script_.push_back({TerminalInput{{}, {}, true}, Clock::time_point::min()}); }

    void write(std::string_view bytes) override {
        output_.append(bytes);
        ++writes_;
    }

    TerminalInput read(std::optional<Moment> deadline) override {
        if (script_.empty()) {
            if (deadline) {
                clock_.sleep_until(*deadline);
                return {};
            }
            throw ScriptExhausted{};
        }
        Scripted& next = script_.front();
        if (next.gap) {
            // A pause lasts from the moment the program first waits through it.
            next.at = clock_.now() + *next.gap;
            next.gap.reset();
        }
        // Nothing arrives before the deadline; a blocking wait lasts until the scripted
        // moment.
        if (deadline && *deadline < next.at) {
            clock_.sleep_until(*deadline);
            return {};
        }
        clock_.sleep_until(next.at);
        TerminalInput input = std::move(next.input);
        input.arrived = clock_.now();
        script_.pop_front();
        return input;
    }

    TerminalSize size() const override { return size_; }
    void set_size(TerminalSize size) { size_ = size; }

    void finish(std::string_view epilogue) override {
        output_.append(epilogue);
        ++writes_;
        finished_ = true;
    }
    bool finished() const { return finished_; }

    const std::string& output() const { return output_; }
    void clear_output() { output_.clear(); }
    int writes() const { return writes_; }
    bool script_done() const { return script_.empty(); }

private:
    struct Scripted {
        TerminalInput input;
        Clock::time_point at;
        std::optional<Clock::duration> gap = std::nullopt;
    };
    FakeClock& clock_;
    std::deque<Scripted> script_;
    std::string output_;
    int writes_ = 0;
    TerminalSize size_{};
    bool finished_ = false;
};

}  // namespace vorandexis::testing
