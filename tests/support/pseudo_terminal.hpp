// A pseudo-terminal for the tests that run a terminal or the program on one: the test
// holds the master side, and a descriptor of the slave side of its own (never its
// controlling terminal) to read and set the settings; with the settings compared as
// `stty -g` prints them, and the short names of signals.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

namespace vorandexis::testing {

inline bool same_settings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

inline std::string signal_name(int sig) {
    if (sig == SIGRTMIN) return "RTMIN";
    if (sig == SIGRTMAX) return "RTMAX";
    const char* abbrev = sigabbrev_np(sig);
    return abbrev ? abbrev : std::to_string(sig);
}

class PseudoTerminal {
public:
    // Of the window size given; 0 x 0, as a new one is, without one.
    explicit PseudoTerminal(unsigned short rows = 0, unsigned short cols = 0) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        name_ = ::ptsname(master_);
        if (rows != 0) resize(rows, cols);
        slave_ = ::open(name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~PseudoTerminal() {
        close_master();
        if (slave_ >= 0) ::close(slave_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool opened() const { return slave_ >= 0; }
    int master() const { return master_; }
    int slave() const { return slave_; }
    const std::string& name() const { return name_; }

    // The settings, -1 in every flag when they cannot be read.
    termios settings() const {
        termios t{};
        if (::tcgetattr(slave_, &t) != 0) t.c_iflag = t.c_oflag = t.c_cflag = t.c_lflag = static_cast<tcflag_t>(-1);
        return t;
    }
    bool set_settings(const termios& t) const { return ::tcsetattr(slave_, TCSANOW, &t) == 0; }
    bool resize(unsigned short rows, unsigned short cols) const {
        const winsize ws{rows, cols, 0, 0};
        return ::ioctl(master_, TIOCSWINSZ, &ws) == 0;
    }
    // The terminal goes away, as when its window is closed.
    void close_master() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

    // What was written on the slave side, until `until` has been seen or nothing more
    // comes for 2 s (without `until`, what is there now).
    std::string output(std::string_view until = {}) const {
        std::string got;
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, until.empty() || got.find(until) != std::string::npos ? 0 : 2000) <= 0) break;
            char buf[4096];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string name_;
};

}  // namespace vorandexis::testing
