/*
 * Checks that two stores built on one InMemoryKeyValueStore see each other's writes and removals,
 * and that default-constructed stores hold their values apart.
 */
#include "foundation/InMemorySecureStringStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(InMemorySecureStringStore, ReadsWritesAndRemovesThroughTheSharedMap)
{
    auto shared = std::make_shared<InMemoryKeyValueStore>();
    InMemorySecureStringStore first(shared);
    InMemorySecureStringStore second(shared);

    EXPECT_EQ(first.read("velmora_session_v1"), std::nullopt);
    first.write("velmora_session_v1", "token");
    EXPECT_EQ(second.read("velmora_session_v1"), "token");
    EXPECT_EQ(shared->read("velmora_session_v1"), "token");

    // An empty string is a stored value of its own, distinct from the nullopt read for an absent
    // key.
    second.write("velmora_session_v1", "");
    EXPECT_EQ(first.read("velmora_session_v1"), "");

    first.remove("velmora_session_v1");
    // Removing a key that was never written must pass quietly.
    first.remove("never_written");
    EXPECT_EQ(second.read("velmora_session_v1"), std::nullopt);
}

TEST(InMemorySecureStringStore, SeparateStoresDoNotShareValues)
{
    InMemorySecureStringStore first;
    InMemorySecureStringStore second;
    first.write("k", "v");
    EXPECT_EQ(second.read("k"), std::nullopt);
}

} // namespace
} // namespace tarvik
