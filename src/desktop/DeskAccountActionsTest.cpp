// The account page's texts that count or switch: the removal warning and the action notes.

#include "desktop/DeskAccountActions.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const std::string rest = "You'll be signed out, and your profile, rides, and connections on this device are deleted. "
                         "Rides already on tarvik stay in your account.";

TEST(RiderRemoval, CountsTheRidesNotUploadedYet)
{
    const std::pair<int, std::string> cases[] = {
        {-1, rest},
        {0, rest},
        {1, "1 ride hasn't reached tarvik yet and will be lost. " + rest},
        {3, "3 rides haven't reached tarvik yet and will be lost. " + rest},
    };
    for (const auto& [pending, text] : cases)
        EXPECT_EQ(RiderRemoval::message(pending), text) << pending;
}

TEST(DeskAccountActions, TheNoticeOffersSignInOverTryAgainOverNothing)
{
    using DeskAccountActions::ErrorAction;
    EXPECT_EQ(DeskAccountActions::errorAction(true, true), ErrorAction::signInAgain);
    EXPECT_EQ(DeskAccountActions::errorAction(true, false), ErrorAction::signInAgain);
    EXPECT_EQ(DeskAccountActions::errorAction(false, true), ErrorAction::tryAgain);
    EXPECT_EQ(DeskAccountActions::errorAction(false, false), ErrorAction::none);
}

TEST(DeskAccountActions, NotesFollowTheBusyAndPINStates)
{
    EXPECT_EQ(DeskAccountActions::deletionNote(false), "Permanently removes your account and its online data.");
    EXPECT_EQ(DeskAccountActions::deletionNote(true), "Requesting account deletion…");
    EXPECT_EQ(DeskAccountActions::pinButton(false), "Set PIN…");
    EXPECT_EQ(DeskAccountActions::pinButton(true), "Change…");
    EXPECT_EQ(DeskAccountActions::removalNote(true), "Removing…");
    for (const auto metric : {DeskAccountActions::Metric::weight, DeskAccountActions::Metric::ftp,
                              DeskAccountActions::Metric::maxHeartRate})
        EXPECT_EQ(DeskAccountActions::parseMetric(DeskAccountActions::toString(metric)), metric);
    EXPECT_EQ(DeskAccountActions::parseMetric("zones"), std::nullopt);
}

} // namespace
} // namespace tarvik
