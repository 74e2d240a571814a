// What a refused events or clubs reply becomes: a refusal with the rider's text, or nothing for
// the common status check to judge.

#include "events/DeskSocialRefusal.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarvik {
namespace {

// Tests the refusal from both ends: built directly to read its text and equality, and drawn from a
// reply by `check`. This helper turns the throw into an optional, so one table can expect either a
// refusal or none. Only DeskSocialRefusal is caught; another exception escapes and fails the test.
std::optional<DeskSocialRefusal> refusalOf(int status, std::string_view body)
{
    try {
        DeskSocialRefusal::check(status, body);
    } catch (const DeskSocialRefusal& refusal) {
        return refusal;
    }
    return std::nullopt;
}

TEST(DeskSocialRefusal, EachCodeHasItsTextAndAnyOtherTheGenericOne)
{
    struct Case {
        const char* code;
        const char* text;
    };
    // The last case shows that codes are case-sensitive: "FULL" gets the generic text, not that of
    // "full".
    for (const Case& c : {Case {"full", "That ride is full."},
                          Case {"owner_cannot_leave", "Make someone else the owner before you leave."},
                          Case {"forbidden", "Only the club's admins can do that."},
                          Case {"not_found", "That club or ride is gone."},
                          Case {"started", "This ride has started."},
                          Case {"too_many_attempts", "Too many tries. Try again later."},
                          Case {"FULL", "tarvik couldn't do that. Try again."}}) {
        EXPECT_STREQ(DeskSocialRefusal(409, c.code).what(), c.text) << c.code;
    }
    // Equality needs both parts: two separately built refusals match, and a different status
    // alone, 409 against 400, makes them differ.
    EXPECT_EQ(DeskSocialRefusal(409, "full"), DeskSocialRefusal(409, "full"));
    EXPECT_FALSE(DeskSocialRefusal(409, "full") == DeskSocialRefusal(400, "full"));
}

TEST(DeskSocialRefusal, OnlyTheRefusalStatusesWithAReadableErrorAreRefusals)
{
    struct Case {
        int status;
        const char* body;
        // Nullopt means that `check` must return without throwing.
        std::optional<const char*> code;
    };
    // The 404 with an extra "code" key expects its code from "error". The 422, 500 and 200 cases
    // carry the same body as the first, so the status alone stops them.
    for (const Case& c : {Case {409, R"({"error":"full"})", "full"}, Case {400, R"({"error":"weird"})", "weird"},
                          Case {403, R"({"error":"forbidden"})", "forbidden"}, Case {429, R"({"error":"too_many_attempts"})", "too_many_attempts"},
                          Case {404, R"({"error":"not_found","code":"x"})", "not_found"},
                          // Not refusals: the invite gate, bodies without an error text, other statuses.
                          Case {403, R"({"error":"invite_required"})", std::nullopt}, Case {400, R"({"error":"invite_required"})", std::nullopt},
                          Case {404, "<html>", std::nullopt}, Case {404, R"({"code":"x"})", std::nullopt},
                          Case {409, R"({"error":3})", std::nullopt}, Case {422, R"({"error":"full"})", std::nullopt},
                          Case {500, R"({"error":"full"})", std::nullopt}, Case {200, R"({"error":"full"})", std::nullopt}}) {
        const auto refusal = refusalOf(c.status, c.body);
        // ASSERT ends the test on a mismatch, so `c.code` is dereferenced below only when both
        // sides hold a value.
        ASSERT_EQ(refusal.has_value(), c.code.has_value()) << c.status << " " << c.body;
        if (refusal) {
            EXPECT_EQ(refusal->code, *c.code);
            EXPECT_EQ(refusal->status, c.status);
        }
    }
}

} // namespace
} // namespace tarvik
