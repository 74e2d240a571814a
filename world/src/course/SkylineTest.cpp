/*
 * Builds skyline files byte by byte in memory and checks what skyline::SkylineData::fromBytes
 * makes of them. Two builders give a small valid file of each version, and the cases spoil one
 * value or length at a time. Most cases compare one string, since a helper turns the parse result
 * into "ok" or the error's display text. Other tests read decoded values back from a version 2
 * file and feed the parser an xz-packed copy of a version 1 file.
 */
#include "course/Skyline.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace vw;

namespace {

struct Bytes {
    std::vector<uint8_t> b;
    // The argument's type sets how many bytes are written, so literals need their suffix: 46.0
    // adds eight bytes, 500.f four. Bytes go in host order.
    template <class T> Bytes &put(T v) {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        b.insert(b.end(), raw, raw + sizeof(T));
        return *this;
    }
    // The terminating zero is left out, so "VWSKYL01" adds exactly eight bytes.
    Bytes &text(const char *s) {
        b.insert(b.end(), s, s + std::strlen(s));
        return *this;
    }
};

Bytes version1(uint32_t samples = 8, uint32_t bands = 1) {
    Bytes f;
    // The header takes 36 bytes. With the defaults, one 8-byte zero and eight 12-byte samples
    // follow, 140 bytes in all.
    f.text("VWSKYL01").put(samples).put(bands).put(46.0).put(14.0).put(500.f);
    for (uint32_t i = 0; i < bands; ++i) f.put(uint64_t(0));
    for (uint32_t i = 0; i < bands * samples; ++i) f.put(0.01f).put(12.f).put(1.2f);
    return f;
}

// A field with one band (0, 40 km), one 2 × 3 grid and one view of one band.
Bytes version2(float nearKm = 0, float farKm = 40, uint32_t columns = 2, uint32_t viewBands = 1) {
    const uint32_t samples = 8;
    Bytes f;
    f.text("VWSKYL02").put(samples).put(uint32_t(1)).put(nearKm).put(farKm);
    f.put(uint32_t(1)).put(46.0).put(14.0).put(0.25).put(0.5).put(columns).put(uint32_t(3));
    // Heights run row by row: 0, 100, then 200, 300, then 400, 500 with two columns.
    for (uint32_t i = 0; i < columns * 3; ++i) f.put(int16_t(100 * i));
    f.put(uint32_t(1)).put(46.0).put(14.0).put(viewBands);
    for (uint32_t i = 0; i < viewBands; ++i) f.put(0.f).put(20.f);
    // The first sample of the first band gets code 65535, the others 32767, so one file covers
    // both kinds of code.
    for (uint32_t i = 0; i < viewBands * samples; ++i) f.put(uint16_t(i == 0 ? 65535 : 32767)).put(int16_t(1500));
    return f;
}

std::string outcome(const Bytes &f) {
    auto r = skyline::SkylineData::fromBytes(f.b.data(), f.b.size());
    if (auto *e = std::get_if<skyline::SkylineError>(&r)) return e->display();
    return "ok";
}

} // namespace

TEST(SkylineFile, HeadersAndLimits) {
    Bytes wrongMagic = version1();
    // Byte 7 is the last character of the magic, so only the version digit differs from a valid
    // file.
    wrongMagic.b[7] = '3';
    Bytes trailing1 = version1();
    trailing1.put(uint8_t(7));
    Bytes trailing2 = version2();
    trailing2.put(uint8_t(7));
    Bytes short1 = version1();
    short1.b.pop_back();
    struct Case {
        const char *name;
        Bytes file;
        const char *want;
    };
    // The two trailing-byte cases differ on purpose: version 1 tolerates extra bytes, version 2
    // must end exactly. Negative zero passes as a near limit because it compares equal to 0.
    const Case cases[] = {
        {"version 1", version1(), "ok"},
        {"version 2", version2(), "ok"},
        {"magic ending in 3", wrongMagic, "not a skyline file"},
        {"7 samples", version1(7), "malformed skyline file"},
        {"5 bands", version1(8, 5), "malformed skyline file"},
        {"version 1 with trailing bytes", trailing1, "ok"},
        {"version 2 with a trailing byte", trailing2, "malformed skyline file"},
        {"version 1 cut short", short1, "malformed skyline file"},
        {"limits (0, 0)", version2(0, 0), "malformed skyline file"},
        {"limits (-1, 5)", version2(-1, 5), "malformed skyline file"},
        {"limits (-0, 5)", version2(-0.f, 5), "ok"},
        {"a grid of one column", version2(0, 40, 1), "malformed skyline file"},
        {"a view of no bands", version2(0, 40, 2, 0), "malformed skyline file"},
        {"a view of 17 bands", version2(0, 40, 2, 17), "malformed skyline file"},
        {"too short for a header", Bytes().text("VWSKYL0"), "not a skyline file"},
    };
    for (const auto &c : cases) EXPECT_EQ(outcome(c.file), c.want) << c.name;
}

TEST(SkylineFile, CountsNeverReachPastTheBytesPresent) {
    // A grid that claims 8192 × 8192 heights (128 MiB) in a file of a few dozen bytes.
    Bytes f;
    f.text("VWSKYL02").put(uint32_t(8)).put(uint32_t(1)).put(0.f).put(40.f);
    // The grid count says eight, so the claim is 1 GiB of heights against 68 bytes present.
    f.put(uint32_t(8)).put(46.0).put(14.0).put(0.01).put(0.02).put(uint32_t(8192)).put(uint32_t(8192));
    EXPECT_EQ(outcome(f), "malformed skyline file");
    // Version 1 with 8192 samples of 4 bands promised and none given.
    Bytes g;
    // These counts call for 393,248 bytes after the 36-byte header.
    g.text("VWSKYL01").put(uint32_t(8192)).put(uint32_t(4)).put(46.0).put(14.0).put(500.f);
    EXPECT_EQ(outcome(g), "malformed skyline file");
    // Non-finite values.
    Bytes nanEye;
    nanEye.text("VWSKYL01").put(uint32_t(8)).put(uint32_t(1)).put(46.0).put(14.0).put(NAN);
    EXPECT_EQ(outcome(nanEye), "malformed skyline file");
}

TEST(SkylineFile, FieldValuesAndGridHeights) {
    const Bytes f = version2();
    auto r = skyline::SkylineData::fromBytes(f.b.data(), f.b.size());
    ASSERT_TRUE(std::holds_alternative<skyline::SkylineData>(r));
    const auto &d = std::get<skyline::SkylineData>(r);
    ASSERT_TRUE(d.field);
    ASSERT_EQ(d.field->views.size(), 1u);
    const auto &band = d.field->views[0].bands[0].samples;
    EXPECT_TRUE(std::isnan(band[0].first)); // code 65535: no land
    // 32767 is half of 65534, so the code lands midway in the 0 to 20 band, at 10.
    EXPECT_NEAR(band[1].first, 20.0 * 32767 / 65534, 1e-4);
    EXPECT_FLOAT_EQ(band[1].second, 1.5f);
    const auto &grid = d.field->grids[0];
    EXPECT_DOUBLE_EQ(*grid.at(46.0, 14.0), 0);
    // Steps of 0.25 and 0.5 degrees put this point in the middle of the first cell, so its four
    // corners average to 150.
    EXPECT_NEAR(*grid.at(46.125, 14.25), (0 + 100 + 200 + 300) / 4.0, 1e-9);
    // 0.49 / 0.25 is 1.96 rows: 4% of row 1 and 96% of row 2, giving 392.
    EXPECT_NEAR(*grid.at(46.49, 14.0), 400 * 0.96 + 200 * 0.04, 1e-6);
    EXPECT_FALSE(grid.at(46.0, 14.5)); // the last column
    EXPECT_FALSE(grid.at(46.5, 14.0)); // the last row
    EXPECT_FALSE(grid.at(45.99, 14.0));
    EXPECT_FALSE(grid.at(NAN, 14.0));
}

TEST(SkylineFile, AnXzPackedFileReadsAsThePlainOne) {
    const Bytes plain = version1();
    // The spare 4096 bytes leave room for the xz container, which can outgrow so small an input.
    std::vector<uint8_t> packed(plain.b.size() + 4096);
    size_t pos = 0;
    ASSERT_EQ(lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr, plain.b.data(), plain.b.size(), packed.data(), &pos,
                                      packed.size()),
              LZMA_OK);
    packed.resize(pos);
    auto r = skyline::SkylineData::fromBytes(packed.data(), packed.size());
    ASSERT_TRUE(std::holds_alternative<skyline::SkylineData>(r));
    EXPECT_EQ(std::get<skyline::SkylineData>(r).bands.at(0).size(), 8u);
    // One byte after the xz stream is an error, although the plain version 1 file inside may carry
    // trailing bytes.
    packed.push_back(0);
    auto bad = skyline::SkylineData::fromBytes(packed.data(), packed.size());
    ASSERT_TRUE(std::holds_alternative<skyline::SkylineError>(bad));
    EXPECT_EQ(std::get<skyline::SkylineError>(bad).display(), "malformed skyline file");
}
