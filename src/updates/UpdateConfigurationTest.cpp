/*
 * Checks the path from key text and host name to a finished configuration: the key text becomes a
 * root, the host becomes a feed address, and assemble() accepts or refuses the pair. The key comes
 * from a fixed seed, so the text and the expected key always belong together.
 */
#include "updates/UpdateConfiguration.h"

#include "foundation/Base64.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateRoots.h"
#include "updates/UpdateTrustError.h"
#include "updates/testing/UpdateTestKey.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

std::string keyText()
{
    return base64::encode(UpdateTestKey::fromSeed(7).publicKey().rawRepresentation);
}

TEST(UpdateRoots, BuildsOneRootFromTheKeySetting)
{
    const auto roots = UpdateRoots::rootsFromKeyText(keyText());
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].publicKey, UpdateTestKey::fromSeed(7).publicKey());
    EXPECT_EQ(roots[0].notBefore, UpdateJSON::parseDate("2026-10-09T15:48:07Z"));
    EXPECT_EQ(roots[0].notAfter, UpdateJSON::parseDate("2036-10-09T15:48:07Z"));
    EXPECT_TRUE(UpdateRoots::rootsFromKeyText("").empty());
}

TEST(UpdateRoots, RefusesKeyTextsThatAreNotOneEd25519Key)
{
    const auto good = keyText();
    // 32 bytes make 44 Base64 characters, the last of them a pad. The first case below relies on
    // this: cutting at 43 removes exactly that pad.
    ASSERT_EQ(good.size(), 44u);
    // 31 and 33 bytes also encode to 44 characters, with two pads and with none, so the text's
    // length cannot expose them and the decoded size has to be checked.
    const std::string cases[] = {
        good.substr(0, 43),                          // pad missing
        good.substr(0, 20) + "\n" + good.substr(20), // line break
        " " + good,                                  // white space
        base64::encode(Data(31, 1)),                 // 31 bytes
        base64::encode(Data(33, 1)),                 // 33 bytes
        "not a key at all",
    };
    for (const auto& text : cases) {
        // Catches by hand because the error's value is compared as well as its type. ADD_FAILURE
        // lets the remaining cases run.
        try {
            UpdateRoots::rootsFromKeyText(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const UpdateTrustError& error) {
            EXPECT_EQ(error, UpdateTrustError::malformed("public key")) << text;
        }
    }
}

TEST(UpdateConfiguration, NeedsRootsAndAnHttpsFeed)
{
    const auto roots = UpdateRoots::rootsFromKeyText(keyText());
    const auto feed = UpdateRoots::feedFromHost("updates.tarvik.app");
    // Stops the test here on failure, since the next line dereferences the feed.
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->text(), "https://updates.tarvik.app/feed/stable/");

    const auto configuration = UpdateConfiguration::assemble(roots, feed);
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->roots.keys, roots);
    EXPECT_EQ(configuration->roots.threshold, 1);
    EXPECT_EQ(configuration->feedURL, *feed);
    EXPECT_EQ(configuration->channel, "stable");

    // The scheme is compared in lower case, so an upper-case HTTPS counts as https.
    EXPECT_TRUE(UpdateConfiguration::assemble(roots, UpdateURL::parse("HTTPS://updates.tarvik.app/feed/stable/")));
    EXPECT_FALSE(UpdateConfiguration::assemble({}, feed));
    EXPECT_FALSE(UpdateConfiguration::assemble(roots, std::nullopt));
    EXPECT_FALSE(UpdateConfiguration::assemble(roots, UpdateURL::parse("http://updates.tarvik.app/feed/stable/")));
    // Without a scheme the result is the same whether parsing gives no address or one that is not
    // https: no configuration.
    EXPECT_FALSE(UpdateConfiguration::assemble(roots, UpdateURL::parse("updates.tarvik.app/feed/stable/")));
    EXPECT_FALSE(UpdateRoots::feedFromHost("bad host"));
}

} // namespace
} // namespace tarvik
