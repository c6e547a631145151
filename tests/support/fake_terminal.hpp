// An in-memory terminal: records every byte written, from the program's modes entered
// to their end, and hands out scripted input.
// Input can be held back until a moment of the fake clock, so a test can press a key
// "during the tunes" or "during the animation"; so can a resize or a hang-up. A
// suspend is recorded, and lasts a set time of the fake clock.
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake_clock.hpp"
#include "terminal/terminal.hpp"
#include "terminal/terminal_modes.hpp"

namespace vorandexis::testing {

// Thrown when the program waits for a key that the script does not hold: the session
// is over as far as the test is concerned.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the program waits for more keys than scripted") {}
};

class FakeTerminal final : public Terminal {
public:
    // Taken, as the POSIX terminal is when it opens: the program's modes are its first
    // write.
    explicit FakeTerminal(FakeClock& clock) : clock_(clock) { write(kEnter.bytes); }

    // Bytes that arrive together, at once or from a given moment on.
    void type(std::string bytes, Clock::time_point at = Clock::time_point::min()) {
        script_.push_back({TerminalInput{std::move(bytes), {}, false}, at});
    }
    // A gap in the typing long enough for any key time-out to expire.
    void pause(Clock::duration gap = std::chrono::seconds{1}) {
        script_.push_back({TerminalInput{}, Clock::time_point::min(), gap});
    }
    // The terminal asks to be drawn again (as after a resize).
    void request_repaint(Clock::time_point at = Clock::time_point::min()) {
        script_.push_back({TerminalInput{{}, {}, true}, at});
    }
    // The terminal takes a new size and asks to be drawn again.
    void resize(TerminalSize size, Clock::time_point at = Clock::time_point::min()) {
        script_.push_back({TerminalInput{{}, {}, true}, at, std::nullopt, size});
    }
    // The terminal goes away: every read from then on throws TerminalClosed.
    void hang_up(Clock::time_point at = Clock::time_point::min()) {
        script_.push_back({TerminalInput{}, at, std::nullopt, std::nullopt, true});
    }

    void write(std::string_view bytes) override {
        output_.append(bytes);
        ++writes_;
        log_.push_back({clock_.now(), std::string(bytes)});
    }

    TerminalInput read(std::optional<Moment> deadline) override {
        ++reads_;
        if (closed_) throw TerminalClosed{};
        if (repaint_pending_) {
            repaint_pending_ = false;
            return {{}, clock_.now(), true};
        }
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
        if (next.hang_up) {
            closed_ = true;
            script_.pop_front();
            throw TerminalClosed{};
        }
        if (next.size) size_ = *next.size;
        TerminalInput input = std::move(next.input);
        input.arrived = clock_.now();
        script_.pop_front();
        return input;
    }

    TerminalSize size() const override { return size_; }
    void set_size(TerminalSize size) { size_ = size; }

    // Stopped for `stop_length` of the fake clock, then asks for a repaint, as the
    // POSIX terminal does once continued.
    void suspend() override {
        suspended_at_.push_back(clock_.now());
        clock_.advance(stop_length_);
        repaint_pending_ = true;
    }
    void set_stop_length(Clock::duration d) { stop_length_ = d; }
    const std::vector<Clock::time_point>& suspended_at() const { return suspended_at_; }

    // The modes left as the POSIX terminal leaves them, in one write.
    void finish(std::string_view epilogue) override {
        write(leave_modes(epilogue));
        epilogue_ = epilogue;
        finished_ = true;
    }
    bool finished() const { return finished_; }
    const std::string& epilogue() const { return epilogue_; }

    // Every write with the moment it was made.
    struct Written {
        Clock::time_point at;
        std::string bytes;
    };
    const std::vector<Written>& log() const { return log_; }

    const std::string& output() const { return output_; }
    void clear_output() {
        output_.clear();
        log_.clear();
    }
    int writes() const { return writes_; }
    bool script_done() const { return script_.empty(); }
    int reads() const { return reads_; }

private:
    struct Scripted {
        TerminalInput input;
        Clock::time_point at;
        std::optional<Clock::duration> gap = std::nullopt;
        std::optional<TerminalSize> size = std::nullopt;
        bool hang_up = false;
    };
    FakeClock& clock_;
    std::deque<Scripted> script_;
    std::string output_;
    std::string epilogue_;
    std::vector<Written> log_;
    int writes_ = 0;
    TerminalSize size_{};
    bool finished_ = false;
    bool closed_ = false;
    bool repaint_pending_ = false;
    Clock::duration stop_length_{};
    std::vector<Clock::time_point> suspended_at_;
    int reads_ = 0;
};

}  // namespace vorandexis::testing
