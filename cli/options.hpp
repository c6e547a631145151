// The program's options, in one table: the parser reads by it, --help lists it, and the
// build writes the shells' completions from it (completions/completion_options.cpp).
#pragma once

#include <array>
#include <string_view>

namespace vorandexis {

// What an option does to the command line.
enum class OptionEffect {
    ShowHelp,
    ShowVersion,
    List,
    Json,
    Tsv,
    Csv,
    At,
    Mute,
    NoTitle,
    EndOptions,  // "--": every argument after it is a query
};

// The ways of running the program an option belongs to; an option that shares none with
// another cannot be given with it.
enum OptionUse : unsigned {
    kUseFullScreen = 1,
    kUseLookUp = 2,  // the queries
    kUseList = 4,
    kUseAlone = 0,  // acts at once and ends: --help, --version
};

struct Option {
    std::string_view name = {};   // the long name without its "--"; empty for "--" itself
    char letter = 0;              // its one-letter form ("-h"), or 0
    std::string_view value = {};  // the value's name ("INSTANT") when it takes one
    // The lines --help gives it, "\n" between them. Options in a row with the same text
    // share one entry ("--tsv, --csv").
    std::string_view help = {};
    // What the completions say of it, on one line; the value's form after a "|".
    std::string_view brief = {};
    OptionEffect effect = OptionEffect::EndOptions;
    unsigned uses = kUseAlone;
    bool format = false;  // names an output format: one of them at most
};

// In the order --help lists them.
inline constexpr std::array kOptions = {
    Option{.name = "list",
           .help = "print every region code with its region's name",
           .brief = "print every region code with its name",
           .effect = OptionEffect::List,
           .uses = kUseList},
    Option{.name = "json",
           .help = "answer as one JSON document (its keys: see vorandexis(1)),\n"
                   "or with -, as JSON Lines: one object per answer",
           .brief = "answer as one JSON document",
           .effect = OptionEffect::Json,
           .uses = kUseLookUp | kUseList,
           .format = true},
    Option{.name = "tsv",
           .help = "answer as a table: a header row, then a row per entry",
           .brief = "answer as a table with tabs between the fields",
           .effect = OptionEffect::Tsv,
           .uses = kUseLookUp,
           .format = true},
    Option{.name = "csv",
           .help = "answer as a table: a header row, then a row per entry",
           .brief = "answer as a table of comma-separated values",
           .effect = OptionEffect::Csv,
           .uses = kUseLookUp,
           .format = true},
    Option{.name = "at",
           .value = "INSTANT",
           .help = "the local times at INSTANT instead of now: ISO 8601 with\n"
                   "its offset, 2026-07-01T12:00:00Z or 2026-07-01T08:00-04:00",
           .brief = "the local times at an instant instead of now"
                    "|instant (ISO 8601 with its offset, 2026-07-01T12:00:00Z)",
           .effect = OptionEffect::At,
           .uses = kUseLookUp},
    Option{.name = "mute",
           .help = "run the full-screen program without sound, same timing",
           .brief = "run the full-screen program without sound",
           .effect = OptionEffect::Mute,
           .uses = kUseFullScreen},
    Option{.name = "no-title",
           .help = "start the full-screen program at the help panel and the\n"
                   "prompt, without the title screen and its tunes",
           .brief = "start at the help panel and the prompt, without the title screen",
           .effect = OptionEffect::NoTitle,
           .uses = kUseFullScreen},
    Option{.name = "help",
           .letter = 'h',
           .help = "print this help and exit",
           .brief = "print the usage, the query forms and the keys, and exit",
           .effect = OptionEffect::ShowHelp,
           .uses = kUseAlone},
    Option{.name = "version",
           .help = "print the version and exit",
           .brief = "print the version and exit",
           .effect = OptionEffect::ShowVersion,
           .uses = kUseAlone},
    Option{.name = "",
           .help = "end the options: every argument after it is a query",
           .brief = "end the options",
           .effect = OptionEffect::EndOptions,
           .uses = kUseFullScreen | kUseLookUp | kUseList},
};

// The queries are used as the lookups use them.
inline constexpr unsigned kQueryUses = kUseLookUp;

}  // namespace vorandexis
