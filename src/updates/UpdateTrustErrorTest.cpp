#include "updates/UpdateTrustError.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(UpdateTrustError, NamesItsCaseAndComparesMalformedTexts)
{
    EXPECT_EQ(UpdateTrustError::malformed("envelope").description(), "malformed(\"envelope\")");
    EXPECT_EQ(UpdateTrustError(UpdateTrustError::Kind::notYetValid).description(), "notYetValid");
    EXPECT_STREQ(UpdateTrustError(UpdateTrustError::Kind::equivocation).what(), "equivocation");
    EXPECT_EQ(UpdateTrustError::malformed("envelope"), UpdateTrustError::malformed("envelope"));
    EXPECT_FALSE(UpdateTrustError::malformed("envelope") == UpdateTrustError::malformed("UpdateKeyset"));
    EXPECT_FALSE(UpdateTrustError(UpdateTrustError::Kind::expired) == UpdateTrustError(UpdateTrustError::Kind::rollback));
}

} // namespace
} // namespace tarvik
