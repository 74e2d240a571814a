#include "localbackend/LocalFitTotals.h"

#include "ride/recording/FITExporter.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace tarvik::localbackend
