/*
 * Checks the hash against known digests, the empty input included, and the hex text on its own.
 */
#include "foundation/Sha256.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(Sha256, MatchesTheStandardVectors)
{
    EXPECT_EQ(Sha256::hexOf(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::hexOf("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 0x00 and 0x0f would lose digits if leading zeros were dropped; 0xa0 would show swapped
    // halves.
    const std::uint8_t bytes[] = {0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(Sha256::hex(bytes), "000fa0ff");
}

} // namespace
} // namespace tarvik
