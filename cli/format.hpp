// The formats the shell's answers are written in; the platform's main decides which,
// once, from the command line (or the page from its field).
#pragma once

namespace vorandexis {

enum class Format {
    Text,       // for people: coloured and fitted to a terminal when the platform says so
    Json,       // one JSON document for the whole run
    JsonLines,  // one JSON object per answer: JSON with "-" among the queries
    Tsv,        // a table with tabs between the fields
    Csv,        // a table as RFC 4180 writes one
};

}  // namespace vorandexis
