// A small JSON writer for the answers from the shell: objects, arrays, strings, integers,
// booleans and null, indented by two blanks. Strings are escaped and always valid UTF-8.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace vorandexis {

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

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

private:
    void before_value();
    void open(char bracket);
    void close(char bracket);

    struct Level {
        bool empty = true;
    };
    std::ostream& out_;
    std::vector<Level> levels_;
    bool after_key_ = false;
};

// The text as a JSON string, quotes included: `"` and `\` escaped, control characters as
// \n, \t... or \u00XX, and each byte that is not part of valid UTF-8 as U+FFFD.
void write_json_string(std::ostream& out, std::string_view text);

}  // namespace vorandexis
