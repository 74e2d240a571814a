/*
 * Pins how a rider's details are shown, merged from the account, sent back and stored. A value
 * that is not acceptable fares differently by path: a merge passes over it, the patch leaves it
 * out, and an unknown sex in a stored record fails the whole read. The cases share a UTC calendar
 * and a fixed moment, so the expected ages do not depend on the clock.
 */
#include "account/RiderDetails.h"
#include "foundation/Json.h"
#include "training/CalendarDay.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const Calendar utc = Calendar::fixed(0);
// Counted from 2001-01-01 UTC, this is 06:13:20 UTC; one day later is thus 10 May, still before
// noon.
const Date may2026 = Date(800000000); // 2026-05-09

std::string label(const std::string& code)
{
    return "[" + code + "]";
}

TEST(RiderDetailsTest, TheEmptyRecordReadsAsARiderWithoutDetails)
{
    const RiderDetails none;
    EXPECT_EQ(none.displayName(), "Rider");
    EXPECT_EQ(none.initials(), "R");
    EXPECT_EQ(none.profileLine(label, may2026, utc), "Add your details");
    EXPECT_FALSE(none.birthDate(utc));
    EXPECT_FALSE(none.estimatedMaxHeartRate(may2026, utc));
}

TEST(RiderDetailsTest, TheBirthDayIsNoonOfThatDayInEveryZoneAndTheAgeCountsCompletedYears)
{
    RiderDetails anna {"anna", "\u0161ola"};
    anna.dateOfBirth = "1990-05-10";
    // A noon fixed in UTC would fail here: at +13 hours it is already 01:00 on the 11th.
    for (const std::int64_t offset : {-10 * 3600, 0, 13 * 3600}) {
        const Calendar zone = Calendar::fixed(offset);
        const auto born = anna.birthDate(zone);
        ASSERT_TRUE(born);
        EXPECT_EQ(CalendarDay::string(*born, zone), "1990-05-10");
        EXPECT_EQ(born->secondsSince(zone.startOfDay(*born)), 12 * 3600);
    }
    EXPECT_EQ(anna.estimatedMaxHeartRate(may2026, utc), 220 - 35);
    // 06:13 is short of the noon that birthDate gives, yet the age is already 36: the day counts,
    // not the hour.
    EXPECT_EQ(anna.estimatedMaxHeartRate(may2026.addingSeconds(86400), utc), 220 - 36); // the birthday
    EXPECT_EQ(anna.initials(), "A\u0160");
    anna.sex = RiderSex::undisclosed;
    anna.country = "SI";
    EXPECT_EQ(anna.profileLine(label, may2026, utc), "[SI]  \u00B7  35 years");
    anna.sex = RiderSex::female;
    EXPECT_EQ(anna.profileParts(label, may2026, utc).back(), "Female");
    // Assignment accepts this text, but a full timestamp does not read as a day, unlike in a
    // merge, which cuts it to its date.
    anna.dateOfBirth = "1990-05-10T10:00:00Z";
    EXPECT_FALSE(anna.birthDate(utc));
    EXPECT_FALSE(anna.profilePatch(std::nullopt).contains("dateOfBirth"));
}

TEST(RiderDetailsTest, MergeTakesOnlyAcceptableAccountValuesAndNeverClears)
{
    RiderDetails local {"", "Kept"};
    local.heightCm = 170;
    local.maxHeartRate = 180;
    VelmoraProfile profile;
    // The first word becomes the first name and the rest the last name, without the surplus spaces
    // around them.
    profile.name = "  Ana  Marija Novak ";
    profile.sex = "other";
    profile.dateOfBirth = "1991-02-03T00:00:00.000Z";
    profile.country = "si";
    // 90 cm is below the minimum of 100 and 240 bpm above the maximum of 230, so the local 170 and
    // 180 stay.
    profile.heightCm = 90;
    profile.maxHeartRate = 240;
    local.merge(profile);
    EXPECT_EQ(local.firstName, "Ana");
    EXPECT_EQ(local.lastName, "Marija Novak");
    EXPECT_EQ(local.sex, std::nullopt);
    EXPECT_EQ(local.dateOfBirth, std::optional<std::string>("1991-02-03"));
    EXPECT_EQ(local.country, std::nullopt);
    EXPECT_EQ(local.heightCm, std::optional<int>(170));
    EXPECT_EQ(local.maxHeartRate, std::optional<int>(180));

    profile = VelmoraProfile {};
    profile.firstName = "Eva";
    profile.name = "Ignored Name";
    profile.sex = "female";
    profile.country = "AT";
    local.merge(profile);
    EXPECT_EQ(local.firstName, "Eva");
    EXPECT_EQ(local.lastName, ""); // a first name without a last name clears the last name
    EXPECT_EQ(local.sex, RiderSex::female);
    EXPECT_EQ(local.country, std::optional<std::string>("AT"));

    RiderDetails oneWord;
    VelmoraProfile named;
    // An empty first name counts as absent, so the full name is split instead.
    named.firstName = "";
    named.name = "Cher";
    oneWord.merge(named);
    EXPECT_EQ(oneWord.firstName, "Cher");
    EXPECT_EQ(oneWord.lastName, "");
}

TEST(RiderDetailsTest, ThePatchSendsOnlyValuesTheAccountAccepts)
{
    // The names go out together: without a usable first name, a good last name stays behind too.
    RiderDetails blank {" \t\n", "Novak"};
    const Json patch = blank.profilePatch(std::nullopt);
    EXPECT_FALSE(patch.contains("firstName"));
    EXPECT_FALSE(patch.contains("lastName"));
    EXPECT_TRUE(patch.at("maxHeartRate").is_null());

    // Trimming comes before the cut to 100 characters; the other way round, the leading space
    // would use up one place and leave 99.
    RiderDetails full {" " + std::string(120, 'a') + " ", " Novak\n"};
    full.heightCm = 251;
    full.maxHeartRate = 230;
    full.country = "si";
    const Json sent = full.profilePatch(700);
    EXPECT_EQ(sent.at("firstName").get<std::string>().size(), 100u);
    EXPECT_EQ(sent.at("lastName"), "Novak");
    EXPECT_FALSE(sent.contains("heightCm"));
    EXPECT_FALSE(sent.contains("country"));
    EXPECT_EQ(sent.at("maxHeartRate"), 230);
    EXPECT_EQ(sent.at("ftpWatts"), 700);
    for (const int watts : {19, 701})
        EXPECT_FALSE(full.profilePatch(watts).contains("ftpWatts")) << watts;
    EXPECT_EQ(full.profilePatch(20).at("ftpWatts"), 20);
}

TEST(RiderDetailsTest, AStoredRecordWithAnUnknownSexIsUnreadableAsAWhole)
{
    // A merge ignores the same "other"; here it must throw.
    EXPECT_THROW(RiderDetails::fromJson(Json {{"firstName", "A"}, {"lastName", "B"}, {"sex", "other"}}), JsonError);
    EXPECT_THROW(RiderDetails::fromJson(Json {{"firstName", "A"}}), JsonError);
    RiderDetails stored {"A", "B"};
    stored.sex = RiderSex::male;
    stored.heightCm = 180;
    EXPECT_EQ(RiderDetails::fromJson(stored.toJson()), stored);
    // Keys keep the order in which they were written, and unset fields leave no key.
    EXPECT_EQ(stored.toJson().dump(), R"({"firstName":"A","lastName":"B","sex":"male","heightCm":180})");
}

} // namespace
} // namespace tarvik
