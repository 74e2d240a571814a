#include "localbackend/LocalFitTotals.h"

#include "ride/recording/FITExporter.h"

#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>

#include <string>
#include <vector>

namespace tarvik::localbackend {
namespace {

// A ride of `seconds` records, each 200 W, 90 rpm and a heart rate climbing from 120 bpm.
QByteArray rideFile(int seconds, double distanceKM)
{
    std::vector<RideRecord> records;
    for (int i = 0; i < seconds; ++i) {
        RideRecord r;
        r.timestamp = Date::fromUnix(1'700'000'000.0 + i + 1);
        r.elapsed = i + 1;
        r.sample.powerWatts = 200;
        r.sample.cadenceRPM = 90;
        r.sample.heartRateBPM = 120 + i;
        records.push_back(r);
    }
    const auto file = *FITExporter::encode(records, distanceKM);
    return QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
}

TEST(LocalFitTotalsTest, TheAppsRideFileGivesItsStartTotalsAndAverages)
{
    const auto totals = LocalFitTotals::read(rideFile(61, 1.5));
    ASSERT_TRUE(totals);
    // 2023-11-14 22:13:21 UTC, the first record's second.
    EXPECT_EQ(totals->value("startedAt", std::string()).substr(0, 16), "2023-11-14T22:13");
    EXPECT_EQ((*totals)["movingTimeS"], 61);
    EXPECT_NEAR((*totals)["distanceM"].get<double>(), 1500, 0.01);
    EXPECT_EQ((*totals)["avgPower"], 200);
    EXPECT_EQ((*totals)["avgCadence"], 90);
    EXPECT_EQ((*totals)["avgHr"], 150);
    EXPECT_EQ((*totals)["maxHr"], 180);
    EXPECT_TRUE(totals->contains("elapsedTimeS"));
}

TEST(LocalFitTotalsTest, WhatIsNoRideFileGivesNothingAndACutFileGivesWhatItHolds)
{
    const QByteArray whole = rideFile(30, 0.5);
    struct Case {
        const char* name;
        QByteArray file;
    };
    QByteArray notFit = whole;
    notFit[9] = 'X';
    QByteArray lying = whole;
    lying[4] = char(0xFF);
    lying[5] = char(0xFF);
    lying[6] = char(0xFF);
    const Case none[] = {
        {"empty", QByteArray()},
        {"header only", whole.left(14)},
        {"not .FIT", notFit},
        {"cut before the session", whole.left(whole.size() / 2)},
        {"text", QByteArray("hello, this is no FIT file at all")},
    };
    for (const Case& c : none) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LocalFitTotals::read(c.file));
    }
    // A data size past the file's end is read up to the end.
    const auto read = LocalFitTotals::read(lying);
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)["movingTimeS"], 30);
}

// A FIT file put together field by field, as other devices write them.
class FitBuilder {
public:
    // A definition of local type 0 for `global` with (number, size) fields.
    FitBuilder& define(int global, const std::vector<std::pair<int, int>>& fields)
    {
        data += char(0x40);
        data += char(0);
        data += char(0); // little-endian
        data += char(global & 0xFF);
        data += char(global >> 8);
        data += char(fields.size());
        for (const auto& [number, size] : fields) {
            data += char(number);
            data += char(size);
            data += char(size == 1 ? 0x02 : size == 2 ? 0x84
                                                      : 0x86);
        }
        return *this;
    }
    // A data message of local type 0 with these values, each as wide as its field.
    FitBuilder& message(const std::vector<std::pair<std::uint32_t, int>>& values)
    {
        data += char(0);
        for (const auto& [v, size] : values)
            for (int i = 0; i < size; ++i)
                data += char((v >> (8 * i)) & 0xFF);
        return *this;
    }
    QByteArray file() const
    {
        QByteArray out;
        out += char(12);
        out += char(0x20);
        out += char(0x08);
        out += char(0x08);
        const auto n = static_cast<std::uint32_t>(data.size());
        for (int i = 0; i < 4; ++i)
            out += char((n >> (8 * i)) & 0xFF);
        out += ".FIT";
        return out + data;
    }
    QByteArray data;
};

const std::vector<std::pair<int, int>> recordFields = {{7, 2}, {4, 1}, {3, 1}};
const std::vector<std::pair<int, int>> sessionFields = {{2, 4}, {7, 4}, {8, 4}, {9, 4}, {16, 1}, {17, 1}, {18, 1}, {20, 2}};

// A session of 2023-11-14 22:13:20 UTC, one hour, 30 km, with the averages it gives.
std::vector<std::pair<std::uint32_t, int>> session(std::uint32_t avgHr, std::uint32_t maxHr, std::uint32_t avgCadence, std::uint32_t avgPower)
{
    return {{1'700'000'000u - 631'065'600u, 4}, {3'600'000, 4}, {3'600'000, 4}, {3'000'000, 4}, {avgHr, 1}, {maxHr, 1}, {avgCadence, 1}, {avgPower, 2}};
}

// A device that records only when a value changes leaves its records' mean beside the ride: the
// session's own averages stand.
TEST(LocalFitTotalsTest, TheSessionsOwnAveragesStandOverTheMeanOfItsRecords)
{
    FitBuilder fit;
    fit.define(20, recordFields);
    for (std::uint32_t watts : {100u, 174u})
        fit.message({{watts, 2}, {77, 1}, {170, 1}});
    fit.define(18, sessionFields).message(session(160, 171, 85, 132));
    const auto totals = LocalFitTotals::read(fit.file());
    ASSERT_TRUE(totals);
    EXPECT_EQ((*totals)["avgPower"], 132);
    EXPECT_EQ((*totals)["avgCadence"], 85);
    EXPECT_EQ((*totals)["avgHr"], 160);
    EXPECT_EQ((*totals)["maxHr"], 171);

    // Without them, the records' mean.
    FitBuilder plain;
    plain.define(20, recordFields);
    for (std::uint32_t watts : {100u, 174u})
        plain.message({{watts, 2}, {77, 1}, {170, 1}});
    plain.define(18, {{2, 4}, {7, 4}, {8, 4}, {9, 4}}).message({{1'700'000'000u - 631'065'600u, 4}, {60'000, 4}, {60'000, 4}, {50'000, 4}});
    const auto means = LocalFitTotals::read(plain.file());
    ASSERT_TRUE(means);
    EXPECT_EQ((*means)["avgPower"], 137);
    EXPECT_EQ((*means)["avgCadence"], 77);
    EXPECT_EQ((*means)["maxHr"], 170);
}

// Values no ride can have are left out: a start in 2126, a distance of 42,949 km in an hour, a
// week-long timer, readings no rider gives.
TEST(LocalFitTotalsTest, ValuesNoRideCanHaveAreLeftOut)
{
    FitBuilder fit;
    fit.define(20, recordFields);
    fit.message({{200, 2}, {90, 1}, {140, 1}});
    fit.message({{60'000, 2}, {254, 1}, {10, 1}});
    const std::uint32_t in2126 = 4'923'000'000u - 631'065'600u;
    fit.define(18, sessionFields)
        .message({{in2126, 4}, {3'600'000, 4}, {4'000'000, 4}, {4'294'967'294u, 4}, {254, 1}, {5, 1}, {254, 1}, {65'000, 2}});
    const auto totals = LocalFitTotals::read(fit.file());
    ASSERT_TRUE(totals);
    EXPECT_FALSE(totals->contains("startedAt"));
    EXPECT_EQ((*totals)["elapsedTimeS"], 3600);
    EXPECT_FALSE(totals->contains("movingTimeS")) << "longer than the ride";
    EXPECT_FALSE(totals->contains("distanceM"));
    EXPECT_EQ((*totals)["avgPower"], 200);
    EXPECT_EQ((*totals)["avgCadence"], 90);
    EXPECT_EQ((*totals)["avgHr"], 140);
    EXPECT_EQ((*totals)["maxHr"], 140);

    FitBuilder week;
    week.define(18, sessionFields).message({{1'000'000'000u, 4}, {7 * 86'400'000u + 1000, 4}, {1000, 4}, {100, 4}, {140, 1}, {150, 1}, {90, 1}, {200, 2}});
    const auto longer = LocalFitTotals::read(week.file());
    ASSERT_TRUE(longer);
    EXPECT_FALSE(longer->contains("elapsedTimeS"));
    EXPECT_EQ((*longer)["movingTimeS"], 1);
}

// The processor time this thread spent reading `file`, the least of several reads.
double leastSecondsToRead(const QByteArray& file)
{
    double least = 1e9;
    for (int i = 0; i < 5; ++i) {
        timespec start {};
        timespec end {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        LocalFitTotals::read(file);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        least = std::min(least, double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9);
    }
    return least;
}

// The work is bounded by the file's size: a file of messages whose definition holds 255 fields of
// no width reads in about the time a file of as many one-byte records does (each field once per
// message took 255 times as long).
TEST(LocalFitTotalsTest, FieldsOfNoWidthCostNothing)
{
    constexpr int messages = 1 << 18;
    FitBuilder empty;
    empty.define(20, std::vector<std::pair<int, int>>(255, {7, 0}));
    empty.data += QByteArray(messages * 2, '\0');
    FitBuilder plain;
    plain.define(20, {{3, 1}});
    for (int i = 0; i < messages; ++i)
        plain.message({{140, 1}});
    EXPECT_FALSE(LocalFitTotals::read(empty.file()));
    double ratio = 0;
    for (int attempt = 0; attempt < 3 && !(ratio > 0 && ratio <= 4); ++attempt)
        ratio = leastSecondsToRead(empty.file()) / std::max(leastSecondsToRead(plain.file()), 1e-9);
    EXPECT_LE(ratio, 4.0);
}

// A file of nothing but sessions costs no more to read than one of records of its size: only the
// last session gives the totals, and only it is turned into them.
TEST(LocalFitTotalsTest, AFileOfSessionsCostsWhatAFileOfRecordsOfItsSizeDoes)
{
    constexpr int sessions = 1 << 14;
    FitBuilder many;
    many.define(18, sessionFields);
    for (int i = 0; i < sessions; ++i)
        many.message(session(140, 170, 85, static_cast<std::uint32_t>(100 + i % 1000)));
    FitBuilder records;
    records.define(20, recordFields);
    while (records.data.size() < many.data.size())
        records.message({{200, 2}, {90, 1}, {140, 1}});
    const auto totals = LocalFitTotals::read(many.file());
    ASSERT_TRUE(totals);
    EXPECT_EQ((*totals)["avgPower"], 100 + (sessions - 1) % 1000) << "the last session's";
    EXPECT_EQ((*totals)["elapsedTimeS"], 3600);
    double ratio = 0;
    for (int attempt = 0; attempt < 3 && !(ratio > 0 && ratio <= 4); ++attempt)
        ratio = leastSecondsToRead(many.file()) / std::max(leastSecondsToRead(records.file()), 1e-9);
    EXPECT_LE(ratio, 4.0);
}

} // namespace
} // namespace tarvik::localbackend
