// The filter benchmark's floor: reads the lines of standard input and writes, for each,
// as many bytes as the program's answer to it (the sizes from a file, one a line), through
// a buffer of its own with write(2): what a filter that did no work would cost.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kBuffer = 64 * 1024;

void write_all(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written <= 0) std::exit(2);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: filter_floor SIZES < lines\n", stderr);
        return 2;
    }
    std::vector<unsigned> sizes;
    if (std::FILE* file = std::fopen(argv[1], "r")) {
        for (unsigned size; std::fscanf(file, "%u", &size) == 1;) sizes.push_back(size);
        std::fclose(file);
    }
    static char in[kBuffer], out[kBuffer];
    static char filler[kBuffer];
    std::memset(filler, 'x', sizeof filler);
    std::size_t used = 0, line = 0;
    for (ssize_t got; (got = ::read(STDIN_FILENO, in, sizeof in)) > 0;) {
        for (const char* at = in; (at = static_cast<const char*>(std::memchr(at, '\n', in + got - at))) != nullptr;
             ++at) {
            std::size_t size = line < sizes.size() ? sizes[line] : 0;
            ++line;
            while (size > 0) {
                if (used == kBuffer) {
                    write_all(out, used);
                    used = 0;
                }
                const std::size_t now = size < kBuffer - used ? size : kBuffer - used;
                std::memcpy(out + used, filler, now);
                used += now;
                size -= now;
            }
        }
    }
    write_all(out, used);
    return 0;
}
