/*
 * Checks that a keychain error keeps its kind and status and puts the status into its text
 * unchanged.
 */
#include "foundation/SecureStoreError.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

TEST(SecureStoreError, DescribesTheStatusAsASignedDecimal)
{
    struct Case {
        std::int32_t status;
        const char* text;
    };
    // The two limits are the longest texts the digits buffer has to hold, and the smallest one has
    // no positive counterpart in 32 bits, so code that negated it first would fail here.
    const Case cases[] = {
        {-26275, "Secure storage could not be accessed (-26275)."},
        {-25308, "Secure storage could not be accessed (-25308)."},
        {0, "Secure storage could not be accessed (0)."},
        {std::numeric_limits<std::int32_t>::min(), "Secure storage could not be accessed (-2147483648)."},
        {std::numeric_limits<std::int32_t>::max(), "Secure storage could not be accessed (2147483647)."},
    };
    for (const auto& c : cases) {
        auto error = SecureStoreError::keychain(c.status);
        EXPECT_EQ(error.kind(), SecureStoreError::Kind::keychain);
        EXPECT_EQ(error.status(), c.status);
        EXPECT_EQ(error.description(), c.text);
        // what() has to give the same text as description(), for callers that catch only the
        // standard exception type.
        EXPECT_STREQ(error.what(), c.text);
    }
}

} // namespace
} // namespace tarvik
