#include "course/SkylineFollow.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw::skyline;

namespace {

SkylineData fieldData(uint32_t samples = 16) {
    auto f = std::make_shared<field::Field>();
    f->limits = {{0, 40}};
    field::Grid g;
    g.columns = g.rows = 21;
    g.dlat = 2000 * 8.99320363724538e-6;
    g.dlon = g.dlat / std::cos(46 * M_PI / 180);
    g.lat0 = 46 - 10 * g.dlat;
    g.lon0 = 14 - 10 * g.dlon;
    g.heights.assign(21 * 21, 300);
    // A hill to the north east, so that the directions differ.
    for (uint32_t r = 14; r < 18; ++r)
        for (uint32_t c = 13; c < 17; ++c) g.heights[r * 21 + c] = 900;
    f->grids.push_back(g);
    SkylineData d;
    d.samples = samples;
    d.field = f;
    return d;
}

field::Eye toEye(follow::Position p) { return {46 - p[2] * 8.99320363724538e-6, 14 + p[0] * 1e-5, 50.0 + p[1]}; }

// Blocks on the slot's condition until the worker has answered (no clock involved).
void awaitAnswer(follow::Shown &shown) {
    std::unique_lock<std::mutex> hold(shown.worker.slot->m);
    shown.worker.slot->cv.wait(hold, [&] { return shown.worker.slot->result.has_value(); });
}

struct Shows {
    int count = 0;
    bool jump = false;
    follow::Position at {};
    Sighting last;
    follow::Shown::Update update() {
        return [this](const Sighting &s, bool j, float, follow::Position p) {
            ++count;
            jump = j;
            at = p;
            last = s;
            EXPECT_EQ(s.bands.size(), 1u);
        };
    }
};

// Whether two sightings hold the same numbers, to the bit.
bool same(const Sighting &a, const Sighting &b) {
    if (a.bands.size() != b.bands.size() || a.relief != b.relief) return false;
    for (size_t m = 0; m < a.bands.size(); ++m) {
        if (a.bands[m].size() != b.bands[m].size()) return false;
        for (size_t i = 0; i < a.bands[m].size(); ++i) {
            const Sample &x = a.bands[m][i], &y = b.bands[m][i];
            if (x.sine != y.sine || x.distance != y.distance || x.altitude != y.altitude) return false;
        }
    }
    return true;
}

// A follow state that marches on the calling thread, its first sighting shown at the origin.
void marching(follow::Shown &shown, uint32_t samples, Shows &shows) {
    shown.marchOnThread = true;
    shown.setData(fieldData(samples));
    shown.step({0, 0, 0}, toEye, shows.update());
}

} // namespace

TEST(SkylineFollow, TheFirstSightingShowsAtOnceAndLaterOnesComeFromTheWorker) {
    follow::Shown shown;
    shown.setData(fieldData());
    Shows shows;
    shown.step({0, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 1);
    EXPECT_TRUE(shows.jump);
    EXPECT_FALSE(shown.worker.started());
    shown.step({9, 0, 0}, toEye, shows.update());
    EXPECT_FALSE(shown.pending);
    shown.step({12, 0, 0}, toEye, shows.update());
    ASSERT_TRUE(shown.pending);
    EXPECT_TRUE(shown.worker.started());
    awaitAnswer(shown);
    shown.step({12, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 2);
    EXPECT_FALSE(shows.jump);
    shown.step({47, 0, 0}, toEye, shows.update());
    awaitAnswer(shown);
    shown.step({47, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 3);
    EXPECT_TRUE(shows.jump);
}

TEST(SkylineFollow, AnAnswerFromBeforeARestartIsDropped) {
    follow::Shown shown;
    shown.setData(fieldData());
    Shows shows;
    shown.step({0, 0, 0}, toEye, shows.update());
    shown.step({20, 0, 0}, toEye, shows.update());
    awaitAnswer(shown);
    ++shown.job; // a restart happened after the ask; the answer is late
    shown.step({20, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 1);
    EXPECT_TRUE(shown.pending);
    // A real restart empties the slot; the next step computes at once again.
    shown.setCut(Cut {});
    shown.step({20, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 2);
}

TEST(SkylineFollow, ACollectedAnswerLetsTheSameFrameAskForTheNext) {
    follow::Shown shown;
    shown.setData(fieldData());
    Shows shows;
    shown.step({0, 0, 0}, toEye, shows.update());
    shown.step({20, 0, 0}, toEye, shows.update());
    const uint64_t asked = shown.job;
    awaitAnswer(shown);
    // The camera went on while the worker was busy: the answer shows, and the next job goes out.
    shown.step({45, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 2);
    EXPECT_EQ(shows.at, (follow::Position {20, 0, 0}));
    EXPECT_TRUE(shown.pending);
    EXPECT_EQ(shown.job, asked + 1);
}

TEST(SkylineFollow, AMarchOnThisThreadTakesAQuarterOfTheDirectionsAFrame) {
    // Directions → frames until the sighting shows, and the cursor after the first frame.
    const struct {
        uint32_t samples, frames, firstCursor;
    } cases[] = {{512, 4, 128}, {513, 4, 129}, {16, 4, 4}, {10, 4, 3}, {9, 3, 3}, {5, 3, 2}, {1, 1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.samples);
        Shows shows;
        follow::Shown shown;
        marching(shown, c.samples, shows);
        // The first sighting is marched whole in its frame.
        EXPECT_EQ(shows.count, 1);
        EXPECT_TRUE(shows.jump);
        EXPECT_FALSE(shown.march);
        const follow::Position to {20, 0, 0};
        uint32_t frames = 0;
        while (shows.count == 1 && frames < 10) {
            shown.step(to, toEye, shows.update());
            if (++frames == 1 && c.frames > 1) {
                ASSERT_TRUE(shown.march);
                EXPECT_EQ(shown.march->done, c.firstCursor);
            }
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_FALSE(shown.march);
        EXPECT_FALSE(shows.jump);
        EXPECT_FALSE(shown.worker.started());
        // Marched in parts, the sighting is the one made in one piece for the same eye.
        EXPECT_TRUE(same(shows.last, field::sight(*fieldData(c.samples).field, c.samples, toEye(to), Cut {})));
    }
}

// Metres moved from the last eye → whether a new sighting is started, and with the jump flag.
const struct Move {
    float moved;
    bool starts, jump;
} kMoves[] = {{9, false, false}, {10, true, false}, {20, true, false}, {30, true, false}, {31, true, true}, {40, true, true}};

TEST(SkylineFollow, AJobGoesToTheWorkerOnTheMovesOfTheTable) {
    for (const Move &c : kMoves) {
        SCOPED_TRACE(c.moved);
        Shows shows;
        follow::Shown shown;
        shown.setData(fieldData());
        shown.step({0, 0, 0}, toEye, shows.update());
        shown.step({0, 0, c.moved}, toEye, shows.update());
        EXPECT_EQ(shown.pending, c.starts);
        if (!c.starts) continue;
        awaitAnswer(shown);
        shown.step({0, 0, c.moved}, toEye, shows.update());
        EXPECT_EQ(shows.count, 2);
        EXPECT_EQ(shows.jump, c.jump);
        EXPECT_EQ(shows.at, (follow::Position {0, 0, c.moved}));
    }
}

TEST(SkylineFollow, AMarchStartsOnTheSameMovesAsAJobAndKeepsItsEye) {
    for (const Move &c : kMoves) {
        SCOPED_TRACE(c.moved);
        Shows shows;
        follow::Shown shown;
        marching(shown, 16, shows);
        shown.step({0, 0, c.moved}, toEye, shows.update());
        EXPECT_EQ(bool(shown.march), c.starts);
        if (!c.starts) continue;
        // Where the camera goes meanwhile changes nothing: the march ends for its own eye.
        shown.step({0, 0, 500}, toEye, shows.update());
        shown.step({NAN, 0, 0}, toEye, shows.update());
        shown.step({0, 0, 500}, toEye, shows.update());
        EXPECT_EQ(shows.count, 2);
        EXPECT_EQ(shows.jump, c.jump);
        EXPECT_EQ(shows.at, (follow::Position {0, 0, c.moved}));
        EXPECT_TRUE(shown.hasEye);
        EXPECT_EQ(shown.eye, (follow::Position {0, 0, c.moved}));
    }
}

TEST(SkylineFollow, ARestartDropsTheMarchAndTheNextFrameMarchesWhole) {
    Shows shows;
    follow::Shown shown;
    marching(shown, 16, shows);
    shown.step({20, 0, 0}, toEye, shows.update());
    ASSERT_TRUE(shown.march);
    shown.setCut(Cut {});
    EXPECT_FALSE(shown.march);
    shown.step({25, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 2);
    EXPECT_TRUE(shows.jump);
    EXPECT_EQ(shows.at, (follow::Position {25, 0, 0}));
    // A camera that is not finite starts nothing.
    shown.setCut(Cut {});
    shown.step({NAN, 0, 0}, toEye, shows.update());
    EXPECT_FALSE(shown.march);
    EXPECT_EQ(shows.count, 2);
}

TEST(SkylineFollow, AJobTheThreadFailsOnIsMarchedHereAndSoIsEveryLaterOne) {
    follow::Shown shown;
    shown.worker.slot->failSighting = true;
    shown.setData(fieldData());
    Shows shows;
    shown.step({0, 0, 0}, toEye, shows.update());
    shown.step({0, 0, 35}, toEye, shows.update());
    ASSERT_TRUE(shown.pending);
    {
        std::unique_lock<std::mutex> hold(shown.worker.slot->m);
        shown.worker.slot->cv.wait(hold, [&] { return shown.worker.slot->failed; });
    }
    // The frame that finds the thread gone marches the job's eye, whatever the camera does.
    for (int frame = 1; frame <= 4; ++frame) {
        EXPECT_EQ(shows.count, 1) << frame;
        shown.step({0, 0, 38}, toEye, shows.update());
    }
    EXPECT_EQ(shows.count, 2);
    EXPECT_TRUE(shows.jump);
    EXPECT_EQ(shows.at, (follow::Position {0, 0, 35}));
    EXPECT_TRUE(shown.workerFailed);
    EXPECT_TRUE(shown.marchOnThread);
    EXPECT_FALSE(shown.pending);
    // Later moves are marched too; nothing more goes to the slot.
    shown.step({0, 0, 50}, toEye, shows.update());
    EXPECT_TRUE(shown.march);
    EXPECT_FALSE(shown.worker.slot->request);
}

TEST(SkylineFollow, AFailedThreadMarchesHereAndFixedBandsNeedNoThread) {
    follow::Shown shown;
    shown.worker.failStart = true;
    shown.setData(fieldData());
    Shows shows;
    shown.step({0, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 1);
    // The thread cannot start: the sighting is marched here, over four frames, as a job would be.
    shown.step({15, 0, 0}, toEye, shows.update());
    EXPECT_TRUE(shown.workerFailed);
    EXPECT_TRUE(shown.marchOnThread);
    EXPECT_FALSE(shown.pending);
    for (int frame = 2; frame <= 4; ++frame) {
        EXPECT_EQ(shows.count, 1) << frame;
        shown.step({15, 0, 0}, toEye, shows.update());
    }
    EXPECT_EQ(shows.count, 2);
    EXPECT_FALSE(shows.jump);
    EXPECT_EQ(shows.at, (follow::Position {15, 0, 0}));
    EXPECT_FALSE(shown.worker.started());
    // New data keeps the march: the thread is still not there.
    shown.setData(fieldData());
    EXPECT_TRUE(shown.marchOnThread);

    for (bool march : {false, true}) {
        follow::Shown fixed;
        fixed.marchOnThread = march;
        SkylineData v1;
        v1.samples = 8;
        v1.bands = {Band(8)};
        fixed.setData(v1);
        fixed.step({0, 0, 0}, toEye, shows.update());
        fixed.step({100, 0, 0}, toEye, shows.update());
        EXPECT_EQ(shows.count, 2);
        EXPECT_FALSE(fixed.worker.started());
        EXPECT_FALSE(fixed.march);
    }
    // Non-finite cameras start nothing.
    follow::Shown other;
    other.setData(fieldData());
    other.step({NAN, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 2);
}
