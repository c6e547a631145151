// The answers from the shell as a table for spreadsheets and scripts: a header row, then
// a row per listing entry (or one for an answer that found nothing), with the input
// line's number and the query first. Each field's controls and invisible characters are
// escaped, and its backslashes, as shown_text does: tab-separated, or comma-separated and
// quoted as RFC 4180 says (its rows end in CR LF).
#pragma once

#include <optional>

#include "cli/output_buffer.hpp"
#include "lookup/shell_answer.hpp"

namespace vorandexis {

enum class Table { None, Tsv, Csv };

class TableAnswers {
public:
    TableAnswers(OutputBuffer& out, Table table) : out_(out), table_(table) {}

    void write_header();
    // `line`: the number of the input line answered; nothing for an argument.
    void write(const ShellAnswer& answer, std::optional<long long> line);

private:
    // The row's line number (or an empty field), its query and whether it was found.
    void start_row(const ShellAnswer& answer, std::optional<long long> line);
    // The plan's columns of the code, a phone number's own, and last the marks of the
    // rows (the plan's alone, the listings' alone); then the row's end.
    void end_with_plan(const ShellAnswer& answer, const std::optional<PlanCode>& code, std::string_view plan_only,
                       std::string_view listing_only);
    void field(std::string_view text);
    void end_row();

    OutputBuffer& out_;
    Table table_;
    bool row_started_ = false;
};

}  // namespace vorandexis
