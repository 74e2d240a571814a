/*
 * Saves and loads rider registries against fake keychain stores and checks the outcome in two
 * ways: the raw JSON text under "riders_v1" and the registry that comes back. The text is compared
 * character by character, so key order, escaping and left-out fields are part of the format held
 * here. Further tests feed load with damaged text or a locked store and check which error arrives.
 * The last one covers lookups on a registry in memory, without a store.
 */
#include "app/RiderRegistry.h"

#include "foundation/InMemorySecureStringStore.h"
#include "foundation/JsonError.h"
#include "foundation/SecureStoreError.h"
#include "testing/ScriptedSecureStringStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Period = RidingSummary::Period;
using Metric = RiderTileStat::Metric;

// Only the id and email are set. The other fields keep their defaults, which the stored texts
// below show as lastActive 0, signedIn false and usesLegacyStorage false, with no name, pin or
// tileStats.
RiderProfile plainRider(std::string id)
{
    RiderProfile rider;
    rider.id = std::move(id);
    rider.email = "a@b.c";
    return rider;
}

// The exact text for one rider without optional fields. It is compared as a string, so a reordered
// key fails the test even though the JSON would mean the same.
constexpr const char* plainText =
    R"({"riders":[{"id":"u1","email":"a@b.c","lastActive":0,"signedIn":true,"usesLegacyStorage":false}]})";

TEST(RiderRegistryTest, StoredFormLeavesAbsentFieldsOut)
{
    InMemorySecureStringStore store;
    RiderRegistry {}.save(store);
    // An empty registry still writes its "riders" array, because a document without that key does
    // not load.
    EXPECT_EQ(store.read("riders_v1"), R"({"riders":[]})");

    auto rider = plainRider("u1");
    // Differs from the default, as plainText expects "signedIn":true.
    rider.signedIn = true;
    RiderRegistry {{rider}, std::nullopt}.save(store);
    EXPECT_EQ(store.read("riders_v1"), plainText);
}

TEST(RiderRegistryTest, EveryFieldSurvivesSaveAndLoadInOrder)
{
    RiderProfile full;
    full.id = "user/7";
    full.email = "ana@example.com";
    full.name = "Ana Novak";
    full.lastActive = Date(789012345.678);
    full.pin = RiderPIN {"00112233445566778899aabbccddeeff", std::string(64, 'a')};
    full.signedIn = true;
    full.usesLegacyStorage = true;
    full.tileStats = std::vector<RiderTileStat> {{Period::month, Metric::rides}, {Period::year, Metric::tss}};
    // The ids run z, user/7, a, so neither sorting them nor moving the active rider to the front
    // would go unnoticed.
    RiderRegistry registry {{plainRider("z"), full, plainRider("a")}, "user/7"};

    InMemorySecureStringStore store;
    registry.save(store);
    // The slash in "user/7" is stored as "\/", both in the rider's id and in activeID, and the
    // date keeps its fraction.
    EXPECT_EQ(store.read("riders_v1"),
              R"({"riders":[{"id":"z","email":"a@b.c","lastActive":0,"signedIn":false,"usesLegacyStorage":false},)"
              R"({"id":"user\/7","email":"ana@example.com","name":"Ana Novak","lastActive":789012345.678,)"
              R"("pin":{"salt":"00112233445566778899aabbccddeeff","hash":")" +
                  std::string(64, 'a') + R"("},)"
                                         R"("signedIn":true,"usesLegacyStorage":true,)"
                                         R"("tileStats":[{"period":"month","metric":"rides"},{"period":"year","metric":"tss"}]},)"
                                         R"({"id":"a","email":"a@b.c","lastActive":0,"signedIn":false,"usesLegacyStorage":false}],)"
                                         R"("activeID":"user\/7"})");
    // Compares every field through the defaulted operator==, so a newly added field takes part
    // without a change here.
    EXPECT_EQ(RiderRegistry::load(store), registry);

    // An empty choice of statistics is kept as such, apart from an absent one.
    registry.riders[0].tileStats = std::vector<RiderTileStat> {};
    registry.save(store);
    EXPECT_EQ(RiderRegistry::load(store), registry);
}

TEST(RiderRegistryTest, LoadTellsAbsentFromUnreadable)
{
    InMemorySecureStringStore store;
    EXPECT_EQ(RiderRegistry::load(store), std::nullopt);

    // Unlike readJSON, an empty text does not read as absent.
    store.write("riders_v1", "");
    EXPECT_THROW(RiderRegistry::load(store), JsonError);
    // Reading the text back shows that a failed load leaves it in place instead of clearing it.
    EXPECT_EQ(store.read("riders_v1"), "");

    store.write("riders_v1", "{not json");
    EXPECT_THROW(RiderRegistry::load(store), JsonError);
    EXPECT_EQ(store.read("riders_v1"), "{not json");

    ScriptedSecureStringStore locked;
    locked.lock(-25308);
    // The store's own error comes through, so a caller can tell a keychain that refuses the read
    // from damaged text (JsonError) and from no registry at all (nullopt).
    EXPECT_THROW(RiderRegistry::load(locked), SecureStoreError);
}

TEST(RiderRegistryTest, AMissingKeyOrAWrongTypeFailsTheWholeDocument)
{
    // The texts cover a missing or mistyped "riders", each required rider field left out in turn,
    // and fields of the wrong type. Optional fields may be absent, but once present they must
    // decode: a numeric name, a pin without its hash or a numeric activeID fails the load.
    const std::string cases[] = {
        R"({})",
        R"({"riders":{}})",
        R"([])",
        R"({"riders":[{"email":"a@b.c","lastActive":0,"signedIn":true,"usesLegacyStorage":false}]})",
        R"({"riders":[{"id":"u1","lastActive":0,"signedIn":true,"usesLegacyStorage":false}]})",
        R"({"riders":[{"id":"u1","email":"a@b.c","signedIn":true,"usesLegacyStorage":false}]})",
        R"({"riders":[{"id":"u1","email":"a@b.c","lastActive":0,"usesLegacyStorage":false}]})",
        R"({"riders":[{"id":"u1","email":"a@b.c","lastActive":0,"signedIn":true}]})",
        R"({"riders":[{"id":"u1","email":"a@b.c","lastActive":"0","signedIn":true,"usesLegacyStorage":false}]})",
        R"({"riders":[{"id":"u1","email":"a@b.c","lastActive":0,"signedIn":"true","usesLegacyStorage":false}]})",
        R"({"riders":[{"id":1,"email":"a@b.c","lastActive":0,"signedIn":true,"usesLegacyStorage":false}]})",
        R"({"riders":[{"id":"u1","email":"a@b.c","name":5,"lastActive":0,"signedIn":true,"usesLegacyStorage":false}]})",
        R"({"riders":[{"id":"u1","email":"a@b.c","lastActive":0,"pin":{"salt":"x"},"signedIn":true,"usesLegacyStorage":false}]})",
        R"({"riders":[{"id":"u1","email":"a@b.c","lastActive":0,"signedIn":true,"usesLegacyStorage":false,"tileStats":[{"period":"week","metric":"watts"}]}]})",
        R"({"riders":[{"id":"u1","email":"a@b.c","lastActive":0,"signedIn":true,"usesLegacyStorage":false,"tileStats":{}}]})",
        R"({"riders":[],"activeID":7})",
    };
    // A new store for each text keeps the cases independent, and the text is printed to tell which
    // one failed.
    for (const auto& text : cases) {
        InMemorySecureStringStore store;
        store.write("riders_v1", text);
        EXPECT_THROW(RiderRegistry::load(store), JsonError) << text;
    }
}

TEST(RiderRegistryTest, UnknownKeysAreIgnoredAndDatesCountFrom2001)
{
    InMemorySecureStringStore store;
    // An unknown key stands at both levels: "version" in the document and "avatar" in the rider.
    store.write("riders_v1", R"({"version":2,"riders":[{"id":"u1","email":"a@b.c","lastActive":0,"avatar":"x",)"
                             R"("signedIn":true,"usesLegacyStorage":false}]})");
    auto registry = RiderRegistry::load(store);
    // ASSERT rather than EXPECT, since the lines below dereference the registry and its first
    // rider.
    ASSERT_TRUE(registry);
    ASSERT_EQ(registry->riders.size(), 1u);
    // 2001-01-01 00:00:00 UTC.
    EXPECT_EQ(registry->riders[0].lastActive.unixSeconds(), 978307200.0);
    EXPECT_FALSE(registry->activeID);
}

TEST(RiderRegistryTest, AFailedSaveIsPassedOn)
{
    ScriptedSecureStringStore locked;
    locked.lock(-25308);
    const RiderRegistry registry {{plainRider("u1")}, "u1"};
    EXPECT_THROW(registry.save(locked), SecureStoreError);
}

TEST(RiderRegistryTest, LookupsCompareIdsExactlyAndTakeTheFirstMatch)
{
    auto first = plainRider("Rider");
    auto legacy = plainRider("b");
    legacy.usesLegacyStorage = true;
    auto secondLegacy = plainRider("c");
    secondLegacy.usesLegacyStorage = true;
    auto duplicate = plainRider("Rider");
    duplicate.email = "second@b.c";
    // "Rider" stands at positions 0 and 3 and the legacy riders at 1 and 2, so each lookup has a
    // later match it must not return.
    RiderRegistry registry {{first, legacy, secondLegacy, duplicate}, std::nullopt};

    ASSERT_NE(registry.rider("Rider"), nullptr);
    EXPECT_EQ(registry.rider("Rider")->email, "a@b.c");
    EXPECT_EQ(registry.rider("rider"), nullptr);
    EXPECT_EQ(registry.rider("Rider "), nullptr);
    ASSERT_NE(registry.legacyOwner(), nullptr);
    EXPECT_EQ(registry.legacyOwner()->id, "b");

    // The non-const lookup points into the vector itself, so the change shows up in riders[1].
    // Such a pointer is lost once the vector reallocates.
    registry.rider("b")->name = "Bo";
    EXPECT_EQ(registry.riders[1].name, "Bo");
    EXPECT_EQ(RiderRegistry {}.legacyOwner(), nullptr);
}

} // namespace
} // namespace tarvik
