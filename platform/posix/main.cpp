// vorandexis: reads the command line, then answers from the shell or runs the
// full-screen program; does the I/O that the pure parts leave to it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/shell_lookup.hpp"
#include "cli/shown_text.hpp"
#include "cli/stdio_stream.hpp"
#include "platform/posix/full_screen.hpp"
#include "platform/posix/shell_io.hpp"
#include "platform/posix/tz_database.hpp"
#include "terminal/terminal_environment.hpp"

namespace {

const char* environment(const char* name) { return std::getenv(name); }

// The status, or 2 when standard output could not take what was written (a full disk, a
// closed pipe): a script must not take a cut answer for a whole one. Everything on
// standard output goes through a FileDescriptorSink, which keeps the errno of the write
// that failed, so that this one line says why whatever was written.
int after_output(int status, const vorandexis::FileDescriptorSink& out) {
    if (out.error() == 0) return status;
    std::fprintf(stderr, "vorandexis: write error on standard output: %s\n", std::strerror(out.error()));
    return 2;
}

int print(std::string_view text) {
    vorandexis::FileDescriptorSink out(STDOUT_FILENO);
    out.write(text);
    return after_output(0, out);
}

int run(int argc, char** argv) {
    using namespace vorandexis;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const CommandLine command = parse_command_line(arguments);
    switch (command.action) {
        case CommandAction::ShowHelp: return print(help_text());
        case CommandAction::ShowVersion: return print(version_text());
        case CommandAction::UsageError: std::fputs(command.error.c_str(), stderr); return 2;
        case CommandAction::ListRegions:
        case CommandAction::LookUp: {
            StdioStream err(stderr);
            // The one place the format is decided: colours and a width for text only.
            ShellStyle style{.format = format_for(command.format, command.queries)};
            if (style.format == Format::Text)
                style.text = {.colour = shell_colour_wanted(isatty(STDOUT_FILENO) == 1, environment),
                              .width = terminal_width(STDOUT_FILENO, environment("COLUMNS"))};
            if (command.action == CommandAction::ListRegions) {
                std::ostringstream list;
                list_regions(style, list);
                return print(std::move(list).str());
            }
            // The database is opened only here: the full-screen program never reads it.
            LocalTimes times;
            const std::unique_ptr<TimeZoneDatabase> database = open_tz_database(times.missing);
            times.database = database.get();
            times.asked_for = command.at.has_value();
            times.utc_seconds = command.at.value_or(utc_now());
            if (database != nullptr) {
                std::string problem;
                times.user_utc_offset = open_user_clock(problem);
                if (!problem.empty()) std::fprintf(stderr, "vorandexis: %s\n", problem.c_str());
            }
            times.now = utc_now;
            catch_stop_signals();
            FileDescriptorSink answers(STDOUT_FILENO);
            FileDescriptorSource lines(STDIN_FILENO);
            SteadyClock clock;
            std::optional<TerminalProgress> progress;
            if (const std::uint64_t size = progress_input_size(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO); size > 0)
                progress.emplace(STDERR_FILENO, size, clock);
            const int status = answer_queries(command.queries, style, times, answers, err,
                                              {.lines = &lines, .progress = progress ? &*progress : nullptr});
            // Stopped by a signal: the lines written end whole, and the run ends by it.
            if (const int signal = stop_signal()) end_by_stop_signal(signal);
            return after_output(status, answers);
        }
        case CommandAction::RunFullScreen: break;
    }
    // Checked before the terminal is opened, so that nothing is drawn on a terminal that
    // cannot show the screen.
    const char* term = std::getenv("TERM");
    if (!is_full_screen_terminal(term)) {
        std::string shown = "not set";
        if (term != nullptr) shown.assign("'").append(shown_text(term)).append("'");
        std::fprintf(
            stderr, "vorandexis: needs a full-screen terminal, and TERM is %s (a listing as text: vorandexis REGION)\n",
            shown.c_str());
        return 2;
    }
    return run_full_screen({.mute = command.mute, .title = command.title});
}

}  // namespace

int main(int argc, char** argv) {
    // Out of memory anywhere: one line and the status of a failed run, never an abort.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("vorandexis: out of memory\n", stderr);
        return 2;
    }
}
