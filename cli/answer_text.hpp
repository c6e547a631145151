// The answers from the shell as text: a region's name over its entries, one line per
// entry with its area code, region, city, zones and the time in them, in columns that
// each answer works out for itself; made to fit a terminal's width when one is given.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/output_buffer.hpp"
#include "data/per_code.hpp"
#include "lookup/shell_answer.hpp"

namespace vorandexis {

struct TextLayout {
    bool colour = false;     // SGR colours as the listings show them
    std::size_t width = 0;   // the terminal's columns; 0: one line per entry, however long
    bool asked_for = false;  // the times are "at" the instant asked for, not "now"
};

// Writes the found answers of a run, one after the other: a region's listing stands
// apart from what comes before and after it by a blank line.
class TextAnswers {
public:
    TextAnswers(OutputBuffer& out, TextLayout layout) : out_(out), layout_(layout) {}

    void write(const ShellAnswer& answer);
    // An answer to a line of input, written as if it were the only one, so that the
    // lines' answers do not depend on what came before (the input may be cut into
    // parts and answered by several processes): a region's listing ends with a blank
    // line instead of standing between two.
    void write_alone(const ShellAnswer& answer);

    // An answer to a line of input into a pipe or a file, on one line of its own, so that
    // the output matches the input line for line: the input as shown (escaped as text
    // from outside is), a tab, then the answer, its pieces joined by " | ": a phone
    // number's E.164 form and what is remarked of it, each entry's line with its notes,
    // the plan's note; a region's name and its codes; a miss's sentence.
    void write_line(const ShellAnswer& answer);

private:
    void write_lines(const ShellAnswer& answer);
    // A code's or a phone number's lines and the plan's note under them.
    void write_code_lines(const ShellAnswer& answer);
    struct CodeText;
    CodeText& kept_for(const ShellAnswer& answer);
    // The plan's note of a code's or a number's answer, in its pieces, or written out;
    // `kept` is what is kept for its code.
    struct NotePieces {
        std::array<std::string_view, 7> pieces;
        std::size_t count;
    };
    NotePieces plan_note_pieces(const ShellAnswer& answer, CodeText& kept);
    void put_plan_note(const ShellAnswer& answer, CodeText& kept);
    // The entries' lines, each entry as if alone, joined into one line.
    void one_line_entries(OutputBuffer& out, const ShellAnswer& answer, const std::vector<AnsweredEntry>& entries,
                          bool place_lines, bool& first);
    void put_entries_joined(const ShellAnswer& answer, const std::vector<AnsweredEntry>& entries, bool place_lines,
                            bool first);

    OutputBuffer& out_;
    TextLayout layout_;
    bool first_ = true;
    bool after_region_ = false;
    bool after_blank_ = false;
    // What an answer about a code writes but for a phone number's exchange: the same for
    // every number of the code at the same instant, and lists bring thousands a second.
    // So it is made the first time, then copied.
    struct CodeText {
        std::string lines;        // the entries' lines, for the instant `lines_at`
        std::size_t row_end = 0;  // where the first entry's row ends in them, before its newline
        std::int64_t lines_at = 0;
        bool lines_ready = false;
        std::string head, tail;  // the plan's note before and after the exchange's place
        bool note_ready = false;
        // The entries' lines made one and the plan's note's head after them, for the
        // instant `one_line_at`; the note's tail and the line's end.
        std::string one_line;
        std::string line_end;
        std::int64_t one_line_at = 0;
        bool one_line_ready = false;
    };
    PerCode<CodeText> codes_;
    std::string note_;       // the plan's note of the answer at hand
    KeptText scratch_;       // where the kept lines are written first
    std::string own_lines_;  // the lines of a number whose exchange has zones of its own
    std::string remarks_;    // the number remarks of the answer at hand
    // An entry's lines on their way to one line: the entry, its lines.
    std::vector<AnsweredEntry> one_entry_;
    std::string entry_lines_;
    KeptText scratch_lines_;
};

// "Ontario (ON)": a region as the code answers name it.
std::size_t titled_size(const RegionListing& region);

}  // namespace vorandexis
