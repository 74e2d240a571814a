// The scans of a JPEG, counted from its markers before a decoder sees it.

#include "foundation/JpegScans.h"

#include <gtest/gtest.h>

#include <optional>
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

const std::string start("\xFF\xD8", 2);
const std::string end("\xFF\xD9", 2);
const std::string tables = segment(0xDB, std::string(65, '\2')) + segment(0xC2, std::string(15, '\3'));

TEST(JpegScans, CountsTheScansUpToTheEndOfImage)
{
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
        // With restarts due, the decoder passes over a marker below C0 in a scan's data to the
        // next marker: the length that seems to follow it hides no scan.
        {"a low marker inside a scan's data", start + tables + segment(0xDD, std::string("\0\1", 2)) + scan() + std::string("\xFF\x02\xFF\xFF", 4) + scan() + scan() + scan() + end, 4},
        {"no JPEG", "GIF89a", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JpegScans::count(c.bytes), c.scans) << c.name;
}

// A segment length below 2 would have the count stop where a decoder reads on into the scans
// after it: such a file cannot be counted, however many scans follow.
TEST(JpegScans, ASegmentShorterThanItsLengthCannotBeCounted)
{
    std::string scans;
    for (int i = 0; i < 1000; ++i)
        scans += scan();
    struct Case {
        const char* name;
        std::string segment;
    };
    const Case cases[] = {
        {"APP1 of length 0", std::string("\xFF\xE1\x00\x00", 4)},
        {"APP5 of length 0", std::string("\xFF\xE5\x00\x00", 4)},
        {"APP5 of length 1", std::string("\xFF\xE5\x00\x01", 4)},
        {"COM of length 0", std::string("\xFF\xFE\x00\x00", 4)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JpegScans::count(start + c.segment + tables + scans + end), std::nullopt) << c.name;
        EXPECT_EQ(JpegScans::count(start + tables + scan() + c.segment + scans + end), std::nullopt) << c.name << " after a scan";
    }
    // An empty segment (length 2) is well formed.
    EXPECT_EQ(JpegScans::count(start + segment(0xE5, "") + tables + scan() + end), 1u);
}

} // namespace
} // namespace tarvik
