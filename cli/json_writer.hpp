// A small JSON writer for the answers from the shell: objects, arrays, strings, integers,
// booleans and null, indented by two blanks, or each document on one line of its own
// (JSON Lines). Strings are escaped and always valid UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "cli/output_buffer.hpp"

namespace vorandexis {

enum class JsonLayout {
    Indented,  // two blanks a level, a line per member
    Lines,     // each document on one line: ", " and ": " between its parts
};

class JsonWriter {
public:
    explicit JsonWriter(OutputBuffer& out, JsonLayout layout = JsonLayout::Indented) : out_(out), layout_(layout) {}

    JsonWriter& begin_object();
    JsonWriter& end_object();
    JsonWriter& begin_array();
    JsonWriter& end_array();
    // The name of the next member of the object being written.
    JsonWriter& key(std::string_view name);
    JsonWriter& string(std::string_view text);
    JsonWriter& number(long long value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();
    // A value another writer of the same layout wrote on its own, its line's end left
    // off: for JSON Lines, where a value reads the same at any depth.
    JsonWriter& written(std::string_view value);
    // The members of an object another writer of the same layout wrote on its own, its
    // braces and line's end left off, as members of the object being written.
    JsonWriter& members(std::string_view object);

    JsonLayout layout() const { return layout_; }

private:
    void before_value();
    void open(char bracket);
    void close(char bracket);

    // Whether each open level is still empty; the answers nest a handful of levels.
    static constexpr std::size_t kDeepest = 16;
    OutputBuffer& out_;
    JsonLayout layout_;
    std::array<bool, kDeepest> empty_{};
    std::size_t depth_ = 0;
    bool after_key_ = false;
};

// The text as a JSON string, quotes included: `"` and `\` escaped, control characters as
// \n, \t... or \u00XX, and each byte that is not part of valid UTF-8 as U+FFFD.
void write_json_string(OutputBuffer& out, std::string_view text);

}  // namespace vorandexis
