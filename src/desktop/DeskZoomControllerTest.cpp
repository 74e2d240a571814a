/*
 * Tests the controller together with a real in-memory store, so choices make the full trip from
 * set through the persist callback to readOverrides. The fixture records each persisted map, and
 * the tests feed displays and window sizes by hand.
 */
#include "desktop/DeskZoomController.h"

#include "foundation/InMemoryKeyValueStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const DeskZoomDisplay monitor {"1552-41234-7", "Desk monitor", 1.0};
// An automatic zoom other than 1.0 lets a test tell the automatic value from the plain default.
const DeskZoomDisplay television {"4268-100-0", "Living room TV", 1.2};

class DeskZoomControllerTest : public ::testing::Test {
protected:
    // Replaces the previous controller, so a reference from an earlier call dangles afterwards.
    // The store survives, which lets a second controller read what the first one saved.
    DeskZoomController& make()
    {
        controller = std::make_unique<DeskZoomController>(store, std::nullopt, [this](const auto& overrides) {
            persisted.push_back(overrides);
            DeskZoomController::writeOverrides(store, overrides);
        });
        return *controller;
    }
    // Declared before controller and therefore destroyed after it, as are the maps the callback
    // fills.
    InMemoryKeyValueStore store;
    std::vector<std::map<std::string, double>> persisted;
    std::unique_ptr<DeskZoomController> controller;
};

TEST_F(DeskZoomControllerTest, EachDisplayKeepsItsOwnChoice)
{
    auto& zoom = make();
    zoom.update(monitor);
    zoom.update(DeskZoomState::Size {2560, 1600});
    // The window allows min(1600 / 820, 2560 / 1280), about 1.95, so the step from 1.0 to 1.1 is
    // not capped.
    zoom.zoomIn();
    EXPECT_DOUBLE_EQ(zoom.level(), 1.1);
    EXPECT_EQ(zoom.changes(), 1);

    zoom.update(television);
    EXPECT_DOUBLE_EQ(zoom.level(), 1.2);
    EXPECT_TRUE(zoom.isAutomatic());
    zoom.set(1.2); // the automatic value leaves no entry
    EXPECT_TRUE(zoom.isAutomatic());
    // The choice counts although it left the map as it was.
    EXPECT_EQ(zoom.changes(), 2);

    zoom.update(monitor);
    EXPECT_DOUBLE_EQ(zoom.level(), 1.1);
    EXPECT_EQ(DeskZoomController::readOverrides(store), (std::map<std::string, double> {{monitor.id, 1.1}}));

    // A new controller reads the stored choices.
    auto& again = make();
    again.update(monitor);
    EXPECT_DOUBLE_EQ(again.level(), 1.1);
    EXPECT_FALSE(again.isAutomatic());
}

TEST_F(DeskZoomControllerTest, ASmallWindowCapsTheZoomUntilItGrowsAgain)
{
    auto& zoom = make();
    zoom.update(monitor);
    zoom.set(1.5);
    // The ratios 800 / 820 and 1200 / 1280 are both below 1, so the limit is raised to 1.0. The
    // choice of 1.5 stays stored and returns when the window grows.
    zoom.update(DeskZoomState::Size {1200, 800});
    EXPECT_DOUBLE_EQ(zoom.effective(), 1.0);
    EXPECT_TRUE(zoom.isLimited());
    EXPECT_DOUBLE_EQ(zoom.level(), 1.5);
    EXPECT_FALSE(zoom.canZoomIn());
    EXPECT_TRUE(zoom.canZoomOut());
    // Both ratios are exactly 2.0 here, which leaves room for 1.5.
    zoom.update(DeskZoomState::Size {2560, 1640});
    EXPECT_DOUBLE_EQ(zoom.effective(), 1.5);
    EXPECT_FALSE(zoom.isLimited());
}

TEST_F(DeskZoomControllerTest, WithoutADisplayNothingIsStoredCountedOrAnnounced)
{
    auto& zoom = make();
    QSignalSpy changes(&zoom, &DeskZoomController::changesChanged);
    zoom.set(2.0);
    // A next step of 1.1 exists even now, but set refuses it for want of a display.
    zoom.zoomIn();
    EXPECT_DOUBLE_EQ(zoom.level(), 1.0);
    EXPECT_EQ(zoom.changes(), 0);
    EXPECT_TRUE(persisted.empty());
    EXPECT_EQ(changes.count(), 0);

    zoom.update(monitor);
    QSignalSpy display(&zoom, &DeskZoomController::displayChanged);
    zoom.update(monitor);
    EXPECT_EQ(display.count(), 0);
}

TEST_F(DeskZoomControllerTest, AnUnreadableStoredEntryCountsAsNoChoices)
{
    // A mixed object, an array, broken text and a bare number: each must yield an empty map, not a
    // partial one or an exception.
    for (const char* stored : {R"({"a":1.5,"b":"big"})", "[1.5]", "not json", "2"}) {
        SCOPED_TRACE(stored);
        store.write(DeskZoomController::key, stored);
        EXPECT_TRUE(DeskZoomController::readOverrides(store).empty());
    }
    store.write(DeskZoomController::key, R"({"a":1.5,"b":2})");
    EXPECT_EQ(DeskZoomController::readOverrides(store).size(), 2u);
}

} // namespace
} // namespace tarvik
