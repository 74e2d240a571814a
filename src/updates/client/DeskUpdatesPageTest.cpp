/*
 * Checks what the updates page shows for a given updater phase: status line, footer, action, help
 * text and progress. Each test builds a DeskUpdatesPage from a phase and a callable that may name
 * an install blocker, then compares its fields. The cases cover the plain phases, a ready update
 * held back by a ride, out-of-range progress and lookup through the string table. The last of
 * these changes the process-wide string provider and has to put it back.
 */
#include "updates/client/DeskUpdatesPage.h"

#include "foundation/StringTable.h"
#include "updates/UpdateInstallBlocker.h"
#include "updates/client/UpdateCopy.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Phase = AppUpdaterPhase;
using Action = DeskUpdatesPage::Action;

// The last number does not show in page texts: the status line below says 2.15.0.
const UpdateVersion version {2, 15, 0, 320};
const std::string footer = "Updates download in the background, even during a ride, and install after you quit tarvik.";

TEST(DeskUpdatesPage, EachPhaseGivesItsFooterActionAndProgress)
{
    struct Case {
        const char* name;
        Phase phase;
        std::optional<std::string> footer;
        std::optional<Action> action;
        bool enabled;
        std::optional<double> progress;
    };
    // The footer is absent where updates are unavailable, and also for a ready update that nothing
    // blocks. Busy phases keep the check action but disable it.
    const std::vector<Case> cases {
        {"unavailable", {Phase::Unavailable::notConfigured}, std::nullopt, std::nullopt, false, std::nullopt},
        {"move", {Phase::Unavailable::moveToApplications}, std::nullopt, std::nullopt, false, std::nullopt},
        {"downloading", {Phase::Downloading {version, 0.4}}, footer, Action::check, false, 0.4},
        {"preparing", {Phase::Preparing {version}}, footer, Action::check, false, std::nullopt},
        {"checking", {Phase::Checking {}}, footer, Action::check, false, std::nullopt},
        {"idle", {Phase::Idle {}}, footer, Action::check, true, std::nullopt},
        {"up to date", {Phase::UpToDate {}}, footer, Action::check, true, std::nullopt},
        {"failed", {Phase::Problem::download}, footer, Action::check, true, std::nullopt},
        {"ready", {Phase::Ready {version}}, std::nullopt, Action::install, true, std::nullopt},
    };
    for (const auto& c : cases) {
        // The blocker callable answers none here, so a ready update stays enabled and no row
        // expects a help text.
        const DeskUpdatesPage page(c.phase, [] { return std::nullopt; });
        EXPECT_EQ(page.status, UpdateCopy::status(c.phase)) << c.name;
        EXPECT_EQ(page.footer, c.footer) << c.name;
        EXPECT_EQ(page.action, c.action) << c.name;
        EXPECT_EQ(page.actionEnabled, c.enabled) << c.name;
        EXPECT_EQ(page.actionHelp, std::nullopt) << c.name;
        EXPECT_EQ(page.progress, c.progress) << c.name;
    }
}

TEST(DeskUpdatesPage, TheBlockerIsAskedOnlyForAReadyUpdateAndHoldsItsInstallBack)
{
    // Counts the calls, because asking about a ride for a phase with nothing to install would
    // itself be a failure.
    int asked = 0;
    const auto riding = [&asked] {
        ++asked;
        return std::optional(UpdateInstallBlocker::activeRide);
    };
    const DeskUpdatesPage idle(Phase {Phase::Idle {}}, riding);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(idle.actionEnabled);

    const DeskUpdatesPage ready(Phase {Phase::Ready {version}}, riding);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ready.action, Action::install);
    EXPECT_FALSE(ready.actionEnabled);
    // One message serves twice: as the footer, where a ready update otherwise has none, and as the
    // help of the disabled button.
    const std::string held(message(UpdateInstallBlocker::activeRide));
    EXPECT_EQ(ready.footer, held);
    EXPECT_EQ(ready.actionHelp, held);
    EXPECT_EQ(ready.actionTitle(), "Restart to update");
    EXPECT_EQ(ready.status, "tarvik 2.15.0 is ready. It installs when you quit.");
}

TEST(DeskUpdatesPage, TheActionTitleFollowsTheAction)
{
    // An empty callable stands for no blocker at all.
    EXPECT_EQ(DeskUpdatesPage(Phase {Phase::Idle {}}, {}).actionTitle(), "Check for updates");
    EXPECT_EQ(DeskUpdatesPage(Phase {Phase::Unavailable::notConfigured}, {}).actionTitle(), std::nullopt);
    EXPECT_EQ(DeskUpdatesPage(Phase {Phase::Ready {version}}, {}).actionTitle(), "Restart to update");
    EXPECT_TRUE(DeskUpdatesPage(Phase {Phase::Ready {version}}, {}).actionEnabled) << "no blocker given: nothing holds it back";
}

TEST(DeskUpdatesPage, AFractionOutsideTheRangeIsHeldInIt)
{
    // 1.5 becomes 1.0 and -0.1 becomes 0.0, so the page never passes on a fraction a progress bar
    // cannot draw.
    EXPECT_EQ(DeskUpdatesPage(Phase {Phase::Downloading {version, 1.5}}, {}).progress, 1.0);
    EXPECT_EQ(DeskUpdatesPage(Phase {Phase::Downloading {version, -0.1}}, {}).progress, 0.0);
}

// The page's note, button titles and the blocker's message are looked up in the string table.
TEST(DeskUpdatesPage, ItsTextsComeFromTheStringTable)
{
    // The provider returns the key in brackets and ignores its second argument, so a text that
    // bypassed the table would show up without brackets.
    StringTable::setProvider([](std::string_view key, std::string_view) { return "[" + std::string(key) + "]"; });
    const DeskUpdatesPage idle(Phase {Phase::Idle {}}, [] { return std::nullopt; });
    EXPECT_EQ(idle.footer, "[" + footer + "]");
    EXPECT_EQ(idle.actionTitle(), "[Check for updates]");
    const DeskUpdatesPage held(Phase {Phase::Ready {version}}, [] { return std::optional(UpdateInstallBlocker::activeRide); });
    EXPECT_EQ(held.actionTitle(), "[Restart to update]");
    EXPECT_EQ(held.actionHelp, "[Finish your ride first. The update installs the next time you quit.]");
    EXPECT_EQ(held.footer, held.actionHelp);
    // Removes the bracketing provider, which would otherwise change the texts later tests in this
    // process compare.
    StringTable::setProvider({});
}

} // namespace
} // namespace tarvik
