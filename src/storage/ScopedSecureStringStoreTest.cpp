/*
 * Runs ScopedSecureStringStore over a shared base store and checks what reaches that base. The
 * first test compares two scopes and the bare key on one in-memory store, so a leak between them
 * would show. The second puts a throwing store underneath and checks that its error status arrives
 * intact.
 */
#include "storage/ScopedSecureStringStore.h"

#include "foundation/InMemorySecureStringStore.h"
#include "foundation/SecureStoreError.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(ScopedSecureStringStore, KeepsEachKeyUnderThePrefixedAccount)
{
    auto base = std::make_shared<InMemorySecureStringStore>();
    // An entry under the bare key: the scoped reads below must return nullopt and not fall back to
    // it.
    base->write("velmora_session_v1", "legacy");
    ScopedSecureStringStore rider(base, "rider.3f2a-b_c.");
    ScopedSecureStringStore other(base, "rider.other.");

    EXPECT_EQ(rider.read("velmora_session_v1"), std::nullopt);
    rider.write("velmora_session_v1", "token");
    EXPECT_EQ(base->read("rider.3f2a-b_c.velmora_session_v1"), "token");
    EXPECT_EQ(rider.read("velmora_session_v1"), "token");
    EXPECT_EQ(other.read("velmora_session_v1"), std::nullopt);
    EXPECT_EQ(base->read("velmora_session_v1"), "legacy");

    // Removing through the scope must hit the prefixed entry and leave the bare one.
    rider.remove("velmora_session_v1");
    EXPECT_EQ(base->read("rider.3f2a-b_c.velmora_session_v1"), std::nullopt);
    EXPECT_EQ(base->read("velmora_session_v1"), "legacy");
}

TEST(ScopedSecureStringStore, PassesFailuresOnUnchanged)
{
    // A distinct status per operation shows that each call reached its own counterpart.
    struct Failing final : SecureStringStore {
        std::optional<std::string> read(std::string_view) override { throw SecureStoreError::keychain(-25308); }
        void write(std::string_view, std::string_view) override { throw SecureStoreError::keychain(-25291); }
        void remove(std::string_view) override { throw SecureStoreError::keychain(-25293); }
    };
    ScopedSecureStringStore store(std::make_shared<Failing>(), "rider.x.");
    struct Case {
        std::function<void()> action;
        std::int32_t status;
    };
    const Case cases[] = {
        {[&] { store.read("k"); }, -25308},
        {[&] { store.write("k", "v"); }, -25291},
        {[&] { store.remove("k"); }, -25293},
    };
    for (const auto& c : cases) {
        try {
            c.action();
            // Reached when the store swallowed the error and returned normally.
            ADD_FAILURE() << "no failure for status " << c.status;
        } catch (const SecureStoreError& error) {
            EXPECT_EQ(error.status(), c.status);
        }
    }
}

} // namespace
} // namespace tarvik
