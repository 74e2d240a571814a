#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace tarvik::fuzz {

// Reads a fuzz input piece by piece: single bytes that steer a target, then the rest as data.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : bytes(data, size) {}

    bool empty() const { return bytes.empty(); }
    std::uint8_t byte()
    {
        if (bytes.empty())
            return 0;
        const std::uint8_t b = bytes.front();
        bytes = bytes.subspan(1);
        return b;
    }
    // The next `count` bytes (fewer at the end).
    std::span<const std::uint8_t> take(std::size_t count)
    {
        const std::size_t n = count < bytes.size() ? count : bytes.size();
        const auto part = bytes.first(n);
        bytes = bytes.subspan(n);
        return part;
    }
    std::span<const std::uint8_t> rest() { return take(bytes.size()); }
    static std::string_view text(std::span<const std::uint8_t> part)
    {
        return {reinterpret_cast<const char*>(part.data()), part.size()};
    }

private:
    std::span<const std::uint8_t> bytes;
};

// Stops the run loudly: code broke a promise it makes for every input.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace tarvik::fuzz
