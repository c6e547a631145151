// play_tune: the music notation of the title screen, played on a square-wave tone
// generator with a queue of its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <ratio>
#include <string_view>
#include <vector>

#include "clock/clock.hpp"
#include "sound/tone_output.hpp"

namespace vorandexis {

// The generator's time base: one tick is 2048 periods of its input clock. Kept as an
// exact count; converted to clock time only where a moment meets the clock.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<2048, kGeneratorHz>::type>;

// The moment tick count `t` is reached, rounded up to the next nanosecond, so that
// ticks_in(to_clock(t)) == t: a moment counts a tick only once it has truly passed.
Clock::duration to_clock(Ticks t);
// Whole ticks in `d` (d >= 0), rounded down.
Ticks ticks_in(Clock::duration d);

// What the notation carries from one call to the next. Articulation is always the
// normal one (7/8 tone, 1/8 silence): the program uses no other.
struct TuneState {
    int tempo = 120;  // quarter notes per minute
    int length = 4;   // later notes are 1/length notes
    int octave = 4;
};

// One part for the generator's queue. A note yields its tone (starts_note) and then
// its silence; a rest yields one silence (starts_note).
struct TunePart {
    Ticks length{};
    std::uint32_t divisor = 0;  // 0 for silence
    bool starts_note = false;

    bool operator==(const TunePart&) const = default;
};

// Units (nominally 1/400 s) of a 1/length note at `tempo`.
int note_units(int tempo, int length);
// The generator length of a part of `units` units.
Ticks part_ticks(int units);
// Frequency in Hz of `note` (0 = C ... 11 = B) in octave 0 to 6.
int note_hz(int note, int octave);
// The generator's divisor for `hz`.
std::uint32_t divisor_for(int hz);

// The parts of `text`, left to right, updating `state` as its commands say.
std::vector<TunePart> parse_tune(std::string_view text, TuneState& state);
// The same into `parts`, emptied first: a list kept from one tune to the next is not
// made again for every note.
void parse_tune(std::string_view text, TuneState& state, std::vector<TunePart>& parts);

class TunePlayer {
public:
    // The generator's queue holds this many parts that have not yet begun.
    static constexpr std::size_t kQueueCapacity = 38;

    TunePlayer(Clock& clock, ToneOutput& output);
    // Queues the parts of the whole text and returns when at most one of the notes
    // and rests queued has yet to begin and the part sounding has at most one tick left.
    void play_tune(std::string_view text);

    // The generator stands still from now (while the program cannot be seen, or is
    // stopped): the output falls silent. At resume() it goes on where it was, every part
    // later by the time it stood still, and a play_tune waiting meanwhile waits that
    // much longer. A second pause() before resume() changes nothing.
    void pause();
    void resume();

private:
    struct Scheduled {
        Ticks start;
        Ticks end;
        std::uint32_t divisor;
        bool starts_note;
    };

    Ticks ticks_now();
    void sleep_until(Ticks t);
    void forget_finished(Ticks now);
    void append(const TunePart& part);
    Ticks return_moment(Ticks now) const;

    Clock& clock_;
    ToneOutput& output_;
    TuneState state_;
    // Tick 0 of the generator: the moment of the first call, later by every pause.
    std::optional<Clock::time_point> epoch_;
    std::optional<Clock::time_point> paused_at_;
    // The parts sounding or yet to sound, in order; each starts where the last ended.
    std::deque<Scheduled> schedule_;
    // The parts of the tune being queued.
    std::vector<TunePart> parts_;
};

}  // namespace vorandexis
