/*
 * Reads a RideIDList over a scripted store whose reads and writes can be made to fail. The tests
 * set up and inspect the text through `store->values`, which is neither counted nor made to fail,
 * so `writeAttempts` shows only what the list itself wrote.
 */
#include "foundation/RideIDList.h"

#include "foundation/Error.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ScriptedKeyValueStore.h"

#include <gtest/gtest.h>

namespace tarvik {

namespace {

using Ids = std::vector<std::string>;

} // namespace

TEST(RideIDList, RemovesDuplicatesKeepingFirstAndLeavesTheTextAlone)
{
    auto store = std::make_shared<ScriptedKeyValueStore>();
    const std::string stored = R"(["a","b","a","c","b"])";
    store->values.write("queue", stored);
    int damaged = 0;
    const RideIDList list {"queue", store};
    // A callback without parameters picks the overload that drops the number of lost rides.
    EXPECT_EQ(list.read([&] { ++damaged; }), (Ids {"a", "b", "c"}));
    EXPECT_EQ(damaged, 0);
    // Duplicates are left out of the result only; the stored text keeps them.
    EXPECT_EQ(store->values.read("queue"), stored);
    EXPECT_EQ(store->writeAttempts, 0);
}

TEST(RideIDList, AbsentOrEmptyReadsAsEmptyAndWritesNothing)
{
    auto store = std::make_shared<ScriptedKeyValueStore>();
    int damaged = 0;
    const RideIDList list {"queue", store};
    EXPECT_EQ(list.read([&] { ++damaged; }), Ids {});
    // An absent key stays absent, not turned into "[]".
    EXPECT_EQ(store->values.read("queue"), std::nullopt);

    store->values.write("queue", "");
    EXPECT_EQ(list.read([&] { ++damaged; }), Ids {});
    EXPECT_EQ(store->values.read("queue"), "");
    EXPECT_EQ(store->writeAttempts, 0);
    EXPECT_EQ(damaged, 0);
}

TEST(RideIDList, DamagedTextIsReportedOnceAndReset)
{
    // Four of these decode but are no array of strings: the object, the numbers, the null entry
    // and the bare string. The cut array and the plain words do not decode at all. Both kinds must
    // end the same way.
    for (const char* text : {R"({"a":"b"})", "[1,2]", R"(["a",null])", "[\"a\"", "not json", "\"a\""}) {
        auto store = std::make_shared<ScriptedKeyValueStore>();
        store->values.write("queue", text);
        int damaged = 0;
        const RideIDList list {"queue", store};
        EXPECT_EQ(list.read([&] {
            ++damaged;
            // Checked from inside the callback, as the count after the read could not show which
            // came first.
            EXPECT_EQ(store->writeAttempts, 0) << "reported before the reset";
        }),
                  Ids {});
        EXPECT_EQ(damaged, 1) << text;
        EXPECT_EQ(store->values.read("queue"), "[]") << text;

        // The reset left a valid empty list, so a second read reports nothing and the count stays
        // at 1.
        EXPECT_EQ(list.read([&] { ++damaged; }), Ids {});
        EXPECT_EQ(damaged, 1) << text;
    }
}

TEST(RideIDList, FailingReadIsHandledLikeDamage)
{
    auto store = std::make_shared<ScriptedKeyValueStore>();
    store->values.write("queue", R"(["a"])");
    store->failsReads = true;
    int damaged = 0;
    const RideIDList list {"queue", store};
    EXPECT_EQ(list.read([&] { ++damaged; }), Ids {});
    EXPECT_EQ(damaged, 1);
    // The failed read gave no text to count or set aside, yet the list is still reset.
    EXPECT_EQ(store->values.read("queue"), "[]");
}

TEST(RideIDList, FailingResetIsIgnored)
{
    auto store = std::make_shared<ScriptedKeyValueStore>();
    store->failsReads = true;
    store->failsWrites = true;
    const RideIDList list {"queue", store};
    // No callback is passed here, so this also covers damage with nobody to tell.
    EXPECT_NO_THROW(EXPECT_EQ(list.read(), Ids {}));
    // The one attempt is the reset; without a text, no damaged copy is written before it.
    EXPECT_EQ(store->writeAttempts, 1);
}

} // namespace tarvik
