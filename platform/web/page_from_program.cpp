// What the page takes from the program when the site is built, printed as one JSON
// object: the renderer's palette in the order the page's terminal numbers its colours
// ("palette") and in the PC's ("pc_rgb"), the bytes a run writes up to its first frame, the framed title before the
// tunes ("first_frame"), that frame's cells ("cells": per row, four hex digits a cell,
// the code page 437 byte and the attribute), and the tz database zones the listings
// name ("zones"). Run with node by the web build.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "cli/json_writer.hpp"
#include "cli/output_buffer.hpp"
#include "console/console.hpp"
#include "data/time_zone_table.hpp"
#include "platform/web/web_terminal.hpp"
#include "program/program.hpp"
#include "screen/ansi_colour.hpp"
#include "sound/tone_output.hpp"
#include "terminal/terminal_modes.hpp"

namespace {

using namespace vorandexis;

class StdoutSink final : public OutputSink {
public:
    bool write(std::string_view bytes) override {
        return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    }
};

// A clock that stands still: the first frame is drawn before anything waits.
class StillClock final : public Clock {
public:
    time_point now() const override { return {}; }
    void sleep_until(time_point) override {}
};

// Keeps what the program writes; its first wait for input comes once the first frame is
// out, and there everything is printed and the tool ends.
class FirstFrameTerminal final : public Terminal {
public:
    explicit FirstFrameTerminal(const Console*& console) : console_(console) { write(kEnterModes); }
    void write(std::string_view bytes) override { written_ += bytes; }
    TerminalInput read(std::optional<Moment>) override {
        print();
        std::exit(0);
    }
    TerminalSize size() const override { return {}; }
    void finish(std::string_view) override { std::exit(1); }

private:
    void print() const {
        StdoutSink sink;
        OutputBuffer out(sink);
        JsonWriter json(out);
        json.begin_object();
        json.key("palette").begin_array();
        // Index i is the terminal's colour i: the eight ANSI colours, then their bright
        // forms.
        std::string pc_order[16];
        std::string palette[16];
        for (int pc = 0; pc < 16; ++pc) {
            char rgb[8];
            std::snprintf(rgb, sizeof rgb, "#%06x", static_cast<unsigned>(pc_rgb(pc)));
            pc_order[pc] = rgb;
            palette[ansi_colour(pc) + (pc < 8 ? 0 : 8)] = rgb;
        }
        for (const std::string& colour : palette) json.string(colour);
        json.end_array();
        json.key("pc_rgb").begin_array();
        for (const std::string& colour : pc_order) json.string(colour);
        json.end_array();
        json.key("first_frame").string(written_);
        json.key("cells").begin_array();
        for (int r = 1; r <= kRows; ++r) {
            std::string row;
            for (int c = 1; c <= kCols; ++c) {
                const Cell& cell = console_->screen().cell(r, c);
                char digits[5];
                std::snprintf(digits, sizeof digits, "%02x%02x", cell.ch, cell.attr);
                row += digits;
            }
            json.string(row);
        }
        json.end_array();
        json.key("zones").begin_array();
        std::set<std::string_view> zones;
        for (const auto& row : time_zone_table) zones.insert(row.tz);
        for (const std::string_view zone : zones) json.string(zone);
        json.end_array();
        json.end_object();
        out.put("\n");
    }

    const Console*& console_;
    std::string written_;
};

}  // namespace

int main() {
    const Console* shown = nullptr;
    FirstFrameTerminal terminal(shown);
    StillClock clock;
    SilentToneOutput tones;
    Console console(terminal, clock, tones, ConsoleOptions{.render = kPageRender});
    shown = &console;
    run_program(console);
}
