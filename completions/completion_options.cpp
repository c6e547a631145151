// Writes the options' parts of the shells' completions from the program's option table,
// for generate_completion.cmake to fill in: completion_options bash|bash-no-query|bash-value|zsh.
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/options.hpp"

namespace {

using vorandexis::kOptions;
using vorandexis::kQueryUses;
using vorandexis::kUseAlone;
using vorandexis::Option;
using vorandexis::OptionEffect;

bool named(const Option& option) { return option.effect != OptionEffect::EndOptions; }

// Whether `a` and `b` can be given together.
bool together(const Option& a, const Option& b) { return (a.uses & b.uses) != 0 && !(a.format && b.format); }

// "--name", then each shorter prefix that names no other option, as bash's case patterns
// ("--l | --li | --lis | --list").
std::string prefixes(const Option& option) {
    std::string patterns;
    for (std::size_t size = 1; size <= option.name.size(); ++size) {
        const std::string_view prefix = option.name.substr(0, size);
        int matches = 0;
        for (const Option& other : kOptions)
            if (named(other) && other.name.starts_with(prefix)) ++matches;
        if (matches != 1) continue;
        if (!patterns.empty()) patterns += " | ";
        patterns.append("--").append(prefix);
    }
    return patterns;
}

// zsh: the description in brackets and the value's message, with what _arguments reads
// in them escaped.
std::string zsh_escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\'') {
            escaped += "'\\''";  // out of the quotes and back
            continue;
        }
        if (c == ':' || c == '[' || c == ']' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// One _arguments entry for each option, and the queries' last.
std::string zsh_specs() {
    std::string specs;
    for (const Option& option : kOptions) {
        if (!named(option)) continue;  // _arguments -S takes "--" itself
        std::string excluded;
        if (option.uses == kUseAlone) {
            excluded = "- *";
        } else {
            for (const Option& other : kOptions)
                if (named(other) && other.uses != kUseAlone && &other != &option && !together(option, other))
                    excluded.append(excluded.empty() ? "" : " ").append("--").append(other.name);
            if ((option.uses & kQueryUses) == 0) excluded.append(excluded.empty() ? "*" : " *");
        }
        const std::string_view brief = option.brief.substr(0, option.brief.find('|'));
        specs.append("  '(").append(excluded).append(")");
        if (option.letter != 0) {
            specs.append("'{-").append(1, option.letter).append(",--").append(option.name).append("}'");
        } else {
            specs.append("--").append(option.name);
        }
        if (!option.value.empty()) specs += '=';
        specs.append("[").append(zsh_escaped(brief)).append("]");
        if (!option.value.empty())
            specs.append(":").append(zsh_escaped(option.brief.substr(option.brief.find('|') + 1))).append(":");
        specs.append("' \\\n");
    }
    std::string excluded;
    for (const Option& other : kOptions)
        if (named(other) && other.uses != kUseAlone && (other.uses & kQueryUses) == 0)
            excluded.append(excluded.empty() ? "" : " ").append("--").append(other.name);
    specs.append("  '(").append(excluded).append(")*:region code:");
    return specs;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view part = argc == 2 ? argv[1] : "";
    std::string text;
    if (part == "bash") {
        // Every option's long name, "--" last.
        for (const Option& option : kOptions) text.append(text.empty() ? "--" : " --").append(option.name);
    } else if (part == "bash-no-query" || part == "bash-value") {
        // The options after which no query is offered, or whose value comes next.
        for (const Option& option : kOptions) {
            const bool wanted = part == "bash-value"
                                    ? !option.value.empty()
                                    : named(option) && option.uses != kUseAlone && (option.uses & kQueryUses) == 0;
            if (wanted) text.append(text.empty() ? "" : " | ").append(prefixes(option));
        }
    } else if (part == "zsh") {
        text = zsh_specs();
    } else {
        std::fputs("usage: completion_options bash|bash-no-query|bash-value|zsh\n", stderr);
        return 2;
    }
    std::fputs(text.c_str(), stdout);
    return std::fputs("\n", stdout) < 0 ? 2 : 0;
}
