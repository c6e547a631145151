// An in-memory terminal: records every byte written and hands out scripted input.
// Input can be held back until a moment of the fake clock, so a test can press a key
// "during the tunes" or "during the animation".
#pragma once

#include <deque>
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
        script_.push_back({TerminalInput{std::move(bytes), false}, at});
    }
    // A gap in the typing long enough for any key time-out to expire.
    void pause() { script_.push_back({TerminalInput{}, Clock::time_point::min()}); }
    // The terminal asks to be drawn again (as after a resize).
    void request_repaint() { script_.push_back({TerminalInput{{}, true}, Clock::time_point::min()}); }

    void write(std::string_view bytes) override {
        output_.append(bytes);
        ++writes_;
    }

    TerminalInput read(std::optional<std::chrono::milliseconds> timeout) override {
        if (script_.empty()) {
            if (timeout) return {};
            throw ScriptExhausted{};
        }
        Scripted& next = script_.front();
        if (next.at > clock_.now()) {
            if (timeout) {
                // Nothing arrives within a short wait; a blocking wait lasts until the
                // scripted moment.
                if (clock_.now() + *timeout < next.at) {
                    clock_.advance(*timeout);
                    return {};
                }
            }
            clock_.sleep_until(next.at);
        }
        TerminalInput input = std::move(next.input);
        script_.pop_front();
        return input;
    }

    const std::string& output() const { return output_; }
    void clear_output() { output_.clear(); }
    int writes() const { return writes_; }
    bool script_done() const { return script_.empty(); }

private:
    struct Scripted {
        TerminalInput input;
        Clock::time_point at;
    };
    FakeClock& clock_;
    std::deque<Scripted> script_;
    std::string output_;
    int writes_ = 0;
};

}  // namespace vorandexis::testing
