// The terminal modes a program leaves behind, read from the bytes it wrote: alternate
// screen, cursor visibility, autowrap and bracketed paste, as a terminal would apply
// every private mode set (CSI ? n h) and reset (CSI ? n l) in turn.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace vorandexis::testing {

struct ScreenModes {
    bool alternate_screen = false;
    bool cursor_visible = true;
    bool autowrap = true;
    bool bracketed_paste = false;
    friend bool operator==(const ScreenModes&, const ScreenModes&) = default;
    friend std::ostream& operator<<(std::ostream& os, const ScreenModes& m) {
        return os << "{alternate screen " << m.alternate_screen << ", cursor visible " << m.cursor_visible
                  << ", autowrap " << m.autowrap << ", bracketed paste " << m.bracketed_paste << "}";
    }
};

// What a shell expects to find.
inline constexpr ScreenModes kShellModes{};

// The modes after `bytes`, starting from `from`.
inline ScreenModes modes_after(std::string_view bytes, ScreenModes from = kShellModes) {
    ScreenModes m = from;
    for (std::size_t at = bytes.find("\x1b[?"); at != std::string_view::npos; at = bytes.find("\x1b[?", at + 1)) {
        std::size_t end = at + 3;
        while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) ++end;
        if (end >= bytes.size() || (bytes[end] != 'h' && bytes[end] != 'l')) continue;
        const bool on = bytes[end] == 'h';
        const std::string_view params = bytes.substr(at + 3, end - at - 3);
        std::size_t start = 0;
        while (start <= params.size()) {
            std::size_t stop = params.find(';', start);
            if (stop == std::string_view::npos) stop = params.size();
            const std::string_view n = params.substr(start, stop - start);
            if (n == "1049") m.alternate_screen = on;
            if (n == "25") m.cursor_visible = on;
            if (n == "7") m.autowrap = on;
            if (n == "2004") m.bracketed_paste = on;
            start = stop + 1;
        }
    }
    return m;
}

}  // namespace vorandexis::testing
