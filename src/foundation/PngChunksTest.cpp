// PNG chunks that fit the bytes there are, and the few bytes that declare more.

#include "foundation/PngChunks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tarvik {
namespace {

const std::string signature("\x89PNG\r\n\x1a\n", 8);

std::string chunk(std::string_view type, std::string_view body, std::uint32_t declared)
{
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((declared >> shift) & 0xFF);
    out += type;
    out += body;
    out += std::string(4, '\0'); // the checksum is the decoder's to judge
    return out;
}
std::string chunk(std::string_view type, std::string_view body)
{
    return chunk(type, body, std::uint32_t(body.size()));
}

TEST(PngChunks, ChunksWithinTheBytesFitAndALengthPastThemDoesNot)
{
    const std::string header = signature + chunk("IHDR", std::string(13, '\1'));
    const std::string whole = header + chunk("tEXt", "Comment\0hi") + chunk("IDAT", "xyz") + chunk("IEND", "");
    struct Case {
        const char* name;
        std::string bytes;
        bool fits;
    };
    std::string huge = header + chunk("tEXt", std::string(143, 'a'), 0x7FFFFF00u);
    const Case cases[] = {
        {"whole", whole, true},
        {"bytes after IEND are not chunks", whole + "trailing junk", true},
        {"cut at a chunk's end", header, true},
        {"only the signature", signature, true},
        {"a text chunk that declares 2 GB", huge, false},
        {"a length over 2^31 - 1", header + chunk("zTXt", "a", 0x80000000u), false},
        {"one byte more than there is", header + chunk("iTXt", "abcd", 5), false},
        {"a chunk's checksum cut off", whole.substr(0, whole.size() - 2), false},
        {"a chunk header cut off", header + std::string(3, '\0'), false},
        {"no PNG", "GIF89a", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PngChunks::fit(c.bytes), c.fits) << c.name;
    EXPECT_TRUE(PngChunks::looksLike(huge));
    EXPECT_FALSE(PngChunks::looksLike("\x89PNG"));
}

} // namespace
} // namespace tarvik
