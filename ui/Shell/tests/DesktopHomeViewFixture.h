/*
 * Gives the home that HomeTest opens an app delegate whose terminate seam raises a counter, and
 * starts rides on the accounts' trainer.
 */
#pragma once

// The home's view tests: an opened rider's window with the home on screen.

#include "DeskNotifications.h"
#include "Updates/DeskUpdates.h"
#include "Home/DesktopHomeLogic.h"
#include "DesktopProfileLogic.h"
#include "SignIn/DeskSignInCenter.h"
#include "Home/HomeRideLayer.h"
#include "HomeFixture.h"
#include "app/DesktopAppDelegate.h"
#include "desktop/courses/DeskCourses.h"
#include "events/store/DeskEventLink.h"
#include "events/store/DeskSocial.h"
#include "ride/controller/ActiveRideController.h"
#include "training/QuickRide.h"
#include "training/Workout.h"
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace tarvik::testing {

// An opened rider's window with the home on screen and a delegate the test holds.
class DesktopHomeViewTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // A failed ASSERT in HomeTest::SetUp only returns from that method, so `logic` may still
        // be null here.
        if (HasFatalFailure())
            return;
        DesktopAppDelegate::Seams seams;
        seams.terminate = [this] { ++terminations; };
        delegate = std::make_unique<DesktopAppDelegate>(seams);
        logic->setDelegate(delegate.get());
    }
    void TearDown() override
    {
        // The delegate belongs to this class and is destroyed before the window in HomeTest, so
        // the home lets go of it first.
        if (logic)
            logic->setDelegate(nullptr);
    }

    bool startRide()
    {
        // A throw becomes a test failure and false, so the caller can stop there.
        try {
            testing_support::startRide(model->activeRide(), *accounts.environments.trainer);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            return false;
        }
        main->settle();
        return model->activeRide().underway();
    }

    std::unique_ptr<DesktopAppDelegate> delegate;
    int terminations = 0;
};

} // namespace tarvik::testing
