// The account page's texts that count or switch: the removal warning and the action notes.

#include "desktop/DeskAccountActions.h"
#include "foundation/StringTable.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The closing sentences shared by the expected warnings; with no rides pending they are the whole
// message.
const std::string rest = "You'll be signed out, and your profile, rides, and connections on this device are deleted. "
                         "Rides already on tarvik stay in your account.";

// Covers both sides of each wording change: no count up to 0, the singular at 1, the plural above
// it.
TEST(RiderRemoval, CountsTheRidesNotUploadedYet)
{
    const std::pair<int, std::string> cases[] = {
        {-1, rest},
        {0, rest},
        {1, "1 ride hasn't reached tarvik yet and will be lost. " + rest},
        {3, "3 rides haven't reached tarvik yet and will be lost. " + rest},
    };
    // The streamed count names the failing case.
    for (const auto& [pending, text] : cases)
        EXPECT_EQ(RiderRemoval::message(pending), text) << pending;
}

// Runs all four combinations of the two flags.
TEST(DeskAccountActions, TheNoticeOffersSignInOverTryAgainOverNothing)
{
    using DeskAccountActions::ErrorAction;
    // Both conditions hold here, so this line fixes the precedence: signing in wins over trying
    // again.
    EXPECT_EQ(DeskAccountActions::errorAction(true, true), ErrorAction::signInAgain);
    EXPECT_EQ(DeskAccountActions::errorAction(true, false), ErrorAction::signInAgain);
    EXPECT_EQ(DeskAccountActions::errorAction(false, true), ErrorAction::tryAgain);
    EXPECT_EQ(DeskAccountActions::errorAction(false, false), ErrorAction::none);
}

// Expects the English texts, so it relies on no string provider being set.
TEST(DeskAccountActions, NotesFollowTheBusyAndPINStates)
{
    EXPECT_EQ(DeskAccountActions::deletionNote(false), "Permanently removes your account and its online data.");
    EXPECT_EQ(DeskAccountActions::deletionNote(true), "Requesting account deletion…");
    EXPECT_EQ(DeskAccountActions::pinButton(false), "Set PIN…");
    EXPECT_EQ(DeskAccountActions::pinButton(true), "Change…");
    EXPECT_EQ(DeskAccountActions::removalNote(true), "Removing…");
    // Each metric must survive the trip through its name and back.
    for (const auto metric : {DeskAccountActions::Metric::weight, DeskAccountActions::Metric::ftp,
                              DeskAccountActions::Metric::maxHeartRate})
        EXPECT_EQ(DeskAccountActions::parseMetric(DeskAccountActions::toString(metric)), metric);
    // An unknown name gives no metric, rather than falling back to weight.
    EXPECT_EQ(DeskAccountActions::parseMetric("zones"), std::nullopt);
}

// Each text is one entry of the string table (the count a placeholder in its sentence; the PIN
// button's "Change…" with its translator note); "FTP" stays as it is.
TEST(DeskAccountActions, TheTextsComeFromTheStringTable)
{
    // Records each lookup as its key and translator note, in call order.
    std::vector<std::pair<std::string, std::string>> asked;
    // The lambda holds a reference to the local list, so it must be removed before this test
    // returns.
    StringTable::setProvider([&asked](std::string_view key, std::string_view comment) -> std::string {
        asked.emplace_back(key, comment);
        // Brackets mark a text that came through the table. The plural key instead gets a shorter
        // format that keeps its placeholder, so the count 4 shows up only if it is filled in after
        // the lookup.
        return key.starts_with("%lld rides") ? std::string("%lld Fahrten fehlen noch.") : "[" + std::string(key) + "]";
    });
    EXPECT_EQ(RiderRemoval::message(0), "[" + rest + "]");
    EXPECT_EQ(RiderRemoval::message(4), "4 Fahrten fehlen noch.");
    EXPECT_EQ(DeskAccountActions::deletionNote(true), "[Requesting account deletion…]");
    EXPECT_EQ(DeskAccountActions::pinNote(false), "[Anyone on this computer can open your profile.]");
    EXPECT_EQ(DeskAccountActions::removalNote(false), "[Signs you out and deletes your profile and rides on this computer.]");
    EXPECT_EQ(DeskAccountActions::title(DeskAccountActions::Metric::maxHeartRate), "[Max heart rate]");
    // No brackets: this title never went through the table.
    EXPECT_EQ(DeskAccountActions::title(DeskAccountActions::Metric::ftp), "FTP");
    // Drops the earlier lookups so the comparison below sees only those of the button.
    asked.clear();
    EXPECT_EQ(DeskAccountActions::pinButton(true), "[Change…]");
    // Exactly one lookup is expected, carrying its note.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>> {{"Change…", "Button: change the profile PIN"}}));
    // Also ends the provider's reference to the local list.
    StringTable::setProvider({});
}

} // namespace
} // namespace tarvik
