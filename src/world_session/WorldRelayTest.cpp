/*
 * Compares outgoing frames with their exact text, so key order, spacing and number format are all
 * part of what is checked.
 */
#include "world_session/WorldRelay.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

TEST(WorldRelayTest, PositionWritesEveryKeyWithNullsForTheMissingOnes)
{
    WorldRelay::Position p;
    p.distance = 12.5;
    p.speed = 8;
    p.cadence = 90;
    // Whole doubles are expected without a fraction part: 8, not 8.0. "w" and "st" are missing
    // because they are left out rather than written as null.
    EXPECT_EQ(WorldRelay::position(p), R"({"t":"pos","d":12.5,"v":8,"c":90,"p":false,"country":null,"wkg":null})");
    p.paused = true;
    p.country = "DE";
    p.wattsPerKG = 3.75;
    p.warmUp = true;
    p.stamp = 1700000000123.5;
    EXPECT_EQ(WorldRelay::position(p),
              R"({"t":"pos","d":12.5,"v":8,"c":90,"p":true,"country":"DE","wkg":3.75,"w":true,"st":1700000000123.5})");
}

TEST(WorldRelayTest, ValuesThatCannotBeWrittenGiveNoFrame)
{
    WorldRelay::Position p;
    p.distance = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(WorldRelay::position(p));
    // Makes the distance valid again, so that the next failure can come only from the country.
    p.distance = 1;
    p.country = "\xff";
    EXPECT_FALSE(WorldRelay::position(p));
    EXPECT_FALSE(WorldRelay::timeProbe(std::numeric_limits<double>::infinity()));
}

TEST(WorldRelayTest, ProbeAndEmoteFrames)
{
    EXPECT_EQ(WorldRelay::timeProbe(1700000000000.25), R"({"t":"time","c":1700000000000.25})");
    EXPECT_EQ(WorldRelay::emote({7, 8}, RideEmote::gg), R"({"t":"emote","to":[7,8],"e":"gg"})");
}

} // namespace
} // namespace tarvik
