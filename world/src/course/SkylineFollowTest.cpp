#include "course/SkylineFollow.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw::skyline;

namespace {

SkylineData fieldData() {
    auto f = std::make_shared<field::Field>();
    f->limits = {{0, 40}};
    field::Grid g;
    g.columns = g.rows = 21;
    g.dlat = 2000 * 8.99320363724538e-6;
    g.dlon = g.dlat / std::cos(46 * M_PI / 180);
    g.lat0 = 46 - 10 * g.dlat;
    g.lon0 = 14 - 10 * g.dlon;
    g.heights.assign(21 * 21, 300);
    f->grids.push_back(g);
    SkylineData d;
    d.samples = 16;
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
    follow::Shown::Update update() {
        return [this](const Sighting &s, bool j, float, follow::Position) {
            ++count;
            jump = j;
            EXPECT_EQ(s.bands.size(), 1u);
        };
    }
};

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
    shown.setCut(Cut{});
    shown.step({20, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 2);
}

TEST(SkylineFollow, AFailedThreadComputesHereAndFixedBandsNeedNoThread) {
    follow::Shown shown;
    shown.worker.failStart = true;
    shown.setData(fieldData());
    Shows shows;
    shown.step({0, 0, 0}, toEye, shows.update());
    shown.step({15, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 2);
    EXPECT_TRUE(shown.workerFailed);
    EXPECT_FALSE(shown.pending);

    follow::Shown fixed;
    SkylineData v1;
    v1.samples = 8;
    v1.bands = {Band(8)};
    fixed.setData(v1);
    fixed.step({0, 0, 0}, toEye, shows.update());
    fixed.step({100, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 2);
    EXPECT_FALSE(fixed.worker.started());
    // Non-finite cameras start nothing.
    follow::Shown other;
    other.setData(fieldData());
    other.step({NAN, 0, 0}, toEye, shows.update());
    EXPECT_EQ(shows.count, 2);
}
