// Square waves rendered on a thread of their own into an ALSA playback stream, paced by
// the steady clock.
#include "platform/posix/alsa_tone_output.hpp"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vorandexis {

namespace {

constexpr unsigned kWantedRate = 48'000;
// How long the output's end waits for the sound thread to let the device go. A device
// that stalls (a write or an open that never returns: a sound server that hangs, a file
// device on a pipe nobody reads) is left to the thread after it, so that the program's
// end never waits on the sound.
constexpr auto kStopBound = std::chrono::milliseconds{300};
constexpr std::int16_t kLevel = 6'000;  // a fifth of full scale: a beep, not a blast

Moment steady_now() { return std::chrono::steady_clock::now(); }

// ALSA reports its errors on standard error unless told otherwise, which would
// scribble over the full screen. Every failure also comes back as a result code.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

void silence_alsa_errors() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(ignore_alsa_error); });
}

}  // namespace

// ---- the stream --------------------------------------------------------------------
// Samples are laid on the clock: sample n of the stream sounds at origin + n / rate,
// where origin is the moment the stream (re)started, since the device starts playing
// with the first period written. Each period is written a little before its time
// comes, paced by the clock rather than by the device: some devices take any amount
// at once. After an underrun the stream starts over at the clock's now, so the sound
// never lags the schedule by more than the little the device holds.

struct AlsaToneOutput::Stream {
    bool open(const std::string& device);
    void close();
    // The thread: opens the device, plays the parts, lets the device go.
    void serve(const std::string& device);
    void run();
    Moment time_of(std::int64_t frame) const;
    bool restart();
    bool write(const std::vector<std::int16_t>& frames);
    std::int16_t sample_at(Moment t);
    bool behind(Moment now) const;

    snd_pcm_t* pcm = nullptr;
    unsigned rate = 0;
    snd_pcm_uframes_t period = 0;
    std::int64_t lead = 0;  // frames written ahead of the clock

    std::mutex mutex;
    std::condition_variable wake;     // for the thread: parts, or the stop
    std::condition_variable settled;  // for the output: the open done, or the thread ended
    std::deque<TonePart> parts;       // guarded by mutex
    bool stopping = false;            // guarded by mutex
    bool opening = true;              // guarded by mutex; until the open has returned
    bool failed = false;              // guarded by mutex; did not open, or lost since
    bool ended = false;               // guarded by mutex; the thread has let the device go
    std::thread thread;
    std::atomic<unsigned> dropouts{0};

    // The thread's own.
    Moment origin{};
    std::int64_t written = 0;
    bool streaming = false;
};

void AlsaToneOutput::Stream::close() {
    if (!pcm) return;
    snd_pcm_drop(pcm);
    snd_pcm_close(pcm);
    pcm = nullptr;
}

bool AlsaToneOutput::Stream::open(const std::string& device) {
    // Non-blocking, so a busy device fails at once; one whose open stalls holds up only
    // this thread.
    if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        pcm = nullptr;
        return false;
    }
    snd_pcm_hw_params_t* hw = nullptr;
    snd_pcm_sw_params_t* sw = nullptr;
    rate = kWantedRate;
    period = kWantedRate / 100;  // 10 ms
    snd_pcm_uframes_t buffer = 4 * period;
    bool ok = snd_pcm_hw_params_malloc(&hw) >= 0 && snd_pcm_sw_params_malloc(&sw) >= 0 &&
              snd_pcm_hw_params_any(pcm, hw) >= 0 &&
              snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) >= 0 &&
              snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16) >= 0 &&
              snd_pcm_hw_params_set_channels(pcm, hw, 1) >= 0 &&
              snd_pcm_hw_params_set_rate_near(pcm, hw, &rate, nullptr) >= 0 &&
              snd_pcm_hw_params_set_period_size_near(pcm, hw, &period, nullptr) >= 0 &&
              snd_pcm_hw_params_set_buffer_size_near(pcm, hw, &buffer) >= 0 && snd_pcm_hw_params(pcm, hw) >= 0 &&
              snd_pcm_hw_params_get_period_size(hw, &period, nullptr) >= 0 &&
              snd_pcm_hw_params_get_buffer_size(hw, &buffer) >= 0 &&
              // Play from the first period written, so sample 0 sounds at the origin.
              snd_pcm_sw_params_current(pcm, sw) >= 0 && snd_pcm_sw_params_set_start_threshold(pcm, sw, period) >= 0 &&
              snd_pcm_sw_params_set_avail_min(pcm, sw, period) >= 0 && snd_pcm_sw_params(pcm, sw) >= 0;
    snd_pcm_sw_params_free(sw);
    snd_pcm_hw_params_free(hw);
    if (!ok || rate == 0 || period == 0) {
        snd_pcm_close(pcm);
        pcm = nullptr;
        return false;
    }
    // Half the buffer ahead: the device never runs dry between our wake-ups, and never
    // fills up.
    lead = static_cast<std::int64_t>(buffer / 2);
    return true;
}

Moment AlsaToneOutput::Stream::time_of(std::int64_t frame) const {
    // Whole seconds apart, so the product stays small however long the stream runs.
    const std::int64_t r = rate;
    return origin + std::chrono::seconds{frame / r} + std::chrono::nanoseconds{frame % r * 1'000'000'000 / r};
}

// Starts the stream afresh, its sample 0 sounding now. False when the device is lost.
bool AlsaToneOutput::Stream::restart() {
    if (snd_pcm_state(pcm) != SND_PCM_STATE_PREPARED) {
        snd_pcm_drop(pcm);
        if (snd_pcm_prepare(pcm) < 0) return false;
    }
    origin = steady_now();
    written = 0;
    streaming = true;
    return true;
}

// False when the device is lost.
bool AlsaToneOutput::Stream::write(const std::vector<std::int16_t>& frames) {
    const snd_pcm_sframes_t n = snd_pcm_writei(pcm, frames.data(), frames.size());
    if (n >= 0 || n == -EAGAIN || n == -EINTR) {
        // What did not fit is dropped: a device slower than the clock must not let
        // the sound fall behind the screen.
        if (n != static_cast<snd_pcm_sframes_t>(frames.size())) dropouts.fetch_add(1, std::memory_order_relaxed);
        written += static_cast<std::int64_t>(frames.size());
        return true;
    }
    // An underrun, or a suspend: what was due meanwhile is lost; go on from now.
    if (n == -EPIPE || n == -ESTRPIPE) {
        dropouts.fetch_add(1, std::memory_order_relaxed);
        return restart();
    }
    return false;
}

// The sample heard at t; with the mutex held. Parts over by then are let go.
std::int16_t AlsaToneOutput::Stream::sample_at(Moment t) {
    while (!parts.empty() && parts.front().end <= t) parts.pop_front();
    if (parts.empty() || t < parts.front().start || parts.front().silent()) return 0;
    const TonePart& part = parts.front();
    // Half waves since the part began; a wave is divisor periods of the generator's
    // input clock. Below 2^63 for any part the generator can hold.
    const std::int64_t half_waves =
        (t - part.start).count() * 2 * kGeneratorHz / (static_cast<std::int64_t>(part.divisor) * 1'000'000'000);
    return half_waves % 2 == 0 ? kLevel : static_cast<std::int16_t>(-kLevel);
}

// With the mutex held: whether a tone due over a period ago has not been written yet.
bool AlsaToneOutput::Stream::behind(Moment now) const {
    const Moment written_to = streaming ? time_of(written) : Moment::min();
    const Moment due = now - std::chrono::nanoseconds{static_cast<std::int64_t>(period) * 1'000'000'000 / rate};
    for (const TonePart& part : parts) {
        if (part.start >= due) break;
        if (!part.silent() && part.end > written_to) return true;
    }
    return false;
}

void AlsaToneOutput::Stream::serve(const std::string& device) {
    silence_alsa_errors();
    const bool ok = open(device);
    {
        std::lock_guard lock(mutex);
        opening = false;
        failed = !ok;
        // Parts handed over meanwhile sound from the moment the device is there; those
        // over by then were silence.
        if (!ok) parts.clear();
    }
    settled.notify_all();
    if (ok) run();
    close();
    {
        std::lock_guard lock(mutex);
        ended = true;
    }
    settled.notify_all();
}

void AlsaToneOutput::Stream::run() {
    std::vector<std::int16_t> frames(period);
    std::unique_lock lock(mutex);
    // Told to stop while still owing what was due (the thread could not run in time).
    const auto stop = [&] {
        if (behind(steady_now())) dropouts.fetch_add(1, std::memory_order_relaxed);
    };
    for (;;) {
        wake.wait(lock, [&] { return stopping || !parts.empty(); });
        if (stopping) return stop();
        // A stream that has run dry starts over; one still playing goes on seamlessly.
        if (!streaming || time_of(written) < steady_now()) {
            lock.unlock();
            const bool ok = restart();
            lock.lock();
            if (!ok) break;
            // Woken after a tone was due (a busy machine): its beginning is lost.
            if (!parts.empty() && parts.front().start < origin && !parts.front().silent())
                dropouts.fetch_add(1, std::memory_order_relaxed);
        }
        bool ok = true;
        while (ok && !parts.empty()) {
            if (wake.wait_until(lock, time_of(written - lead), [&] { return stopping; })) return stop();
            for (std::size_t i = 0; i < frames.size(); ++i)
                frames[i] = sample_at(time_of(written + static_cast<std::int64_t>(i)));
            // Over a period late (the first ones of a stream are due as they are
            // written): a device that plays as the clock goes ran dry meanwhile, one
            // that takes anything at once plays them late.
            if (time_of(written + static_cast<std::int64_t>(period)) < steady_now())
                dropouts.fetch_add(1, std::memory_order_relaxed);
            lock.unlock();
            ok = write(frames);
            lock.lock();
        }
        if (!ok) break;
    }
    // The device is lost: from now on the tunes play in silence.
    failed = true;
    parts.clear();
}

// ---- the output ----------------------------------------------------------------------

AlsaToneOutput::AlsaToneOutput(const std::string& device) : stream_(std::make_shared<Stream>()) {
    // The device is opened on the thread: an open that stalls costs only the sound, and
    // until it opens the parts pass in silence with their timing.
    // Signals are the main thread's: the terminal's handlers must not run here while the
    // main thread draws. The thread starts with the mask of the thread that creates it.
    // Faults stay open, so a crash here still gives the terminal back.
    sigset_t blocked;
    sigset_t previous;
    sigfillset(&blocked);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigdelset(&blocked, fault);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    try {
        // The thread holds the stream too: left to a stalled device, it outlives the output.
        stream_->thread = std::thread([stream = stream_, device] { stream->serve(device); });
    } catch (const std::system_error&) {
        // No thread, no sound.
        stream_->opening = false;
        stream_->failed = true;
        stream_->ended = true;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

AlsaToneOutput::~AlsaToneOutput() {
    std::unique_lock lock(stream_->mutex);
    stream_->stopping = true;
    stream_->wake.notify_all();
    const bool ended = stream_->settled.wait_for(lock, kStopBound, [&] { return stream_->ended; });
    lock.unlock();
    if (!stream_->thread.joinable()) return;
    if (ended) {
        stream_->thread.join();
    } else {
        stream_->thread.detach();
    }
}

bool AlsaToneOutput::is_open() const {
    std::lock_guard lock(stream_->mutex);
    return !stream_->opening && !stream_->failed;
}

bool AlsaToneOutput::wait_for_open(std::chrono::milliseconds bound) const {
    std::unique_lock lock(stream_->mutex);
    stream_->settled.wait_for(lock, bound, [&] { return !stream_->opening; });
    return !stream_->opening && !stream_->failed;
}

bool AlsaToneOutput::opening() const {
    std::lock_guard lock(stream_->mutex);
    return stream_->opening;
}

unsigned AlsaToneOutput::sample_rate() const {
    std::lock_guard lock(stream_->mutex);
    return stream_->opening ? 0 : stream_->rate;
}

unsigned AlsaToneOutput::dropouts() const { return stream_->dropouts.load(std::memory_order_relaxed); }

void AlsaToneOutput::play(const TonePart& part) {
    {
        std::lock_guard lock(stream_->mutex);
        if (stream_->failed) return;
        // While the device opens, the parts that are over are silence gone by: the queue
        // keeps no more than a tune's worth however long the open takes.
        if (stream_->opening) {
            const Moment now = steady_now();
            while (!stream_->parts.empty() && stream_->parts.front().end <= now) stream_->parts.pop_front();
        }
        const bool was_idle = stream_->parts.empty();
        stream_->parts.push_back(part);
        // A busy thread looks at the queue again before each period.
        if (!was_idle) return;
    }
    stream_->wake.notify_one();
}

void AlsaToneOutput::cancel() {
    // The thread finds the queue empty before its next period and goes idle.
    std::lock_guard lock(stream_->mutex);
    stream_->parts.clear();
}

}  // namespace vorandexis
