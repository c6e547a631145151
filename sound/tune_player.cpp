// The tune notation parsed into parts, and the tone generator's queue worked out as a
// schedule on the clock.
#include "sound/tune_player.hpp"

#include <algorithm>
#include <array>

namespace vorandexis {

// ---- the time base ---------------------------------------------------------------
// 298295 ticks are exactly 512 s (2048 / 1193180 = 512 / 298295). Splitting off whole
// blocks keeps the products below 2^63 however long the program runs.

namespace {

constexpr std::int64_t kBlockTicks = 298'295;
constexpr std::int64_t kBlockNanos = 512'000'000'000;

}  // namespace

Clock::duration to_clock(Ticks t) {
    const std::int64_t whole = t.count() / kBlockTicks;
    const std::int64_t rest = t.count() % kBlockTicks;
    return Clock::duration{whole * kBlockNanos + (rest * kBlockNanos + kBlockTicks - 1) / kBlockTicks};
}

Ticks ticks_in(Clock::duration d) {
    const std::int64_t whole = d.count() / kBlockNanos;
    const std::int64_t rest = d.count() % kBlockNanos;
    return Ticks{whole * kBlockTicks + rest * kBlockTicks / kBlockNanos};
}

// ---- the notation ----------------------------------------------------------------

int note_units(int tempo, int length) { return 96'000 / (tempo * length); }

Ticks part_ticks(int units) { return Ticks{std::min(3 * units / 2, 65'535)}; }

int note_hz(int note, int octave) {
    // Octave 6; lower octaves halve it, rounding by the last bit shifted out.
    static constexpr std::array<int, 12> kOctave6 = {4186, 4435, 4699, 4978, 5274, 5588,
                                                     5920, 6272, 6645, 7040, 7459, 7902};
    const int hz = kOctave6[static_cast<std::size_t>(note)];
    const int shift = 6 - octave;
    if (shift == 0) return hz;
    return (hz >> shift) + ((hz >> (shift - 1)) & 1);
}

std::uint32_t divisor_for(int hz) { return static_cast<std::uint32_t>(kGeneratorHz / hz); }

std::vector<TunePart> parse_tune(std::string_view text, TuneState& state) {
    std::vector<TunePart> parts;
    parse_tune(text, state, parts);
    return parts;
}

void parse_tune(std::string_view text, TuneState& state, std::vector<TunePart>& parts) {
    parts.clear();
    std::size_t i = 0;
    auto skip_blanks = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    // The number after a command; -1 when there is none. Long digit runs saturate,
    // which puts them out of every range.
    auto number = [&] {
        skip_blanks();
        if (i == text.size() || text[i] < '0' || text[i] > '9') return -1;
        int n = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            n = std::min(n * 10 + (text[i] - '0'), 100'000);
        return n;
    };
    auto note = [&](int semitone, int octave) {
        const int units = note_units(state.tempo, state.length);
        parts.push_back({part_ticks(std::max(7 * units / 8, 1)), divisor_for(note_hz(semitone, octave)), true});
        if (units / 8 > 0) parts.push_back({part_ticks(units / 8), 0, false});
    };
    auto rest = [&] { parts.push_back({part_ticks(note_units(state.tempo, state.length)), 0, true}); };

    // Semitones above C of the letters A to G.
    static constexpr std::array<int, 7> kLetter = {9, 11, 0, 2, 4, 5, 7};
    while (i < text.size()) {
        char c = text[i++];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Values out of range never occur in the program's tunes; they change nothing.
        switch (c) {
            case 'T': {
                const int n = number();
                if (n >= 32 && n <= 255) state.tempo = n;
                break;
            }
            case 'L': {
                const int n = number();
                if (n >= 1 && n <= 64) state.length = n;
                break;
            }
            case 'O': {
                const int n = number();
                if (n >= 0 && n <= 6) state.octave = n;
                break;
            }
            case 'N': {
                const int n = number();
                if (n == 0) rest();
                else if (n >= 1 && n <= 84) note((n - 1) % 12, (n - 1) / 12);
                break;
            }
            case 'A':
            case 'B':
            case 'C':
            case 'D':
            case 'E':
            case 'F':
            case 'G': {
                int semitone = kLetter[static_cast<std::size_t>(c - 'A')];
                int octave = state.octave;
                skip_blanks();
                if (i < text.size() && text[i] == '+') {
                    ++i;
                    // B sharp is the C above, as far as there is one.
                    if (++semitone == 12 && octave < 6) {
                        semitone = 0;
                        ++octave;
                    }
                    semitone = std::min(semitone, 11);
                }
                note(semitone, octave);
                break;
            }
            default: break;  // blanks, and commands the program does not use
        }
    }
}

// ---- the generator's schedule ----------------------------------------------------
// The generator plays its parts back to back on its own ticks, counted from the first
// call. Nothing here watches it play: which part sounds at which tick follows from the
// lengths, so the schedule is arithmetic and play_tune only sleeps on the clock until
// the moments it computes. Each part goes to the output as soon as its times are known.

TunePlayer::TunePlayer(Clock& clock, ToneOutput& output) : clock_(clock), output_(output) {}

Ticks TunePlayer::ticks_now() { return ticks_in(clock_.now() - *epoch_); }

// A pause while asleep moves the moment on: the sleep goes on until the tick is reached
// on the generator's own time line.
void TunePlayer::sleep_until(Ticks t) {
    while (ticks_now() < t) clock_.sleep_until(*epoch_ + to_clock(t));
}

void TunePlayer::forget_finished(Ticks now) {
    while (!schedule_.empty() && schedule_.front().end <= now) schedule_.pop_front();
}

void TunePlayer::append(const TunePart& part) {
    Ticks now = ticks_now();
    forget_finished(now);
    // The queue holds the parts not yet taken; the generator takes each at its start,
    // so a full queue has room again when its first part begins.
    for (;;) {
        const bool sounding = !schedule_.empty() && schedule_.front().start <= now;
        const std::size_t waiting = schedule_.size() - (sounding ? 1 : 0);
        if (waiting < kQueueCapacity) break;
        sleep_until(schedule_[schedule_.size() - waiting].start);
        now = ticks_now();
        forget_finished(now);
    }
    // An idle generator takes its first part at its next tick, the one after now.
    const Ticks start = schedule_.empty() ? now + Ticks{1} : schedule_.back().end;
    const Ticks end = start + part.length;
    schedule_.push_back({start, end, part.divisor, part.starts_note});
    output_.play({*epoch_ + to_clock(start), *epoch_ + to_clock(end), part.divisor});
}

// A call goes on once at most one note or rest is still to begin and the part sounding,
// if any, has at most one tick left. Notes begin with their tone, so with k notes and
// rests waiting the first condition holds from the start of the (k-1)th of them; the
// second then holds from the last tick of the part sounding at that moment. For the
// title screen, counting ticks from its first tune:
//   "T120 L4 O0 A+"   idle: A+ is to sound 1-263, its silence 263-300; returns at 0.
//   "T120 L4 O0 G"    G 300-562, silence 562-599; A+ and G wait, A+ begins at 1 and its
//                     tone's last tick is 262: returns at 262, before A+'s silence.
//   "T120 L54 O0 C+"  599-617, silence 617-618; returns at 561, in G's tone.
//   every later C+    19 ticks after the one before; returns on the last tick of the
//                     tone before it: at 597 + 19 j for C+ number j, the first being 0.
//   "N0 T60 L32"      the first rests 1929-1950 and returns at 1927, on the last tick of
//                     the last C+ tone; each later one rests 75 ticks and returns on the
//                     last tick of the rest before it, so the frames stay 75 ticks each.
// A call made while the generator is idle returns at once: its note waits alone and
// nothing sounds before the next tick.
Ticks TunePlayer::return_moment(Ticks now) const {
    // The waiting notes and rests are the last ones queued, so the (k-1)th waiting one
    // is the one before the last.
    int waiting = 0;
    Ticks from = now;
    for (auto it = schedule_.rbegin(); it != schedule_.rend() && it->start > now; ++it) {
        if (!it->starts_note) continue;
        if (++waiting == 2) {
            from = it->start;
            break;
        }
    }
    for (const Scheduled& part : schedule_)
        if (part.start <= from && from < part.end) return std::max(from, part.end - Ticks{1});
    return from;
}

void TunePlayer::pause() {
    if (!epoch_ || paused_at_) return;
    paused_at_ = clock_.now();
    output_.cancel();
}

void TunePlayer::resume() {
    if (!paused_at_) return;
    *epoch_ += clock_.now() - *paused_at_;
    paused_at_.reset();
    // The output hears again what was still to sound, the part cut off by the pause
    // included: it goes on from where it stood.
    forget_finished(ticks_now());
    for (const Scheduled& part : schedule_)
        output_.play({*epoch_ + to_clock(part.start), *epoch_ + to_clock(part.end), part.divisor});
}

void TunePlayer::play_tune(std::string_view text) {
    parse_tune(text, state_, parts_);
    if (!epoch_) epoch_ = clock_.now();
    for (const TunePart& part : parts_) append(part);
    const Ticks now = ticks_now();
    forget_finished(now);
    const Ticks moment = return_moment(now);
    if (moment > now) sleep_until(moment);
}

}  // namespace vorandexis
