// Fuzzes the key decoder: the same bytes fed whole or split anywhere give the same keys,
// no more keys than bytes, and every key is one the PC keyboard has.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/checks.hpp"
#include "terminal/key_decoder.hpp"

namespace vorandexis {
namespace {

const Moment kStart{std::chrono::seconds{1000}};
// Long after any held sequence has timed out.
const Moment kLater = kStart + std::chrono::seconds{10};

// The keys a decoder hands out, in order.
struct Collected final : KeySink {
    std::vector<Key> keys;
    void key(Key key) override { keys.push_back(key); }
};

// The character codes and scan codes the decoder may hand out.
bool known(const Key& key) {
    switch (key.kind) {
        case Key::Kind::Break: return key.code == 0;
        case Key::Kind::Char:
            return (key.code >= 32 && key.code <= 126) || key.code >= 128 || key.code == keycode::kCtrlC ||
                   key.code == keycode::kBackspace || key.code == keycode::kTab || key.code == keycode::kEnter ||
                   key.code == keycode::kCtrlZ || key.code == keycode::kEsc;
        case Key::Kind::Extended: {
            const int c = key.code;
            return c == 14 || c == 15 ||                                   // Alt+Backspace, Shift+Tab
                   (c >= 16 && c <= 25) || (c >= 30 && c <= 38) ||         // Alt with QWERTYUIOP, ASDFGHJKL
                   (c >= 44 && c <= 50) ||                                 // Alt with ZXCVBNM
                   (c >= 59 && c <= 68) ||                                 // F1 to F10
                   c == 71 || c == 72 || c == 73 || c == 75 || c == 77 ||  // Home, Up, Page Up, Left, Right
                   (c >= 79 && c <= 83) ||                                 // End, Down, Page Down, Insert, Delete
                   (c >= 84 && c <= 113) ||                                // Shift, Ctrl, Alt with F1 to F10
                   (c >= 115 && c <= 119) || (c >= 120 && c <= 131) ||     // Ctrl cursor keys, Alt digit row
                   (c >= 132 && c <= 141) || (c >= 145 && c <= 147) ||     // Ctrl+Page Up, F11, F12, Ctrl keys
                   c == 151 || c == 152 || c == 153 || c == 155 || c == 157 || (c >= 159 && c <= 163);  // Alt
        }
    }
    return false;
}

}  // namespace
}  // namespace vorandexis

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorandexis;
    FuzzedDataProvider input(data, size);
    // The bytes themselves, then the places to cut them (from what is left).
    std::string bytes = input.ConsumeRandomLengthString(4096);

    KeyDecoder whole;
    Collected from_whole;
    whole.feed(bytes, kStart, from_whole);
    whole.advance(kLater, from_whole);
    const std::vector<Key>& expected = from_whole.keys;
    fuzz::check(expected.size() <= bytes.size(), "more keys than bytes");
    for (const Key& key : expected) fuzz::check(known(key), "a key the PC keyboard does not have");

    // The same bytes in pieces at the same moment, with keys taken between them: the
    // reads of a terminal may cut anywhere.
    KeyDecoder split;
    Collected got;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t piece = input.ConsumeIntegralInRange<std::size_t>(1, bytes.size() - at);
        split.feed(std::string_view(bytes).substr(at, piece), kStart, got);
        split.advance(kStart, got);
        at += piece;
    }
    split.advance(kLater, got);
    fuzz::check(got.keys == expected, "the keys depend on where the bytes were split");
    fuzz::check(!split.waiting() && !split.deadline(), "a sequence held after its time-out");
    return 0;
}
