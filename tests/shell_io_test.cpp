// The filter's I/O on POSIX: the progress line drawn on a terminal only after a second,
// redrawn a few times a second and cleared at the end; when there is progress to show
// at all (a regular file in, standard error a terminal that is not standard output's);
// and standard input and output set non-blocking, waited for and not failed.
#include "platform/posix/shell_io.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/fake_clock.hpp"
#include "support/pseudo_terminal.hpp"

namespace vorandexis {
namespace {

using namespace std::chrono_literals;

std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

TEST(TerminalProgress, ShowsNothingInTheFirstSecondThenTheRateAndIsClearedAtTheEnd) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe2(pipe_fds, O_NONBLOCK), 0);
    testing::FakeClock clock;
    TerminalProgress progress(pipe_fds[1], 1000, clock);
    clock.advance(500ms);
    progress.read_so_far(100, 10);
    EXPECT_EQ(drain(pipe_fds[0]), "");
    clock.advance(1500ms);
    progress.read_so_far(500, 50);
    EXPECT_EQ(drain(pipe_fds[0]), "\r\x1b[Kvorandexis: 50 lines, 50 % done, 25 lines/s, 2 s left");
    // A few times a second at most.
    clock.advance(100ms);
    progress.read_so_far(600, 60);
    EXPECT_EQ(drain(pipe_fds[0]), "");
    clock.advance(200ms);
    progress.read_so_far(700, 70);
    EXPECT_NE(drain(pipe_fds[0]).find("70 lines, 70 % done"), std::string::npos);
    progress.done();
    EXPECT_EQ(drain(pipe_fds[0]), "\r\x1b[K");
    // A run that drew nothing clears nothing.
    TerminalProgress quick(pipe_fds[1], 1000, clock);
    quick.read_so_far(1000, 100);
    quick.done();
    EXPECT_EQ(drain(pipe_fds[0]), "");
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
}

TEST(TerminalProgress, IsShownOnlyForAFileReadWithErrorOnATerminalOfItsOwn) {
    const testing::PseudoTerminal terminal, other;
    ASSERT_TRUE(terminal.opened());
    ASSERT_TRUE(other.opened());
    const int follower = terminal.slave(), other_follower = other.slave();
    char file_name[] = "/tmp/vorandexis-progress-XXXXXX";
    const int file = ::mkstemp(file_name);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, "416\n", 4), 4);
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);

    EXPECT_EQ(progress_input_size(file, pipe_fds[1], follower), 4u);         // into a pipe
    EXPECT_EQ(progress_input_size(file, other_follower, follower), 4u);      // onto another terminal
    EXPECT_EQ(progress_input_size(file, follower, follower), 0u);            // onto the same terminal
    EXPECT_EQ(progress_input_size(pipe_fds[0], pipe_fds[1], follower), 0u);  // a pipe in
    EXPECT_EQ(progress_input_size(file, pipe_fds[1], pipe_fds[1]), 0u);      // errors into a pipe

    ::unlink(file_name);
    for (int fd : {file, pipe_fds[0], pipe_fds[1]}) ::close(fd);
}

// A pipe whose reader comes late: the writes that would wait are waited for, all of them
// taken, and no error kept.
TEST(FileDescriptorSink, WaitsOnANonBlockingPipeInPlaceOfFailing) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe2(pipe_fds, O_NONBLOCK), 0);
    const std::string bytes(1 << 20, 'x');
    std::string got;
    std::thread reader([&] {
        std::this_thread::sleep_for(100ms);
        ::fcntl(pipe_fds[0], F_SETFL, 0);
        char buffer[65536];
        for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
            got.append(buffer, static_cast<std::size_t>(n));
    });
    FileDescriptorSink sink(pipe_fds[1]);
    EXPECT_TRUE(sink.write(bytes));
    EXPECT_EQ(sink.error(), 0);
    ::close(pipe_fds[1]);
    reader.join();
    EXPECT_EQ(got.size(), bytes.size());
    ::close(pipe_fds[0]);
}

// An empty pipe: the read waits for what comes, and only the writer's end ends it.
TEST(FileDescriptorSource, WaitsOnANonBlockingPipeInPlaceOfFailing) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe2(pipe_fds, O_NONBLOCK), 0);
    std::thread writer([&] {
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(::write(pipe_fds[1], "416\n", 4), 4);
        std::this_thread::sleep_for(100ms);
        ::close(pipe_fds[1]);
    });
    FileDescriptorSource source(pipe_fds[0]);
    char buffer[16];
    EXPECT_TRUE(source.would_wait());
    EXPECT_EQ(source.read(buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "416\n");
    EXPECT_EQ(source.read(buffer), 0);
    EXPECT_FALSE(source.stopped());
    writer.join();
    ::close(pipe_fds[0]);
}

}  // namespace
}  // namespace vorandexis
