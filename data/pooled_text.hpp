// The texts of a large constant table as places in one pool of characters, so that the
// table holds no pointer for the loader to fix up at every start.
//
// A table's texts are string_views where the table is small: each is a pointer that the
// loader of a position-independent program fixes up before main, and the 261 of
// time_zone_table and the 100 of nanp_codes do not show in the start-up (exec to first
// frame, measured). A table of thousands of texts, which the full-screen program never
// reads, keeps them as PooledText places in a pool instead: then it is read-only data
// that stays untouched on disk until a lookup from the shell reads it
// (tests/program_tables_test.sh checks the large tables for that).
//
// A pool is built at compile time from a table that is written with string_views and
// never used at run time: `pack` is a function that makes the packed table, turning each
// text it meets into a PooledText by the `place` it is given. It is called once to count
// the texts, once to gather them, once to fill the pool and once to pack; each text the
// pool already holds gets the place of its first copy. A generated table (the numbering
// plan's, plan/plan_table.hpp) is written out as a pool of its names, each ended by a newline.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorandexis {

// A text of a pool: where it starts and how many characters it has.
struct PooledText {
    std::uint32_t offset : 24 = 0;
    std::uint32_t length : 8 = 0;
};

namespace text_pooling {

// A rule of the table that the compiler proves: when it does not hold, the build stops
// with `what` in the message.
constexpr void require(bool holds, const char* what) {
    if (!holds) throw what;
}

inline constexpr std::size_t kMaxOffset = (std::size_t{1} << 24) - 1;
inline constexpr std::size_t kMaxLength = 255;

// How many texts `pack` meets (the empty ones are no texts: they stay {0, 0}).
template <class Pack>
constexpr std::size_t count_texts(Pack pack) {
    std::size_t count = 0;
    pack([&](std::string_view text) {
        count += text.empty() ? 0 : 1;
        return PooledText{};
    });
    return count;
}

// The place in the pool of each text `pack` meets, in the order it meets them.
template <std::size_t N>
struct Places {
    std::array<PooledText, N> places{};
    std::size_t pool_size = 0;
};

// FNV-1a, for the set of texts already in the pool.
constexpr std::uint32_t hash_of(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

template <std::size_t N, class Pack>
constexpr Places<N> places_of(Pack pack) {
    std::array<std::string_view, N> texts{};
    std::size_t count = 0;
    pack([&](std::string_view text) {
        if (!text.empty()) texts[count++] = text;
        return PooledText{};
    });
    require(count == N, "fewer texts in the table than counted");

    // An open-addressed set of the texts met, each slot the index of one plus 1.
    constexpr std::size_t kSlots = std::bit_ceil(2 * N);
    std::array<std::uint32_t, kSlots> slots{};
    Places<N> pooled;
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t slot = hash_of(texts[i]) & (kSlots - 1);
        while (slots[slot] != 0 && texts[slots[slot] - 1] != texts[i]) slot = (slot + 1) & (kSlots - 1);
        if (slots[slot] != 0) {
            pooled.places[i] = pooled.places[slots[slot] - 1];
            continue;
        }
        slots[slot] = static_cast<std::uint32_t>(i + 1);
        require(pooled.pool_size <= kMaxOffset, "a pool too large for the offsets of its places");
        require(texts[i].size() <= kMaxLength, "a text too long for the length of its place");
        pooled.places[i].offset = static_cast<std::uint32_t>(pooled.pool_size);
        pooled.places[i].length = static_cast<std::uint32_t>(texts[i].size());
        pooled.pool_size += texts[i].size();
    }
    return pooled;
}

// The pool: each text once, where its place says.
template <std::size_t Size, std::size_t N, class Pack>
constexpr std::array<char, Size> pool_of(const Places<N>& pooled, Pack pack) {
    std::array<char, Size> pool{};
    std::size_t met = 0, written = 0;
    pack([&](std::string_view text) {
        if (text.empty()) return PooledText{};
        const PooledText place = pooled.places[met++];
        if (place.offset == written) {  // its first copy
            for (std::size_t i = 0; i < text.size(); ++i) pool[written + i] = text[i];
            written += text.size();
        }
        return place;
    });
    require(written == Size, "a pool that its texts do not fill");
    return pool;
}

// The packed table, its texts placed in the pool.
template <std::size_t N, class Pack>
constexpr auto packed_with(const Places<N>& pooled, Pack pack) {
    std::size_t met = 0;
    return pack([&](std::string_view text) { return text.empty() ? PooledText{} : pooled.places[met++]; });
}

}  // namespace text_pooling

// A text of `pool` as the program reads it.
constexpr std::string_view text_in(const char* pool, PooledText text) { return {pool + text.offset, text.length}; }

}  // namespace vorandexis
