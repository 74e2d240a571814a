/*
 * Checks the installation identifier against an in-memory store and one that can be told to fail.
 * Each test builds the identity over a store it also holds itself, so it can compare what is
 * returned with what is stored.
 */
#include "diagnostics/InstallIdentity.h"

#include "foundation/InMemorySecureStringStore.h"
#include "foundation/SecureStoreError.h"
#include "foundation/Uuid.h"
#include "testing/ScriptedSecureStringStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// 36 characters is the hyphenated form. The last condition rules out capital hex digits.
bool isLowerCaseUuid(const std::string& text)
{
    return text.size() == 36 && Uuid::parse(text).has_value() && text.find_first_of("ABCDEF") == std::string::npos;
}

TEST(InstallIdentityTest, AFreshInstallStoresANewLowerCaseUuidAndKeepsIt)
{
    auto store = std::make_shared<InMemorySecureStringStore>();
    InstallIdentity identity {store};

    const auto first = identity.identifier();
    EXPECT_TRUE(isLowerCaseUuid(first)) << first;
    // Returned and stored text must match, or the next call would give another identifier.
    EXPECT_EQ(store->read("install_id_v1"), first);
    EXPECT_EQ(identity.identifier(), first);
    // Another holder of the same store, as after a restart or a rider switch.
    EXPECT_EQ(InstallIdentity {store}.identifier(), first);
}

TEST(InstallIdentityTest, AStoredValueIsTrimmedButLeftAsStored)
{
    // The no-break space, ideographic space and line separator take several bytes each in UTF-8,
    // so they test trimming by whole characters. Inner spaces and capitals stay, since only a
    // newly made identifier is put in lower case.
    const std::pair<std::string, std::string> cases[] = {
        {"abc\n", "abc"},
        {" \t abc \r\n", "abc"},
        {"\u00A0abc\u3000\u2028", "abc"},
        {"a b", "a b"},
        {"Already-Chosen", "Already-Chosen"},
    };
    for (const auto& [stored, returned] : cases) {
        auto store = std::make_shared<InMemorySecureStringStore>();
        store->write("install_id_v1", stored);
        EXPECT_EQ(InstallIdentity {store}.identifier(), returned) << stored;
        // The trimmed form is not written back.
        EXPECT_EQ(store->read("install_id_v1"), stored);
    }
}

TEST(InstallIdentityTest, AnEmptyOrBlankValueIsReplaced)
{
    // Blank text counts as nothing stored, so here the new identifier does overwrite the old
    // value.
    for (std::string stored : {"", " ", "\n\t ", "\u2029\u00A0"}) {
        auto store = std::make_shared<InMemorySecureStringStore>();
        store->write("install_id_v1", stored);
        const auto made = InstallIdentity {store}.identifier();
        EXPECT_TRUE(isLowerCaseUuid(made)) << made;
        EXPECT_EQ(store->read("install_id_v1"), made);
    }
}

TEST(InstallIdentityTest, StoreFailuresAreThrownAndNoIdentifierIsMade)
{
    auto failingRead = std::make_shared<ScriptedSecureStringStore>();
    failingRead->failsReads = true;
    // A failed read must not pass for an empty store, or a new identifier could replace a good
    // one.
    EXPECT_THROW(InstallIdentity {failingRead}.identifier(), SecureStoreError);
    EXPECT_EQ(failingRead->values.read("install_id_v1"), std::nullopt);

    auto failingWrite = std::make_shared<ScriptedSecureStringStore>();
    failingWrite->failsWrites = true;
    // Written as try and catch because the status of the error is checked too.
    try {
        InstallIdentity {failingWrite}.identifier();
        ADD_FAILURE() << "a failed write must not give an identifier";
    } catch (const SecureStoreError& error) {
        EXPECT_EQ(error.status(), -25293);
    }
    EXPECT_EQ(failingWrite->values.read("install_id_v1"), std::nullopt);

    // A stored identifier needs no write, so a store that cannot write still gives it.
    failingWrite->values.write("install_id_v1", "kept");
    EXPECT_EQ(InstallIdentity {failingWrite}.identifier(), "kept");
}

} // namespace
} // namespace tarvik
