// The real audio path without speakers: ALSA's file plugin over its null plugin keeps
// every sample written, and the tests read the waves back.
#include "platform/posix/alsa_tone_output.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/posix/tone_output_device.hpp"
#include "sound/tune_player.hpp"
#include "support/recording_tone_output.hpp"

namespace vorandexis {
namespace {

using namespace std::chrono_literals;
using testing::RecordingToneOutput;

class ScratchDir {
public:
    ScratchDir() {
        std::string name = (std::filesystem::temp_directory_path() / "vorandexis-alsa-XXXXXX").string();
        if (mkdtemp(name.data())) path_ = name;
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A device named "rec" that writes raw samples to `file` and plays nothing.
std::string recorder_config(const std::string& file) {
    return "pcm.rec {\n"
           "    type file\n"
           "    slave.pcm { type null }\n"
           "    file \"" +
           file +
           "\"\n"
           "    format \"raw\"\n"
           "}\n";
}

// Runs `open` with ALSA reading only `config`: ALSA looks at ALSA_CONFIG_PATH each time
// a device is opened, so setting it just around the opening is enough; `open` waits
// until the output's thread has opened the device (or failed to).
template <typename Open>
auto with_alsa_config(const ScratchDir& dir, const std::string& config, Open open) {
    const std::string path = dir.path() + "/asound.conf";
    std::ofstream(path) << config;
    const char* old = std::getenv("ALSA_CONFIG_PATH");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("ALSA_CONFIG_PATH", path.c_str(), 1);
    auto result = open();
    if (saved) setenv("ALSA_CONFIG_PATH", saved->c_str(), 1);
    else unsetenv("ALSA_CONFIG_PATH");
    return result;
}

// A bound no open of a file device comes near, for a busy machine.
constexpr auto kOpenBound = 20s;

std::unique_ptr<AlsaToneOutput> opened(const std::string& device) {
    auto out = std::make_unique<AlsaToneOutput>(device);
    out->wait_for_open(kOpenBound);
    return out;
}

std::unique_ptr<AlsaToneOutput> open_recorder(const ScratchDir& dir, const std::string& file) {
    return with_alsa_config(dir, recorder_config(file), [] { return opened("rec"); });
}

std::vector<std::int16_t> read_samples(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Whatever reaches file descriptor 2 meanwhile.
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = dup(2);
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() { finish(); }
    std::string finish() {
        if (saved_ < 0) return text_;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) text_ += static_cast<char>(c);
        std::fclose(file_);
        return text_;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
    std::string text_;
};

// Hands every part to both outputs: the recording tells the test when the parts are due.
class Tee final : public ToneOutput {
public:
    Tee(ToneOutput& a, ToneOutput& b) : a_(a), b_(b) {}
    void play(const TonePart& part) override {
        a_.play(part);
        b_.play(part);
    }
    void cancel() override {
        a_.cancel();
        b_.cancel();
    }

private:
    ToneOutput& a_;
    ToneOutput& b_;
};

// Plays `text` in real time and waits until it has sounded.
void play_through(AlsaToneOutput& out, const char* text) {
    SteadyClock clock;
    RecordingToneOutput plan;
    Tee tee(plan, out);
    TunePlayer player(clock, tee);
    player.play_tune(text);
    clock.sleep_until(plan.parts.back().end + 50ms);
}

// Stretches of tone (samples not 0) and of silence.
struct Stretch {
    bool tone;
    std::size_t begin, length;
    int sign_changes;
};

std::vector<Stretch> stretches_of(const std::vector<std::int16_t>& samples) {
    std::vector<Stretch> runs;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const bool tone = samples[i] != 0;
        if (runs.empty() || runs.back().tone != tone) runs.push_back({tone, i, 0, 0});
        Stretch& run = runs.back();
        if (tone && run.length > 0 && (samples[i] > 0) != (samples[i - 1] > 0)) ++run.sign_changes;
        ++run.length;
    }
    return runs;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

TEST(AlsaToneOutput, RecordsTheTuneAtItsPitchesAndLengths) {
    double rate = 0;
    std::vector<std::int16_t> samples;
    // A machine too busy to run the sound thread in time makes the stream fall behind
    // and lose what was due meanwhile, as it should; such a take is made again. Each
    // take has a directory of its own: ALSA reads a configuration again only when it
    // looks changed, and one naming another file of the same length does not.
    unsigned dropouts = 1;
    for (int take = 0; take < 8 && dropouts > 0; ++take) {
        ScratchDir dir;
        ASSERT_FALSE(dir.path().empty());
        const std::string file = dir.path() + "/tune.raw";
        std::unique_ptr<AlsaToneOutput> out = open_recorder(dir, file);
        ASSERT_TRUE(out->is_open());
        rate = out->sample_rate();
        // Two eighth notes at tempo 120: tones of 130 ticks (223 ms) with 18 ticks
        // (31 ms) of silence after each; A at 440 Hz, then an octave higher.
        play_through(*out, "T120 L8 O2 A O3 A");
        dropouts = out->dropouts();
        out.reset();
        samples = read_samples(file);
    }
    ASSERT_EQ(dropouts, 0u) << "the stream fell behind the clock in every take";
    std::vector<Stretch> tones;
    for (const Stretch& run : stretches_of(samples))
        if (run.tone) tones.push_back(run);
    ASSERT_EQ(tones.size(), 2u);
    const double tone = seconds(to_clock(Ticks{130}));
    const double gap = seconds(to_clock(Ticks{18}));
    const double tolerance = 0.001;
    // Sound starts with the stream: the first part is due at the generator's next tick.
    EXPECT_LT(tones[0].begin / rate, 0.005);
    EXPECT_NEAR(tones[0].length / rate, tone, tolerance);
    EXPECT_NEAR((tones[1].begin - tones[0].begin - tones[0].length) / rate, gap, tolerance);
    EXPECT_NEAR(tones[1].length / rate, tone, tolerance);
    // Two sign changes a wave.
    EXPECT_NEAR(tones[0].sign_changes / 2.0 / (tones[0].length / rate), 1'193'180.0 / 2711, 4.0);
    EXPECT_NEAR(tones[1].sign_changes / 2.0 / (tones[1].length / rate), 1'193'180.0 / 1355, 8.0);
}

TEST(AlsaToneOutput, StopsWhenDestroyedInsteadOfPlayingTheQueueOut) {
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string file = dir.path() + "/long.raw";
    std::unique_ptr<ToneOutput> out = with_alsa_config(dir, recorder_config(file), [] {
        std::unique_ptr<ToneOutput> device = open_tone_output("rec");
        if (auto* alsa = dynamic_cast<AlsaToneOutput*>(device.get())) alsa->wait_for_open(kOpenBound);
        return device;
    });
    ASSERT_NE(dynamic_cast<AlsaToneOutput*>(out.get()), nullptr) << "the factory gives the ALSA device";
    ASSERT_TRUE(dynamic_cast<AlsaToneOutput&>(*out).is_open());
    const double rate = dynamic_cast<AlsaToneOutput&>(*out).sample_rate();

    // Straight to the output: a tune player would wait out a note that has begun, and on
    // a slow (instrumented) build the note may begin before play_tune looks.
    SteadyClock clock;
    const Clock::time_point start = clock.now();
    out->play({start, start + 7s, 2711});
    clock.sleep_until(start + 100ms);
    out.reset();

    // Written as the clock went, not as fast as the device took it, and cut off at the end.
    const std::vector<std::int16_t> samples = read_samples(file);
    EXPECT_GT(samples.size() / rate, 0.05);
    EXPECT_LT(samples.size() / rate, 1.0);
}

TEST(AlsaToneOutput, CancelFallsSilentAtOnceAndLaterPartsPlayAgain) {
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string file = dir.path() + "/cancelled.raw";
    std::unique_ptr<AlsaToneOutput> out = open_recorder(dir, file);
    ASSERT_TRUE(out->is_open());
    const double rate = out->sample_rate();

    SteadyClock clock;
    const Clock::time_point start = clock.now();
    out->play({start, start + 5s, 2711});  // A at 440 Hz for five seconds
    clock.sleep_until(start + 100ms);
    out->cancel();
    clock.sleep_until(start + 400ms);
    const Clock::time_point again = clock.now();
    out->play({again, again + 100ms, 1355});
    clock.sleep_until(again + 250ms);
    out.reset();

    // The file holds what was written, without the time the stream stood idle: the tone
    // before the cancel, what the device already held (a few periods), and the later part.
    // Without the cancel the first tone would have gone on to the end, 650 ms.
    double tone = 0;
    for (const Stretch& run : stretches_of(read_samples(file)))
        if (run.tone) tone += run.length / rate;
    EXPECT_GT(tone, 0.19);
    EXPECT_LT(tone, 0.3);
}

TEST(AlsaToneOutput, DeviceThatFailsWhilePlayingFallsSilentQuietly) {
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    StderrCapture err;
    // Writing to /dev/full fails as soon as the file plugin flushes its first samples.
    std::unique_ptr<AlsaToneOutput> out = open_recorder(dir, "/dev/full");
    ASSERT_TRUE(out->is_open());
    play_through(*out, "T120 L8 O2 A O3 A");
    EXPECT_FALSE(out->is_open());
    out->play({Clock::time_point{}, Clock::time_point{} + 1s, 2711});  // dropped
    out.reset();
    EXPECT_EQ(err.finish(), "");
}

TEST(AlsaToneOutput, DeviceThatCannotOpenGivesSilenceQuietly) {
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    struct Case {
        const char* what;
        std::optional<std::string> config;
    };
    const Case cases[] = {
        {"an unknown device name", std::nullopt},
        {"a configuration ALSA cannot parse", "pcm.vorandexis_no_such_pcm { type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StderrCapture err;
        auto open = [] { return opened("vorandexis_no_such_pcm"); };
        std::unique_ptr<AlsaToneOutput> alsa = c.config ? with_alsa_config(dir, *c.config, open) : open();
        EXPECT_FALSE(alsa->opening());
        EXPECT_FALSE(alsa->is_open());
        alsa->play({Clock::time_point{}, Clock::time_point{} + 1s, 2711});
        alsa.reset();
        EXPECT_EQ(err.finish(), "");
    }
}

// ---- devices that stall ----------------------------------------------------------------
// A file device on a FIFO: held open and never read, its writes block once the pipe is
// full; not held open, its open blocks.

// Runs `act` on a thread of its own; whether it returned within `bound`. When it did not,
// `release` is called until it does, to unblock what holds it.
template <typename Act, typename Release>
bool returns_within(std::chrono::milliseconds bound, Act act, Release release) {
    std::promise<void> done;
    std::future<void> returned = done.get_future();
    std::thread runner([&] {
        act();
        done.set_value();
    });
    const bool in_time = returned.wait_for(bound) == std::future_status::ready;
    while (returned.wait_for(10ms) != std::future_status::ready) release();
    runner.join();
    return in_time;
}

void drain(int fd) {
    char buffer[65536];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

TEST(AlsaToneOutput, ADeviceWhoseWritesBlockDoesNotHoldUpItsEnd) {
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string fifo = dir.path() + "/unread";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::unique_ptr<AlsaToneOutput> out = with_alsa_config(dir, recorder_config(fifo), [] { return opened("rec"); });
    ASSERT_TRUE(out->is_open());
    const Clock::time_point start = SteadyClock().now();
    out->play({start, start + 60s, 2711});
    // The pipe fills with under a second of sound; then the sound thread waits in a write
    // that nothing will let through, and the pipe holds the same for good.
    int queued = 0;
    int unchanged_for = 0;
    const int half_full = ::fcntl(reader, F_GETPIPE_SZ) / 2;
    for (const auto until = start + 20s; unchanged_for < 25 && SteadyClock().now() < until;) {
        std::this_thread::sleep_for(20ms);
        const int was = queued;
        ::ioctl(reader, FIONREAD, &queued);
        unchanged_for = queued >= half_full && queued == was ? unchanged_for + 1 : 0;
    }
    ASSERT_EQ(unchanged_for, 25) << "the device still takes the sound: " << queued << " bytes";
    const auto before = SteadyClock().now();
    EXPECT_TRUE(returns_within(
        5s, [&] { out.reset(); }, [&] { drain(reader); }))
        << "the output's end waited on the device";
    EXPECT_LT(SteadyClock().now() - before, 5s);
    // Closed, the pipe fails the write, and the thread left to it ends.
    ::close(reader);
}

TEST(AlsaToneOutput, ADeviceWhoseOpenBlocksHoldsUpNothingAndPlaysInSilence) {
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string fifo = dir.path() + "/unopened";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string config = dir.path() + "/asound.conf";
    std::ofstream(config) << recorder_config(fifo);
    // Set until the thread has given up the device: it reads the path while it opens.
    const char* old = std::getenv("ALSA_CONFIG_PATH");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    int reader = -1;
    // Opening the FIFO for reading lets the device's open through.
    const auto release = [&] {
        if (reader < 0) reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader >= 0) drain(reader);
    };

    std::unique_ptr<AlsaToneOutput> out;
    EXPECT_TRUE(returns_within(
        5s, [&] { out = std::make_unique<AlsaToneOutput>("rec"); }, release))
        << "the output waited for the device to open";
    ASSERT_TRUE(out);
    SteadyClock clock;
    const Clock::time_point start = clock.now();
    // The parts go by in silence while the open waits; the queue keeps none that are over.
    EXPECT_TRUE(returns_within(
        5s,
        [&] {
            for (int i = 0; i < 2000; ++i) out->play({start + i * 1ms, start + (i + 1) * 1ms, 2711});
        },
        release));
    clock.sleep_until(start + 300ms);
    EXPECT_FALSE(out->wait_for_open(0ms));
    EXPECT_EQ(reader, -1) << "released before the open was tried";
    EXPECT_TRUE(out->opening());
    EXPECT_TRUE(returns_within(
        5s, [&] { out.reset(); }, release))
        << "the output's end waited for the open";

    // Let through, the open returns to a thread told to stop, which lets the device go:
    // the FIFO sees its writer come and leave.
    release();
    ASSERT_GE(reader, 0);
    pollfd hung_up{reader, POLLHUP, 0};
    for (const auto until = clock.now() + 20s; clock.now() < until && !(hung_up.revents & POLLHUP);) {
        drain(reader);
        ::poll(&hung_up, 1, 20);
    }
    EXPECT_TRUE(hung_up.revents & POLLHUP) << "the device was never opened and let go";
    ::close(reader);
    if (saved) setenv("ALSA_CONFIG_PATH", saved->c_str(), 1);
    else unsetenv("ALSA_CONFIG_PATH");
}

}  // namespace
}  // namespace vorandexis
