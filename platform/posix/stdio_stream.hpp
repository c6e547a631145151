// A std::ostream over a C stream (stdout, stderr), made only where the shell front end
// writes: <iostream> would set up its standard streams and the locale at every start, the
// full-screen program's too, and that was a good part of its start-up.
#pragma once

#include <cstdio>
#include <ostream>
#include <streambuf>

namespace vorandexis {

class StdioStream : public std::ostream {
public:
    explicit StdioStream(std::FILE* file) : std::ostream(nullptr), buffer_(file) { rdbuf(&buffer_); }

private:
    // Unbuffered here: the C stream buffers, and a failed write sets the stream's error.
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(std::FILE* file) : file_(file) {}

    protected:
        int_type overflow(int_type c) override {
            if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
            return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
        }
        std::streamsize xsputn(const char* s, std::streamsize n) override {
            return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<std::size_t>(n), file_));
        }
        int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

    private:
        std::FILE* file_;
    };

    Buffer buffer_;
};

}  // namespace vorandexis
