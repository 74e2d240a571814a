// The scans of a JPEG, counted from its markers before a decoder sees it.

#include "foundation/JpegScans.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

std::string segment(unsigned char marker, std::string_view body)
{
    const std::size_t length = body.size() + 2;
    std::string out {'\xFF', char(marker), char(length >> 8), char(length & 0xFF)};
    return out + std::string(body);
}

// A scan header and entropy-coded data holding a stuffed 0xFF and a restart marker.
std::string scan() { return segment(0xDA, std::string(8, '\1')) + std::string("ab\xFF\x00"
                                                                              "c\xFF\xD3"
                                                                              "d",
                                                                              8); }

TEST(JpegScans, CountsTheScansUpToTheEndOfImage)
{
    const std::string start("\xFF\xD8", 2);
    const std::string end("\xFF\xD9", 2);
    const std::string tables = segment(0xDB, std::string(65, '\2')) + segment(0xC2, std::string(15, '\3'));
    std::string many = start + tables;
    for (int i = 0; i < 1000; ++i)
        many += segment(0xC4, "huff") + scan();
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t scans;
    };
    const Case cases[] = {
        {"baseline", start + tables + scan() + end, 1},
        {"progressive of ten", [&] {
             std::string s = start + tables;
             for (int i = 0; i < 10; ++i)
                 s += scan();
             return s + end;
         }(),
         10},
        {"a thousand, counted no further than asked", many + end, JpegScans::most + 1},
        {"scans after the end of image are not read", start + tables + scan() + end + scan(), 1},
        {"fill bytes before a marker", start + std::string("\xFF\xFF", 2) + tables + scan() + end, 1},
        {"cut in a segment", start + tables.substr(0, 10), 0},
        {"no JPEG", "GIF89a", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JpegScans::count(c.bytes), c.scans) << c.name;
}

} // namespace
} // namespace tarvik
