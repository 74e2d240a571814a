/*
 * Pins the exact user-facing texts and the equality rule of TrainerServiceError, so changing a
 * message means changing it here too.
 */
#include "devices/TrainerServiceError.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Kind = TrainerServiceError::Kind;

TEST(TrainerServiceError, Descriptions)
{
    EXPECT_EQ(TrainerServiceError::commandRejected(5, 3).description(),
              "The trainer rejected command 5 (result 3). Close other trainer apps, then reconnect.");
    // The largest opcode must print as the number 255, not as a character, although it is stored
    // in a single byte.
    EXPECT_EQ(TrainerServiceError::commandRejected(255, 0).description(),
              "The trainer rejected command 255 (result 0). Close other trainer apps, then reconnect.");
    EXPECT_EQ(TrainerServiceError(Kind::controlTaken).description(),
              "Another app keeps taking control of the trainer. Close it, then reconnect.");
    EXPECT_EQ(TrainerServiceError(Kind::controlUnavailable).description(), "Trainer control is unavailable. Reconnect and try again.");
    // Checks what() instead of description(): code that catches the error as a standard exception
    // gets the same text.
    EXPECT_STREQ(TrainerServiceError(Kind::unknownDevice).what(), "The selected trainer is no longer available.");
}

TEST(TrainerServiceError, EqualityComparesThePayloadOfRejections)
{
    EXPECT_EQ(TrainerServiceError::commandRejected(5, 3), TrainerServiceError::commandRejected(5, 3));
    // Only the result differs here and only the opcode in the next line, so dropping either
    // comparison from operator== fails a test.
    EXPECT_NE(TrainerServiceError::commandRejected(5, 3), TrainerServiceError::commandRejected(5, 4));
    EXPECT_NE(TrainerServiceError::commandRejected(5, 3), TrainerServiceError::commandRejected(6, 3));
    EXPECT_EQ(TrainerServiceError(Kind::controlTaken), TrainerServiceError(Kind::controlTaken));
    EXPECT_NE(TrainerServiceError(Kind::controlTaken), TrainerServiceError(Kind::controlUnavailable));
}

} // namespace
} // namespace tarvik
