// Wiping rows 11 to 24 inside the frame.
#include "program/result_area.hpp"

#include <string>

namespace vorandexis {

void clear_result_area(Console& console) {
    static const std::string blanks(78, ' ');
    for (int row = kResultTop; row <= kResultBottom; ++row) {
        console.locate(row, 2);
        console.put_text(blanks);
    }
}

}  // namespace vorandexis
