// The shell side's kit: one run of the lookups from the shell (the arguments, and the lines
// of a fake standard input for "-") in a style, with what it returned and wrote on each
// stream.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/line_reader.hpp"
#include "cli/shell_lookup.hpp"

namespace vorandexis::testing {

// Standard input with the text given, in reads of `chunk` bytes; a read can fail after
// `fail_after` bytes, and each read notes how much the answers' sink had taken by then.
class FakeInput final : public LineSource {
public:
    explicit FakeInput(std::string text, std::size_t chunk = 1 << 16) : text_(std::move(text)), chunk_(chunk) {}

    std::ptrdiff_t read(std::span<char> into) override {
        if (sink != nullptr) taken_at_read.push_back(sink->text.size());
        if (at_ >= fail_after) return -1;
        const std::size_t size = std::min({into.size(), chunk_, text_.size() - at_, fail_after - at_});
        std::memcpy(into.data(), text_.data() + at_, size);
        at_ += size;
        return static_cast<std::ptrdiff_t>(size);
    }
    // A pipe: after each read the next would wait.
    bool would_wait() override { return at_ > 0; }
    std::string error() const override { return "Input/output error"; }

    std::size_t fail_after = std::string::npos;
    const StringSink* sink = nullptr;
    std::vector<std::size_t> taken_at_read;

private:
    std::string text_;
    std::size_t chunk_;
    std::size_t at_ = 0;
};

struct ShellRun {
    int status;
    std::string out;
    std::string err;
};

// The queries answered as the program answers them; "-" reads `input` when there is one.
inline ShellRun run_shell(const std::vector<std::string>& queries, ShellStyle style = {}, const LocalTimes& times = {},
                          LineSource* input = nullptr) {
    StringSink out;
    std::ostringstream err;
    const int status = answer_queries(queries, style, times, out, err, {.lines = input});
    return {status, std::move(out.text), std::move(err).str()};
}

// The lines of `input` on standard input, for "-" among the queries; JSON is JSON Lines
// there, as the program's main makes it.
inline ShellRun run_filter(std::string input, ShellStyle style = {}, const std::vector<std::string>& queries = {"-"},
                           const LocalTimes& times = {}) {
    FakeInput lines(std::move(input));
    style.format = format_for(style.format, queries);
    return run_shell(queries, style, times, &lines);
}

}  // namespace vorandexis::testing
