/*
 * Fixes the text form of dates first, then the rules of the history that is stored through it. The
 * date tests compare tables of inputs with exact texts or parsed dates. The history tests check
 * replacement, order, the stored JSON and the failures of a read, using small second counts as
 * dates where only the order matters.
 */
#include "foundation/Json.h"
#include "training/FTPHistory.h"
#include "training/InternetDate.h"

#include <gtest/gtest.h>

using namespace tarvik;

namespace {

Date utc(const char* text)
{
    return json::parseIsoDate(text);
}

} // namespace

TEST(InternetDateTest, WritesMilliseconds)
{
    struct Case {
        Date date;
        const char* text;
    };
    // Rounding is to the nearest millisecond, so 0.0004 s disappears. The last case lies half a
    // second before 1970 and must borrow from the second: 23:59:59 plus .500, not a negative
    // fraction.
    const Case cases[] = {
        {utc("2025-03-01T09:30:00Z"), "2025-03-01T09:30:00.000Z"},
        {utc("2025-03-01T09:30:00Z").addingSeconds(0.25), "2025-03-01T09:30:00.250Z"},
        {utc("2025-03-01T09:30:00Z").addingSeconds(0.0004), "2025-03-01T09:30:00.000Z"},
        // Rounding up to a full second carries into the minute.
        {utc("2025-03-01T09:30:59Z").addingSeconds(0.9996), "2025-03-01T09:31:00.000Z"},
        {Date(0.0), "2001-01-01T00:00:00.000Z"},
        {Date::fromUnix(-0.5), "1969-12-31T23:59:59.500Z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InternetDate::withFractionalSeconds(c.date), c.text);
    // Neither value has a calendar date to write, so the writer must throw instead of returning
    // some text.
    EXPECT_THROW(InternetDate::withFractionalSeconds(Date(std::nan(""))), JsonError);
    EXPECT_THROW(InternetDate::withFractionalSeconds(Date(1e300)), JsonError);
}

TEST(InternetDateTest, ReadsWithOrWithoutFraction)
{
    const Date base = utc("2025-03-01T09:30:00Z");
    struct Case {
        const char* text;
        std::optional<Date> date;
    };
    // An offset is taken off to reach UTC: 10:30:00.250 at +01:00 is 09:30:00.250. A text without
    // a zone is refused, with or without a fraction, and a point needs at least one digit after
    // it.
    const Case cases[] = {
        {"2025-03-01T09:30:00Z", base},
        {"2025-03-01T09:30:00.000Z", base},
        {"2025-03-01T09:30:00.5Z", base.addingSeconds(0.5)},
        {"2025-03-01T10:30:00.250+01:00", base.addingSeconds(0.25)},
        {"2025-03-01T09:30:00", std::nullopt},
        {"2025-03-01T09:30:00.123", std::nullopt},
        {"2025-03-01T09:30:00.Z", std::nullopt},
        {"2025-03-01 09:30:00Z", std::nullopt},
        {"2025-03-01", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InternetDate::parse(c.text), c.date) << c.text;
    // A written date reads back as the same millisecond.
    const Date written = base.addingSeconds(0.123);
    // The texts are compared, not the dates, because 0.123 has no exact binary form and the parsed
    // date may differ in its last bits.
    EXPECT_EQ(InternetDate::withFractionalSeconds(*InternetDate::parse(InternetDate::withFractionalSeconds(written))),
              "2025-03-01T09:30:00.123Z");
}

TEST(FTPHistoryTest, RecordingReplacesTheSameDateAndKeepsDateOrder)
{
    const Date d1(100), d2(200), d3(300);
    const FTPHistory history {{{250, d1}, {260, d3}}};
    EXPECT_EQ(history.recording(270, d3), (FTPHistory {{{250, d1}, {270, d3}}}));
    // The new entry is appended last, so this case and the next fail if the sort after it is
    // missing.
    EXPECT_EQ(history.recording(255, d2), (FTPHistory {{{250, d1}, {255, d2}, {260, d3}}}));
    EXPECT_EQ(history.recording(240, Date(50)), (FTPHistory {{{240, Date(50)}, {250, d1}, {260, d3}}}));
    // Only an exactly equal date is replaced; watts are not checked.
    EXPECT_EQ(history.recording(0, d1.addingSeconds(0.001)).entries.size(), 3u);
    EXPECT_EQ(FTPHistory::empty.recording(250, d1), (FTPHistory {{{250, d1}}}));
}

TEST(FTPHistoryTest, JsonIsTheBareArraySortedOnRead)
{
    // The half second survives the millisecond text exactly, which lets the round trip below be
    // checked with plain equality.
    const FTPHistory history {{{250, utc("2025-03-01T09:30:00Z")}, {262, utc("2025-04-01T09:30:00Z").addingSeconds(0.5)}}};
    EXPECT_EQ(json::encode(history.toJson()),
              R"([{"watts":250,"date":"2025-03-01T09:30:00.000Z"},{"watts":262,"date":"2025-04-01T09:30:00.500Z"}])");
    EXPECT_EQ(FTPHistory::fromJson(history.toJson()), history);

    // Stable: entries of one date keep their stored order.
    const FTPHistory read = FTPHistory::fromJson(json::decode(
        R"([{"watts":3,"date":"2025-05-01T00:00:00Z"},{"watts":1,"date":"2025-01-01T00:00:00Z"},
            {"watts":4,"date":"2025-05-01T00:00:00.000Z"},{"watts":2,"date":"2025-02-01T00:00:00Z"}])"));
    // The watts number the expected positions. 3 and 4 have the same date, written once without
    // and once with a fraction, so only a stable sort is sure to keep them in this order.
    std::vector<int> order;
    for (const FTPEntry& entry : read.entries)
        order.push_back(entry.watts);
    EXPECT_EQ(order, (std::vector<int> {1, 2, 3, 4}));
}

TEST(FTPHistoryTest, UnsupportedDateFailsTheRead)
{
    for (const char* date : {"2025-03-01T09:30:00", "2025-03-01", "yesterday"}) {
        try {
            FTPHistory::fromJson(json::decode(std::string(R"([{"watts":250,"date":")") + date + "\"}]"));
            // Reached only when the read did not throw; the failure is recorded and the loop goes
            // on to the next text.
            ADD_FAILURE() << date;
        } catch (const JsonError& error) {
            EXPECT_EQ(error.reason(), "Unsupported ISO-8601 date") << date;
        }
    }
    EXPECT_THROW(FTPHistory::fromJson(json::decode(R"({"watts":250})")), JsonError);
    EXPECT_THROW(FTPHistory::fromJson(json::decode(R"([{"watts":250.5,"date":"2025-03-01T09:30:00Z"}])")), JsonError);
}
