// PNG chunks that fit the bytes there are, and the few bytes that declare more.

#include "foundation/PngChunks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {
namespace {

// The hex escape ends at P, which is no hex digit, so the literal holds exactly the eight
// signature bytes.
const std::string signature("\x89PNG\r\n\x1a\n", 8);

// Builds one chunk whose length field may disagree with its body, which is how the lying files are
// made. chunk("iTXt", "abcd", 5) gives a length of 5, the type, four body bytes and four checksum
// bytes: 16 bytes in all.
std::string chunk(std::string_view type, std::string_view body, std::uint32_t declared)
{
    std::string out;
    // PNG lengths are big-endian, so the highest byte goes first: 0x7FFFFF00 becomes 7F FF FF 00.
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
    // The signature (8 bytes) and one whole chunk (4 + 4 + 13 + 4) make 33 bytes that already fit,
    // so whatever a case appends decides its result.
    const std::string header = signature + chunk("IHDR", std::string(13, '\1'));
    const std::string whole = header + chunk("tEXt", "Comment\0hi") + chunk("IDAT", "xyz") + chunk("IEND", "");
    struct Case {
        const char* name;
        std::string bytes;
        bool fits;
    };
    // 0x7FFFFF00 is still under the format's limit of 2^31 - 1, so only comparing it with the 147
    // bytes that follow can refuse it.
    std::string huge = header + chunk("tEXt", std::string(143, 'a'), 0x7FFFFF00u);
    // The false cases sit just past each bound. 0x80000000 is one over the largest length. The
    // iTXt chunk declares 5 with 8 bytes left after its type: the body alone would fit, but body
    // and checksum need 9.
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
    // looksLike judges the signature alone, so it accepts bytes that fit refuses.
    EXPECT_TRUE(PngChunks::looksLike(huge));
    EXPECT_FALSE(PngChunks::looksLike("\x89PNG"));
}

TEST(PngChunks, APictureKeepsOnlyTheChunksItsPixelsNeed)
{
    const std::string ihdr = chunk("IHDR", std::string(13, '\1'));
    const std::string idat = chunk("IDAT", "xyz");
    const std::string iend = chunk("IEND", "");
    const std::string gama = chunk("gAMA", "\0\0\xB1\x8F");
    const std::string trns = chunk("tRNS", std::string(256, '\xFF'));
    // The explicit length keeps the zero byte that ends the keyword: 15 for the keyword, 1 for the
    // zero and 3 for the text.
    const std::string tag = chunk("tEXt", std::string("tarvik-snapshot\0key", 19));
    // The body is 16 + 1024 = 1040 bytes, so the tag goes for its size although its keyword
    // matches.
    const std::string bigTag = chunk("tEXt", std::string("tarvik-snapshot\0", 16) + std::string(PngChunks::smallChunkBytes, 'k'));
    std::string texts;
    for (int i = 0; i < 1000; ++i)
        texts += chunk("zTXt", std::string("Comment\0\0", 9) + std::string(200, 'x'));
    struct Case {
        const char* name;
        std::string bytes;
        std::string_view keyword;
        std::optional<std::string> kept;
    };
    // The keyword has to match whole: "tarvik-snap" is only a prefix of the tag's keyword and
    // keeps nothing. Bytes that end before IEND come back without one, as none is added.
    const Case cases[] = {
        {"a thousand text chunks go", signature + ihdr + texts + idat + iend, {}, signature + ihdr + idat + iend},
        {"small chunks of colour stay", signature + ihdr + gama + trns + idat + iend, {}, signature + ihdr + gama + trns + idat + iend},
        {"a large colour chunk goes", signature + ihdr + chunk("cHRM", std::string(2000, 'c')) + idat + iend, {}, signature + ihdr + idat + iend},
        {"a profile and unknown chunks go", signature + ihdr + chunk("iCCP", "p\0\0z") + chunk("teSt", "x") + idat + iend, {}, signature + ihdr + idat + iend},
        {"the asked tag stays, once", signature + ihdr + tag + tag + idat + iend, "tarvik-snapshot", signature + ihdr + tag + idat + iend},
        {"a tag of another name goes", signature + ihdr + tag + idat + iend, "tarvik-snap", signature + ihdr + idat + iend},
        {"no tag is kept unasked", signature + ihdr + tag + idat + iend, {}, signature + ihdr + idat + iend},
        {"a large tag goes", signature + ihdr + bigTag + idat + iend, "tarvik-snapshot", signature + ihdr + idat + iend},
        {"bytes after the end go", signature + ihdr + idat + iend + "junk", {}, signature + ihdr + idat + iend},
        {"cut before the end", signature + ihdr + texts + idat, {}, signature + ihdr + idat},
        {"a lying length", signature + ihdr + chunk("zTXt", "a", 0x7FFFFF00u), {}, std::nullopt},
        {"no PNG", "GIF89a", {}, std::nullopt},
    };
    // A refused picture equals only nullopt, so an empty string in its place would fail the case.
    for (const Case& c : cases)
        EXPECT_EQ(PngChunks::pictureOnly(c.bytes, c.keyword), c.kept) << c.name;
}

} // namespace
} // namespace tarvik
