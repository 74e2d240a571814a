/*
 * Checks the nearby riders list, the row texts and the choice of emote recipients. Most list tests
 * fill a Crowd, ask for its rows around a local distance of 100 m and compare the ids or fields in
 * order. The emote tests skip that step and build rows directly, so they don't depend on the
 * list's own sorting.
 */
#include "world_session/EmoteTarget.h"
#include "world_session/NearbyRiders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

// Owns the containers that Inputs only points to, so they outlive the call in rows(). Countries
// and user ids are left null, which exercises the lookup without a map.
struct Crowd {
    std::vector<WorldRemoteRider> riders;
    std::map<uint32_t, std::string> names;
    std::map<uint32_t, double> efforts;
    std::set<uint32_t> rookies;

    void add(uint32_t id, double distance, bool paused = false)
    {
        riders.push_back({id, distance, 5, 80, paused, false, std::nullopt});
    }
    std::vector<NearbyRiderRow> rows(double local, std::optional<uint32_t> pinned = std::nullopt) const
    {
        NearbyRiders::Inputs in;
        in.riders = &riders;
        in.names = &names;
        in.efforts = &efforts;
        in.rookies = &rookies;
        in.localDistance = local;
        in.pinned = pinned;
        in.ownEffort = 2.5;
        return NearbyRiders::rows(in);
    }
};

std::vector<std::string> ids(const std::vector<NearbyRiderRow>& rows)
{
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(r.id());
    return out;
}

TEST(NearbyRidersTest, NoOthersGiveNoRowsAtAll)
{
    // The local row is added only when another rider is listed.
    EXPECT_TRUE(Crowd {}.rows(100).empty());
}

TEST(NearbyRidersTest, OneRiderAheadThenTheLocalRow)
{
    Crowd c;
    c.add(4, 125);
    // The blanks and the line break around the name must be trimmed off.
    c.names[4] = "  Ann\n";
    c.efforts[4] = 3.2;
    c.rookies.insert(4);
    const auto rows = c.rows(100);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Ann");
    EXPECT_EQ(rows[0].gap, 25);
    EXPECT_EQ(rows[0].wattsPerKG, 3.2);
    EXPECT_TRUE(rows[0].rookie);
    EXPECT_EQ(rows[1].id(), "local");
    EXPECT_EQ(rows[1].name, "You");
    EXPECT_EQ(rows[1].wattsPerKG, 2.5);
}

TEST(NearbyRidersTest, KeepsTheEightNearestAndTheirPinnedRider)
{
    Crowd c;
    for (uint32_t i = 1; i <= 12; ++i)
        c.add(i, 100 + 10.0 * i); // rider i is 10 i metres ahead
    auto rows = c.rows(100);
    ASSERT_EQ(rows.size(), 9u);
    // Nine rows are the eight nearest plus the local one; riders 9 to 12 are cut.
    EXPECT_EQ(ids(rows), (std::vector<std::string> {"remote-8", "remote-7", "remote-6", "remote-5", "remote-4",
                                                    "remote-3", "remote-2", "remote-1", "local"}));
    rows = c.rows(100, 10u);
    // Rider 10 is 100 m ahead, so it leads the list once the final sort has run; rider 8 is the
    // one dropped.
    EXPECT_EQ(rows.front().id(), "remote-10") << "the tenth nearest takes the eighth's place";
    EXPECT_EQ(rows.size(), 9u);
}

TEST(NearbyRidersTest, EqualGapsOrderByIdentityText)
{
    Crowd c;
    c.add(7, 110);
    c.add(12, 110);
    c.add(3, 90);
    c.add(20, 111);
    c.add(21, 100);
    // The gaps are 11, 10, 10, 0, 0 and -10 m. Ties go by id text: "remote-12" before "remote-7",
    // and "local" before "remote-21".
    EXPECT_EQ(ids(c.rows(100)),
              (std::vector<std::string> {"remote-20", "remote-12", "remote-7", "local", "remote-21", "remote-3"}));
}

TEST(NearbyRidersTest, PlaceholdersAndPausedRiders)
{
    Crowd c;
    c.add(1, 120, true);
    // This rider is left out, so three rows remain: rider 1, the local rider and rider 3.
    c.add(2, std::numeric_limits<double>::quiet_NaN());
    c.add(3, 80);
    // A name of blanks alone trims to nothing and gets the placeholder.
    c.names[1] = "   ";
    // Set to show that the pause wins: the row must read 0, not 4.
    c.efforts[1] = 4;
    const auto rows = c.rows(100);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Rider");
    EXPECT_EQ(rows[0].wattsPerKG, 0.0);
    // Rider 3 has no entry among the efforts, which stays distinct from an effort of 0.
    EXPECT_FALSE(rows[2].wattsPerKG);
}

TEST(NearbyRidersTest, GapFoldsOntoTheLoop)
{
    struct Case {
        double remote, local;
        std::optional<double> loop;
        double gap;
    };
    // On a 1000 m loop a difference of 930 folds to -70. Exactly half a lap stays +500, while 501
    // becomes -499. A difference of -2010 spans two laps and folds to -10. A length of none, zero
    // or infinity leaves the plain difference.
    const Case cases[] = {
        {950, 20, 1000, -70},
        {520, 20, 1000, 500},
        {521, 20, 1000, -499},
        {950, 20, std::nullopt, 930},
        {950, 20, 0, 930},
        {950, 20, std::numeric_limits<double>::infinity(), 930},
        {20, 2030, 1000, -10},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(NearbyRiders::gap(c.remote, c.local, c.loop), c.gap) << c.remote << " " << c.local;
}

TEST(NearbyRidersTest, OwnEffortClampsTheWeight)
{
    TrainerSample sample;
    sample.powerWatts = 300;
    EXPECT_DOUBLE_EQ(*NearbyRiders::ownEffort(sample, false, 80), 3.75);
    EXPECT_DOUBLE_EQ(*NearbyRiders::ownEffort(sample, false, 20), 300.0 / 35);
    EXPECT_DOUBLE_EQ(*NearbyRiders::ownEffort(sample, false, 300), 1.2);
    // Without a usable weight 75 kg is assumed: 300 / 75 = 4.
    EXPECT_DOUBLE_EQ(*NearbyRiders::ownEffort(sample, false, std::numeric_limits<double>::quiet_NaN()), 4.0);
    EXPECT_EQ(NearbyRiders::ownEffort(sample, true, 80), 0.0);
    // A sample without power gives no effort, just like no sample at all.
    EXPECT_FALSE(NearbyRiders::ownEffort(TrainerSample {}, false, 80));
    EXPECT_FALSE(NearbyRiders::ownEffort(std::nullopt, false, 80));
}

TEST(NearbyRidersTest, DistanceTextsAndSpokenPlaces)
{
    EXPECT_EQ(NearbyRiderRow::distance(999.4), "999 m");
    EXPECT_EQ(NearbyRiderRow::distance(999.5), "1000 m");
    // Rounds to 1000 but stays in metres, since the switch to kilometres looks at the unrounded
    // distance.
    EXPECT_EQ(NearbyRiderRow::distance(999.6), "1000 m");
    EXPECT_EQ(NearbyRiderRow::distance(1000), "1.0 km");
    EXPECT_EQ(NearbyRiderRow::distance(1234), "1.2 km");
    NearbyRiderRow row;
    EXPECT_EQ(row.spokenPlace(), "your position");
    row.riderID = 3;
    EXPECT_EQ(row.spokenPlace(), "0 m ahead");
    row.gap = -1500;
    EXPECT_EQ(row.spokenPlace(), "1.5 km behind");
    // A rider a few centimetres back reads as level, not "-0 m".
    row.gap = -0.3;
    EXPECT_EQ(row.spokenPlace(), "0 m ahead");
}

TEST(NearbyRidersTest, AGapReadsWithItsSignAndNeverAsMinusNothing)
{
    // The half metre is the turning point: -0.49 still reads as level, -0.5 rounds away from zero
    // to 1 m behind.
    const std::pair<double, const char*> cases[] = {
        {25, "+25 m"},
        {0, "+0 m"},
        {-0.0, "+0 m"},
        {-0.3, "+0 m"},
        {-0.49, "+0 m"},
        {0.4, "+0 m"},
        {-0.5, "\u22121 m"},
        {-12, "\u221212 m"},
        {-1500, "\u22121.5 km"},
        {1234, "+1.2 km"},
    };
    for (const auto& [gap, text] : cases)
        EXPECT_EQ(NearbyRiderRow::signedDistance(gap), text) << gap;
}

NearbyRiderRow row(std::optional<uint32_t> id, double gap)
{
    NearbyRiderRow r;
    r.riderID = id;
    r.gap = gap;
    return r;
}

TEST(NearbyRidersTest, EmoteRecipients)
{
    const std::vector<NearbyRiderRow> rows {row(1, -3), row(2, 10), row(std::nullopt, 0), row(3, 2)};
    // By absolute gap the order is 2, 3 and 10 m, whichever side the rider is on; the row without
    // an id is skipped.
    EXPECT_EQ(EmoteTarget::group(rows), (std::vector<uint32_t> {3, 1, 2}));
    // Equal distances keep their input order, here 5 before 6.
    EXPECT_EQ(EmoteTarget::group({row(5, 5), row(6, -5)}), (std::vector<uint32_t> {5, 6}));
    std::vector<NearbyRiderRow> many;
    // Id 0 counts as an id, so all 25 rows qualify and the limit does the cutting.
    for (uint32_t i = 0; i < 25; ++i)
        many.push_back(row(i, i));
    EXPECT_EQ(EmoteTarget::group(many).size(), 20u);

    EXPECT_EQ(EmoteTarget::riderWithID(2).ids(rows), (std::vector<uint32_t> {2}));
    // A rider who is no longer listed gets nothing, and the emote does not fall back to the group.
    EXPECT_TRUE(EmoteTarget::riderWithID(9).ids(rows).empty());
    EXPECT_TRUE(EmoteTarget::everyone().ids({row(std::nullopt, 0)}).empty());
}

} // namespace
} // namespace tarvik
