/*
 * Checks the fallback to the key before, during and after a provider is installed, and that the
 * translator comment reaches the provider.
 */
#include "foundation/StringTable.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(StringTableTest, KeyIsTheTextWithoutAProviderOrATranslation)
{
    EXPECT_EQ(localizedText("%lld m", 45LL), "45 m");
    StringTable::setProvider([](std::string_view key, std::string_view comment) -> std::string {
        if (key == "%lld m")
            return "%lld Min.";
        if (key == "%lld s" && comment == "unit")
            return "%lld Sek.";
        // An empty answer means the key is unknown, so "Free ride" comes back unchanged.
        return {};
    });
    EXPECT_EQ(localizedText("%lld m", 45LL), "45 Min.");
    EXPECT_EQ(localizedTextWithComment("%lld s", "unit", 3LL), "3 Sek.");
    EXPECT_EQ(localizedText("Free ride"), "Free ride");
    StringTable::setProvider({});
    EXPECT_EQ(localizedText("%lld m", 45LL), "45 m");
}

} // namespace
} // namespace tarvik
