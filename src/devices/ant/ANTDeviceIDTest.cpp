/*
 * Checks that a device id's text form is written and read back consistently, and that ids work as
 * hash keys. The parsing table pairs a text with the id it must give or with nullopt, and prints
 * the text when a row fails.
 */
#include "devices/ant/ANTDeviceID.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tarvik {
namespace {

TEST(ANTDeviceID, TextForm)
{
    EXPECT_EQ((ANTDeviceID {17, 4660, 5}).string(), "ant:17:4660:5");
    EXPECT_EQ((ANTDeviceID {0, 0, 0}).string(), "ant:0:0:0");
    EXPECT_EQ((ANTDeviceID {127, 65535, 255}).string(), "ant:127:65535:255");
}

TEST(ANTDeviceID, ParsesItsTextForm)
{
    struct Case {
        const char* text;
        std::optional<ANTDeviceID> id;
    };
    // Type and transmission type must fit 8 bits and the number 16, so 256 and 70000 are refused,
    // not wrapped. An accepted type then keeps its low 7 bits: 145 - 128 = 17, and 255 gives 127.
    const Case cases[] = {
        {"ant:17:4660:5", ANTDeviceID {17, 4660, 5}},
        {"ant:145:4660:5", ANTDeviceID {17, 4660, 5}}, // pairing bit cleared
        {"ant:+17:+4660:+5", ANTDeviceID {17, 4660, 5}},
        {"ant::17::4660:5:", ANTDeviceID {17, 4660, 5}}, // empty pieces skipped
        {"ant:255:65535:255", ANTDeviceID {127, 65535, 255}},
        {"ant:17:70000:5", std::nullopt},
        {"ant:256:1:1", std::nullopt},
        {"ant:17:4660:256", std::nullopt},
        {"ant:17:4660", std::nullopt},
        {"ant:17:4660:5:1", std::nullopt},
        {"17:4660:5", std::nullopt},
        {"ANT:17:4660:5", std::nullopt},
        {"ant:-1:4660:5", std::nullopt},
        {"ant:1x:4660:5", std::nullopt},
        {"ant: 17:4660:5", std::nullopt},
        {"ant:+:4660:5", std::nullopt},
        {"ant:++1:4660:5", std::nullopt},
        {"ant:", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ANTDeviceID::parse(c.text), c.id) << c.text;
}

TEST(ANTDeviceID, RoundTripsAndServesAsKey)
{
    const ANTDeviceID id {121, 513, 1};
    EXPECT_EQ(ANTDeviceID::parse(id.string()), id);
    // The second entry equals `id` and collapses into it, the third differs in transmission type
    // alone, so 2 remain.
    std::unordered_set<ANTDeviceID> set {id, ANTDeviceID {121, 513, 1}, ANTDeviceID {121, 513, 2}};
    EXPECT_EQ(set.size(), 2u);
}

} // namespace
} // namespace tarvik
