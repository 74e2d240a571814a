/*
 * Checks the frame decoder from outside, through decode alone, with literal JSON texts. The first
 * tests cover what is accepted: a full hello, the type names, absent keys and whole numbers
 * written with a fraction part. The later ones cover what is refused: broken rules, exceeded
 * bounds and bytes that are not UTF-8. Tests that expect a refusal mostly check just that no
 * message came back, and one also asks for a reason.
 */
#include "world_session/WorldMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

// Drops the refusal text, so an empty optional stands for any refusal.
std::optional<WorldMessage> decoded(const std::string& text)
{
    return WorldMessageDecoder::decode(text).message;
}

TEST(WorldMessageTest, HelloReadsItsStateWithRidersAndEvent)
{
    // Mixes 1.0 and 2 for the event times to show that both number forms reach a double, and puts
    // an array and an object under the unlisted "extra" to show that nested content is skipped.
    const auto m = decoded(R"({"t":"hello","proto":2,"you":7,"rookie":true,"now":1700000000000.5,"slot":3,
        "event":{"id":"E1","kind":"group_ride","startAt":1.0,"endAt":2,"routeId":"alps","keepTogether":false},
        "riders":[{"id":8,"name":"Ann","d":12.5,"v":8,"c":90,"p":false,"country":"DE","wkg":3.1,"userId":"u8",
                   "rookie":true,"slot":4,"w":true},{"id":9}],"extra":{"deep":[1,2,{"x":null}]}})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->t, WorldMessageType::hello);
    EXPECT_EQ(m->proto, 2);
    EXPECT_EQ(m->you, 7u);
    EXPECT_EQ(m->rookie, true);
    EXPECT_EQ(m->now, 1700000000000.5);
    EXPECT_EQ(m->slot, 3);
    ASSERT_TRUE(m->event);
    EXPECT_EQ(*m->event, (WorldEventInfo {"E1", "group_ride", 1, 2, "alps", false}));
    ASSERT_TRUE(m->riders);
    ASSERT_EQ(m->riders->size(), 2u);
    const WorldRiderInfo& ann = (*m->riders)[0];
    EXPECT_EQ(ann.id, 8u);
    EXPECT_EQ(ann.name, "Ann");
    EXPECT_EQ(ann.d, 12.5);
    EXPECT_EQ(ann.country, "DE");
    EXPECT_EQ(ann.slot, 4);
    EXPECT_EQ(ann.w, true);
    // Compares the whole record, so it also proves that nothing of the first rider stayed behind
    // in the second.
    EXPECT_EQ((*m->riders)[1], WorldRiderInfo {9});
}

TEST(WorldMessageTest, EveryTypeIsKnownByItsName)
{
    const std::pair<const char*, WorldMessageType> cases[] = {
        {"hello", WorldMessageType::hello},
        {"join", WorldMessageType::join},
        {"pos", WorldMessageType::pos},
        {"time", WorldMessageType::time},
        {"event", WorldMessageType::event},
        {"leave", WorldMessageType::leave},
        {"emote", WorldMessageType::emote},
    };
    for (const auto& [name, type] : cases) {
        const auto m = decoded(std::string(R"({"t":")") + name + "\"}");
        ASSERT_TRUE(m) << name;
        EXPECT_EQ(m->t, type);
    }
}

TEST(WorldMessageTest, NullAndMissingKeysReadAsAbsent)
{
    // "t" is deliberately not the first key, as the order must not matter.
    const auto m = decoded(R"({"country":null,"t":"pos","id":3,"d":1,"riders":null,"event":null})");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->country);
    EXPECT_FALSE(m->riders);
    EXPECT_FALSE(m->event);
    EXPECT_FALSE(m->wkg);
}

TEST(WorldMessageTest, WholeNumbersWrittenWithAFractionPartStillReadAsIntegers)
{
    // 7.0 takes the floating-point path and -2 the negative integer path.
    const auto m = decoded(R"({"t":"leave","id":7.0,"slot":-2})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->id, 7u);
    EXPECT_EQ(m->slot, -2);
}

// Each of these is refused whole: what is listed must have its type, records their required keys.
TEST(WorldMessageTest, RefusesFramesThatBreakTheRules)
{
    // Most cases break a single rule. {"id":1} is sound JSON and fails only after the parse, for
    // want of a type.
    const char* cases[] = {
        R"({"t":"hello","riders":[{"name":"no id"},{"id":2}]})",
        R"({"t":"hello","riders":[null]})",
        R"({"t":"hello","riders":[1]})",
        R"({"t":"hello","riders":{"id":1}})",
        R"({"t":"hello","event":{"id":"E","kind":"race","startAt":1,"endAt":2}})",
        R"({"t":"event","event":{"id":"E","kind":"race","startAt":1,"endAt":2,"routeId":null}})",
        R"({"t":"leave","id":7.5})",
        R"({"t":"leave","id":-1})",
        R"({"t":"leave","id":4294967296})",
        R"({"t":"leave","id":"7"})",
        R"({"t":"pos","id":1,"d":"12"})",
        R"({"t":"pos","id":1,"d":1,"p":1})",
        R"({"t":"pos","id":1,"d":1e999})",
        R"({"t":"pos","id":1,"d":1,"country":["DE"]})",
        R"({"t":"hello","slot":1.5})",
        R"({"t":"wave"})",
        R"({"t":7})",
        R"({"id":1})",
        R"(["t","hello"])",
        R"("hello")",
        R"(hello)",
        R"({"t":"hello")",
        "",
    };
    for (const char* text : cases) {
        const auto result = WorldMessageDecoder::decode(text);
        EXPECT_FALSE(result.message) << text;
        // Compares the characters; EXPECT_NE would compare the pointers.
        EXPECT_STRNE(result.refusal, "") << text;
    }
}

TEST(WorldMessageTest, BoundsKeepAHostileFrameSmall)
{
    std::string many = R"({"t":"hello","riders":[)";
    for (int i = 0; i < 3000; ++i)
        many += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + "}";
    many += "]}";
    const auto m = decoded(many);
    ASSERT_TRUE(m);
    // All 3000 riders are well formed, so the frame is accepted and only the first 1000 are kept.
    EXPECT_EQ(m->riders->size(), WorldMessageDecoder::maxRiders);

    std::string bad = many;
    // Two characters from the end is just before the closing "]}", so the rider without an id
    // becomes number 3001.
    bad.insert(bad.size() - 2, R"(,{"name":"late"})");
    EXPECT_FALSE(decoded(bad)) << "a bad rider past the kept ones still refuses the frame";

    EXPECT_FALSE(decoded(R"({"t":"join","id":1,"name":")" + std::string(5000, 'a') + "\"}"));
    EXPECT_FALSE(decoded(std::string(WorldMessageDecoder::maxFrameBytes + 1, ' ')));
    // Refused at the first bracket, because the outermost value is not an object.
    EXPECT_FALSE(decoded(std::string(100, '[') + std::string(100, ']')));
    // Here the arrays sit under an unlisted key inside an object, so it is the depth limit that
    // refuses them, at the 32nd bracket.
    EXPECT_FALSE(decoded(R"({"t":"pos","x":)" + std::string(100, '[') + std::string(100, ']') + "}"));
}

TEST(WorldMessageTest, InvalidUtf8IsRefused)
{
    // The byte 0xFF never occurs in UTF-8, and the parser rejects it inside a string.
    EXPECT_FALSE(decoded("{\"t\":\"join\",\"id\":1,\"name\":\"\xff\"}"));
}

} // namespace
} // namespace tarvik
