/*
 * Checks the unpacking of course files: what passes through as a view, what a good stream gives
 * back, which damage is refused and where the cap takes hold. The streams are packed on the spot
 * by liblzma's own encoder through xz(), then damaged or capped, so no sample files are needed.
 */
#include "course/CourseFile.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <string>
#include <vector>

using namespace vw;

namespace {

// Half as much again plus 4096 bytes leaves room for the container's headers even when the input
// is tiny; pos comes back as the length used.
std::vector<uint8_t> xz(const std::vector<uint8_t> &plain, lzma_check check = LZMA_CHECK_CRC64) {
    std::vector<uint8_t> out(plain.size() + plain.size() / 2 + 4096);
    size_t pos = 0;
    EXPECT_EQ(lzma_easy_buffer_encode(6, check, nullptr, plain.data(), plain.size(), out.data(), &pos, out.size()),
              LZMA_OK);
    out.resize(pos);
    return out;
}

std::vector<uint8_t> bytesOf(const std::string &s) { return {s.begin(), s.end()}; }

} // namespace

TEST(CourseFile, PlainFilesPassThroughUncopied) {
    // An empty file, the first five of the six magic bytes, and a file with another magic: none of
    // them counts as xz.
    for (std::vector<uint8_t> in : {std::vector<uint8_t> {}, std::vector<uint8_t> {0xFD, '7', 'z', 'X', 'Z'},
                                    bytesOf("VWSCEN04 and the rest")}) {
        auto r = course_file::unpack(in.data(), in.size());
        ASSERT_TRUE(std::holds_alternative<course_file::Plain>(r));
        const auto &p = std::get<course_file::Plain>(r);
        EXPECT_EQ(p.data(), in.data());
        EXPECT_EQ(p.size(), in.size());
        EXPECT_FALSE(p.owned());
    }
}

TEST(CourseFile, OneStreamUnpacksToItsBytes) {
    std::vector<uint8_t> plain;
    // 100000 bytes are more than the decoder's 65536-byte chunk, so its loop has to go round more
    // than once.
    for (int i = 0; i < 100000; ++i) plain.push_back(uint8_t(i * 7 % 251));
    auto packed = xz(plain);
    auto r = course_file::unpack(packed.data(), packed.size());
    // The streamed message is evaluated on failure only, when r does hold the string.
    ASSERT_TRUE(std::holds_alternative<course_file::Plain>(r)) << std::get<std::string>(r);
    const auto &p = std::get<course_file::Plain>(r);
    EXPECT_TRUE(p.owned());
    EXPECT_EQ(std::vector<uint8_t>(p.data(), p.data() + p.size()), plain);
    // Moving the result keeps pointing at the owned bytes.
    course_file::Plain moved = std::move(std::get<course_file::Plain>(r));
    EXPECT_EQ(std::vector<uint8_t>(moved.data(), moved.data() + moved.size()), plain);
}

TEST(CourseFile, DamagedStreamsFailAsXz) {
    auto good = xz(bytesOf("VWSKYL02 a small skyline"));
    auto trailing = good;
    trailing.push_back(0);
    auto twice = good;
    twice.insert(twice.end(), good.begin(), good.end());
    auto badCheck = good;
    badCheck[badCheck.size() - 13] ^= 0x55; // inside the block's CRC64
    // The three bytes cut off belong to the 12-byte stream footer, so the content is all there and
    // only the end is missing.
    auto truncated = std::vector<uint8_t>(good.begin(), good.end() - 3);
    // The literal is split after the first byte because the hex escape would otherwise take the 7
    // as a further digit.
    auto magicOnly = bytesOf(std::string("\xFD"
                                         "7zXZ",
                                         5) +
                             std::string(1, '\0') + "not really xz");
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
    };
    for (const auto &c : {Case {"trailing byte", trailing}, Case {"second stream", twice}, Case {"bad check", badCheck},
                          Case {"truncated", truncated}, Case {"plain file with the magic", magicOnly}}) {
        auto r = course_file::unpack(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.name;
        EXPECT_EQ(std::get<std::string>(r).rfind("xz: ", 0), 0u) << c.name;
    }
}

TEST(CourseFile, TheCapHoldsToTheByte) {
    EXPECT_EQ(course_file::kCap, 268435456u);
    std::vector<uint8_t> plain(300000, 'a');
    auto packed = xz(plain);
    auto exact = course_file::unpackCapped(packed.data(), packed.size(), plain.size());
    ASSERT_TRUE(std::holds_alternative<course_file::Plain>(exact));
    EXPECT_EQ(std::get<course_file::Plain>(exact).size(), plain.size());
    // One byte less than the content: the chunks add up to 300000 against a cap of 299999.
    auto over = course_file::unpackCapped(packed.data(), packed.size(), plain.size() - 1);
    ASSERT_TRUE(std::holds_alternative<std::string>(over));
    EXPECT_EQ(std::get<std::string>(over), "xz: unpacks too large");
}

TEST(CourseFile, CappedRefusesAWriteThatPassesTheCap) {
    course_file::Capped sink(16);
    std::string error;
    std::vector<uint8_t> chunk(1024, 1);
    EXPECT_TRUE(sink.writeAll(chunk.data(), 0, &error));
    EXPECT_TRUE(sink.writeAll(chunk.data(), chunk.size(), &error));
    // The chunk has just 1024 bytes, but the length is refused before any are read: 1024 held is
    // more than kCap - kCap = 0.
    EXPECT_FALSE(sink.writeAll(chunk.data(), course_file::kCap, &error));
    EXPECT_EQ(error, "unpacks too large");
    EXPECT_EQ(sink.size(), 1024u);
}
