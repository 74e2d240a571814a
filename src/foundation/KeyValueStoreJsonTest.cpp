/*
 * Checks readJSON and writeJSON against several stores: what text ends up under a key, when a read
 * counts as absent, and which error reaches the caller. Visit is a record with an optional and two
 * floating-point fields, which lets the tests provoke both omitted keys and encoding failures.
 * ScriptedKeyValueStore makes reads or writes fail on demand, and its `values` member is used to
 * plant or inspect text directly.
 */
#include "foundation/KeyValueStoreJson.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/SecureStringStore.h"
#include "testing/ScriptedKeyValueStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

namespace tarvik {

namespace {

// Forwards each call to an in-memory store, so the templates can be tried on a SecureStringStore
// without a real keychain.
class MapSecureStore final : public SecureStringStore {
public:
    std::optional<std::string> read(std::string_view key) override { return values.read(key); }
    void write(std::string_view key, std::string_view value) override { values.write(key, value); }
    void remove(std::string_view key) override { values.remove(key); }
    InMemoryKeyValueStore values;
};

struct Visit {
    std::string place;
    Date at;
    std::optional<std::string> note;
    double distance = 0;

    Json toJson() const
    {
        Json j;
        json::put(j, "place", place);
        json::put(j, "at", at);
        json::put(j, "note", note);
        json::put(j, "distance", distance);
        return j;
    }
    static Visit fromJson(const Json& j)
    {
        // Filled by position, so the reads must follow the member order.
        return {json::get<std::string>(j, "place"), json::get<Date>(j, "at"), json::getOptional<std::string>(j, "note"),
                json::get<double>(j, "distance")};
    }
    bool operator==(const Visit&) const = default;
};

} // namespace

TEST(KeyValueStoreJson, EmptyStringReadsAsAbsentButStaysEmptyForPlainRead)
{
    InMemoryKeyValueStore store;
    store.write("k", "");
    // Decoding "" would throw, as it is not JSON; readJSON returns before that. The plain read
    // below still tells an empty value from a missing key.
    EXPECT_EQ(readJSON<std::vector<std::string>>(store, "k"), std::nullopt);
    EXPECT_EQ(store.read("k"), std::string());
    EXPECT_EQ(readJSON<Visit>(store, "missing"), std::nullopt);
}

TEST(KeyValueStoreJson, WritesTheStoredDialect)
{
    InMemoryKeyValueStore store;
    writeJSON(store, "list", std::vector<std::string>());
    EXPECT_EQ(store.read("list"), "[]");

    writeJSON(store, "visit", Visit {"a/b", Date(0), std::nullopt, 12});
    // The absent note leaves no key behind, and the double 12 is written without a fraction.
    EXPECT_EQ(store.read("visit"), R"({"place":"a\/b","at":0,"distance":12})");

    const Visit full {"Col", Date(789.5), "windy", 3.25};
    writeJSON(store, "visit", full);
    EXPECT_EQ(store.read("visit"), R"({"place":"Col","at":789.5,"note":"windy","distance":3.25})");
    EXPECT_EQ(readJSON<Visit>(store, "visit"), full);
}

TEST(KeyValueStoreJson, PassesOnReadAndDecodeFailures)
{
    ScriptedKeyValueStore store;
    // The stored text is valid, so the throw below can come only from the read.
    store.values.write("k", R"(["a"])");
    store.failsReads = true;
    EXPECT_THROW(readJSON<std::vector<std::string>>(store, "k"), MessageError);

    store.failsReads = false;
    // Broken text, the wrong container, wrong elements and null all throw. The single space does
    // too: it is not the empty string, so it is decoded.
    for (const char* damaged : {"[", R"({"a":1})", "[1,2]", "null", " "}) {
        store.values.write("k", damaged);
        EXPECT_THROW(readJSON<std::vector<std::string>>(store, "k"), JsonError) << damaged;
    }
    // Valid JSON without the required "place" is an error, not an absent record.
    store.values.write("visit", R"({"at":0,"distance":1})");
    EXPECT_THROW(readJSON<Visit>(store, "visit"), JsonError);
}

TEST(KeyValueStoreJson, WritesNothingWhenEncodingFailsAndPassesOnWriteFailures)
{
    ScriptedKeyValueStore store;
    writeJSON(store, "visit", Visit {"x", Date(1), std::nullopt, 1});
    const auto before = store.values.read("visit");

    // The text is complete before the store is called, so NaN or infinity stops the operation
    // early. The count stays at the one write made above, and the old record survives.
    EXPECT_THROW(writeJSON(store, "visit", Visit {"x", Date(1), std::nullopt, std::numeric_limits<double>::quiet_NaN()}), JsonError);
    EXPECT_THROW(writeJSON(store, "visit", Visit {"x", Date(std::numeric_limits<double>::infinity()), std::nullopt, 1}), JsonError);
    EXPECT_EQ(store.writes, 1);
    EXPECT_EQ(store.values.read("visit"), before);

    store.failsWrites = true;
    // The value encodes well here, so it is the store's own error that comes through.
    EXPECT_THROW(writeJSON(store, "visit", std::vector<int> {1}), MessageError);
}

TEST(KeyValueStoreJson, WorksOnTheSecureStore)
{
    MapSecureStore store;
    writeJSON(store, "riders_v1", std::vector<std::string> {"a", "b"});
    EXPECT_EQ(store.read("riders_v1"), R"(["a","b"])");
    EXPECT_EQ(readJSON<std::vector<std::string>>(store, "riders_v1"), (std::vector<std::string> {"a", "b"}));
    // The empty-string rule holds for this kind of store too.
    store.write("riders_v1", "");
    EXPECT_EQ(readJSON<std::vector<std::string>>(store, "riders_v1"), std::nullopt);
}

TEST(KeyValueStoreJson, ConcurrentWritesOfDifferentKeysAllSurvive)
{
    InMemoryKeyValueStore store;
    constexpr int threadCount = 8;
    constexpr int keysPerThread = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // `t` is captured by value because the loop goes on changing it; the store may be captured
        // by reference because every thread is joined before it goes away. No two threads share a
        // key, so each of the 2000 entries has one expected value.
        threads.emplace_back([&store, t] {
            for (int k = 0; k < keysPerThread; ++k)
                writeJSON(store, "key-" + std::to_string(t) + "-" + std::to_string(k), std::vector<int> {t, k});
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t) {
        for (int k = 0; k < keysPerThread; ++k)
            EXPECT_EQ(readJSON<std::vector<int>>(store, "key-" + std::to_string(t) + "-" + std::to_string(k)), (std::vector<int> {t, k}));
    }
}

} // namespace tarvik
