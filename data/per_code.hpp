// A table kept by code of three digits, an area code's: one slot for each of the 1000
// codes, each made empty the first time the table is asked, and the slots of a run's
// answers kept for the run.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "data/code_number.hpp"

namespace vorandexis {

template <typename T>
class PerCode {
public:
    static constexpr std::size_t kCodes = 1000;

    // The slot of `code`, which is three digits (an area code's answer has them).
    T& operator[](std::string_view code) { return at(code_number(code).value()); }
    T& at(std::size_t number) {
        // Made at the first use: a run that asks for no code keeps none.
        if (slots_.empty()) slots_.resize(kCodes);
        return slots_[number];
    }

private:
    std::vector<T> slots_;
};

}  // namespace vorandexis
