/*
 * Pins down two small pieces of ride input: which action each key press yields, and when the
 * controls row hides. The key test walks a table through `RideAction::forKey`. The fade test moves
 * one `RideControlsFade` along a made-up clock, so its steps depend on the state left by those
 * before them.
 */
#include "ride/hud/RideAction.h"
#include "ride/hud/RideControlsFade.h"

#include "foundation/InMemoryKeyValueStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using K = RideAction::Kind;

TEST(RideAction, KeysMapToActions)
{
    struct Case {
        const char* key;
        bool canSwitch;
        std::optional<RideAction> action;
    };
    // Upper-case letters must act like lower-case ones, a digit gives its position less one ("6"
    // is 5), and one leading plus is dropped before a number, while "+" alone stays an action.
    const Case cases[] = {
        {" ", false, RideAction {K::togglePause}},
        {"\x1b", false, RideAction {K::dismiss}},
        {"+", false, RideAction {K::plus}},
        {"=", false, RideAction {K::plus}},
        {"-", false, RideAction {K::minus}},
        {"S", false, RideAction {K::pinTotals}},
        {"N", false, RideAction {K::night}},
        {"C", false, RideAction {K::nextCamera}},
        {"m", false, std::nullopt},
        {"M", true, RideAction {K::switchView}},
        {"1", false, RideAction {K::emote, 0}},
        {"6", false, RideAction {K::emote, 5}},
        {"+3", false, RideAction {K::emote, 2}},
        {"0", false, std::nullopt},
        {"7", false, std::nullopt},
        {"9", false, std::nullopt},
        {"x", false, std::nullopt},
        {"p", false, std::nullopt},
        {"\t", false, std::nullopt},
        {"\r", false, std::nullopt},
        {"", false, std::nullopt},
        {"++1", false, std::nullopt},
        {"1 ", false, std::nullopt},
        {"99999999999999999999", false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RideAction::forKey(c.key, c.canSwitch), c.action) << "key '" << c.key << "'";
}

TEST(RideControlsFade, HidesAfterTheDelayUnlessPinned)
{
    InMemoryKeyValueStore store;
    const Date t0(500);
    RideControlsFade fade {false, true, t0};
    // The row may hide from 6 - 0.02 = 5.98 s on, so 5.97 s is just too early.
    EXPECT_FALSE(fade.expire(t0.addingSeconds(5.97), false, store));
    EXPECT_TRUE(fade.shown);
    EXPECT_FALSE(fade.expire(t0.addingSeconds(6), true, store)) << "pinned";
    EXPECT_TRUE(fade.expire(fade.deadline().addingSeconds(-0.02), false, store));
    EXPECT_FALSE(fade.shown);
    EXPECT_TRUE(fade.hintSeen);
    EXPECT_EQ(store.read("ride.hud.controlsHintSeen"), "true");
    EXPECT_FALSE(fade.expire(t0.addingSeconds(100), false, store)) << "already hidden";
    // The hint now counts as seen, so the delay is 3 s and the deadline 10 + 3 = 13.
    fade.reveal(t0.addingSeconds(10));
    EXPECT_EQ(fade.deadline(), t0.addingSeconds(13));
}

} // namespace
} // namespace tarvik
