/*
 * Pins down the written form of update records and the date texts that may be read back. The first
 * test checks key order and date form in encoded text, the second the accepted and refused date
 * texts, and the third how date members behave when absent, null or of the wrong form.
 */
#include "foundation/Json.h"
#include "updates/UpdateJSON.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(UpdateJSON, WritesSortedKeysAndWholeSecondDates)
{
    Json record = Json::object();
    record["zeta"] = 1;
    // The inner keys are given in the order b, a, so the test also shows that sorting reaches
    // nested objects.
    record["alpha"] = Json::object({{"b", 2}, {"a", 1}});
    // 2026-10-09T15:48:07.750Z
    UpdateJSON::putDate(record, "at", Date::fromUnix(1791560887.75));
    const auto text = UpdateJSON::encode(record);

    EXPECT_LT(text.find("\"alpha\""), text.find("\"at\""));
    EXPECT_LT(text.find("\"at\""), text.find("\"zeta\""));
    // The closing quote is part of the search, so "a" cannot match inside "alpha" or "at".
    EXPECT_LT(text.find("\"a\""), text.find("\"b\""));
    EXPECT_NE(text.find("\"2026-10-09T15:48:07Z\""), std::string::npos);
    EXPECT_NE(text.find('\n'), std::string::npos);
    EXPECT_EQ(UpdateJSON::decode(text)["at"], "2026-10-09T15:48:07Z");
}

TEST(UpdateJSON, ReadsOnlyUtcDatesWithWholeSeconds)
{
    EXPECT_EQ(UpdateJSON::parseDate("2026-10-09T15:48:07Z"), Date::fromUnix(1791560887));
    EXPECT_EQ(UpdateJSON::parseDate("2000-02-29T00:00:00Z"), Date::fromUnix(951782400));
    // The first two name the same instant as the accepted text above but are refused for their
    // form. The texts with a small "t", a space, February 30 or hour 24 have 20 characters and end
    // in "Z", so they pass parseDate's own check and must be refused by the shared reader.
    const char* refused[] = {
        "2026-10-09T15:48:07+00:00",
        "2026-10-09T17:48:07+02:00",
        "2026-10-09T15:48:07-05:00",
        "2026-10-09T15:48:07.000Z",
        "2026-10-09T15:48:07.5Z",
        "2026-10-09T15:48:07",
        "2026-10-09T15:48:07z",
        "2026-10-09t15:48:07Z",
        "2026-10-09 15:48:07Z",
        "2026-02-30T00:00:00Z",
        "2026-10-09T24:00:00Z",
        "2026-10-09",
        "",
    };
    for (const char* text : refused)
        EXPECT_THROW(UpdateJSON::parseDate(text), JsonError) << text;
}

TEST(UpdateJSON, DateMembersFailWhenMissingNullOrMalformed)
{
    const auto object = UpdateJSON::decode(R"({"at":"2026-10-09T15:48:07Z","none":null,"bad":"2026-10-09T15:48:07+01:00","n":5})");
    EXPECT_EQ(UpdateJSON::getDate(object, "at"), Date::fromUnix(1791560887));
    EXPECT_EQ(UpdateJSON::getOptionalDate(object, "none"), std::nullopt);
    EXPECT_EQ(UpdateJSON::getOptionalDate(object, "absent"), std::nullopt);
    EXPECT_THROW(UpdateJSON::getDate(object, "none"), JsonError);
    EXPECT_THROW(UpdateJSON::getDate(object, "absent"), JsonError);
    // Optional covers only a missing or null member; a value that is present but malformed still
    // throws.
    EXPECT_THROW(UpdateJSON::getOptionalDate(object, "bad"), JsonError);
    EXPECT_THROW(UpdateJSON::getDate(object, "n"), JsonError);
    EXPECT_THROW(UpdateJSON::getDate(Json::array(), "at"), JsonError);
}

} // namespace
} // namespace tarvik
