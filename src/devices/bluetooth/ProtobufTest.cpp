/*
 * Runs small hand-built messages through the varint reader, one table for messages it accepts and
 * one for those it must refuse as a whole.
 */
#include "devices/bluetooth/Protobuf.h"

#include "foundation/Data.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Fields = std::map<std::uint64_t, std::uint64_t>;

TEST(Protobuf, ReadsVarintFieldsAndSkipsOthers)
{
    struct Case {
        const char* name;
        Data bytes;
        Fields fields;
    };
    // The skipping cases put field 2 after or before the skipped one, so a wrong skip length would
    // lose or change its value. An empty message is valid and gives an empty map, not a missing
    // one. In the last case the key 80 01 is 128, which is field 16 with wire type 0.
    const Case cases[] = {
        {"empty", {}, {}},
        {"two fields", {0x08, 0x00, 0x10, 0x01}, {{1, 0}, {2, 1}}},
        {"multi-byte value", {0x08, 0xFD, 0xFF, 0x01}, {{1, 0x7FFD}}},
        {"later occurrence wins", {0x08, 0x01, 0x08, 0x02}, {{1, 2}}},
        {"fixed64 skipped", {0x09, 1, 2, 3, 4, 5, 6, 7, 8, 0x10, 0x05}, {{2, 5}}},
        {"fixed32 skipped", {0x0D, 1, 2, 3, 4, 0x10, 0x05}, {{2, 5}}},
        {"length-delimited skipped", {0x0A, 0x02, 0xAA, 0xBB, 0x10, 0x05}, {{2, 5}}},
        {"length-delimited ending exactly at the end", {0x10, 0x05, 0x0A, 0x02, 0xAA, 0xBB}, {{2, 5}}},
        {"largest value", {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, {{1, 0xFFFFFFFFFFFFFFFFull}}},
        {"tenth byte gives only bit 63", {0x08, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7F}, {{1, 0x8000000000000000ull}}},
        {"two-byte key", {0x80, 0x01, 0x07}, {{16, 7}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Protobuf::varints(c.bytes), c.fields) << c.name;
}

TEST(Protobuf, MalformedMessagesGiveNothing)
{
    struct Case {
        const char* name;
        Data bytes;
    };
    // The huge length is the largest 64-bit value, which would wrap if added to the read position.
    // In the last case field 1 is read correctly, but the key 0x0B (field 1, type 3) still
    // discards the map.
    const Case cases[] = {
        {"value cut off", {0x08}},
        {"varint cut off", {0x08, 0x80}},
        {"key cut off", {0x80}},
        {"eleven-byte varint", {0x08, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"wire type 3", {0x0B, 0x00}},
        {"wire type 4", {0x0C}},
        {"wire type 6", {0x0E}},
        {"wire type 7", {0x0F}},
        {"fixed64 past the end", {0x09, 1, 2, 3}},
        {"fixed32 past the end", {0x10, 0x01, 0x0D, 1, 2, 3}},
        {"length past the end", {0x0A, 0x05, 0xAA}},
        {"huge length", {0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        {"good field then garbage", {0x08, 0x01, 0x0B}},
    };
    // An empty map would fail here, since an optional holding a map differs from nullopt.
    for (const Case& c : cases)
        EXPECT_EQ(Protobuf::varints(c.bytes), std::nullopt) << c.name;
}

} // namespace
} // namespace tarvik
