/*
 * Pins the wording of the update texts for each phase and for the outcomes of an install. Both
 * tests walk a table of inputs and expected sentences, so a reworded sentence fails here until its
 * row is changed as well. The rows also fix the rounding of percentages and which reasons get a
 * sentence of their own.
 */
#include "updates/client/UpdateCopy.h"

#include "updates/UpdateJSON.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Phase = AppUpdaterPhase;
using Reason = UpdateInstallResult::Reason;
using Status = UpdateInstallResult::Status;

// The texts show the 2.14.0 part; the 317 after the plus sign appears in none of them.
const UpdateVersion v = *UpdateVersion::parse("2.14.0+317");

// Takes the variant type itself, so a row can pass any phase alternative and have it wrapped.
Phase phase(decltype(Phase::value) value)
{
    return Phase {std::move(value)};
}

TEST(UpdateCopy, StatusAndBarTitleByPhase)
{
    // Three rows cover rounding: 0.125 is 12.5 percent and shows 13%, 0 shows 0%, and 0.995 shows
    // 100% although the download is not finished. A phase without a bar title expects none, not an
    // empty string.
    struct Case {
        Phase phase;
        std::string status;
        std::optional<std::string> bar;
    } cases[] = {
        {phase(Phase::Unavailable::moveToApplications), "Move tarvik to your applications folder (~/Applications) to get updates.", std::nullopt},
        {phase(Phase::Unavailable::notConfigured), "Automatic updates aren't available in this version of tarvik.", std::nullopt},
        {phase(Phase::Downloading {v, 0.125}), "Downloading tarvik 2.14.0\u2026 13%", "Updating"},
        {phase(Phase::Downloading {v, 0}), "Downloading tarvik 2.14.0\u2026 0%", "Updating"},
        {phase(Phase::Downloading {v, 0.995}), "Downloading tarvik 2.14.0\u2026 100%", "Updating"},
        {phase(Phase::Preparing {v}), "Preparing tarvik 2.14.0\u2026", "Preparing"},
        {phase(Phase::Ready {v}), "tarvik 2.14.0 is ready. It installs when you quit.", "Update ready"},
        {phase(Phase::Problem::check), "Couldn't check for updates. tarvik will try again later.", std::nullopt},
        {phase(Phase::Problem::download), "The update didn't finish downloading. tarvik will continue later.", std::nullopt},
        {phase(Phase::Problem::verification), "The update couldn't be verified, so it wasn't installed.", std::nullopt},
        {phase(Phase::Problem::preparation), "The update couldn't be prepared. tarvik will try again later.", std::nullopt},
        {phase(Phase::Idle {}), "tarvik checks for updates automatically.", std::nullopt},
        {phase(Phase::Checking {}), "Checking for updates\u2026", std::nullopt},
        {phase(Phase::UpToDate {}), "tarvik is up to date.", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateCopy::status(c.phase), c.status);
        // Prints the expected sentence on a mismatch, since the rows have no names.
        EXPECT_EQ(UpdateCopy::barTitle(c.phase), c.bar) << c.status;
    }
}

TEST(UpdateCopy, InstallResults)
{
    // Fills the fields the sentences do not depend on with fixed values, so a row states status,
    // reason and, where it matters, the version.
    const auto result = [](Status status, Reason reason, std::optional<UpdateVersion> version = std::nullopt) {
        return UpdateInstallResult {"N", status, reason, version, Date(), false};
    };
    // The first row pairs an installed status with a timeout to show that the reason is not looked
    // at. The rows with Reason::none or a timeout on a failed or abandoned install reach the
    // general sentences.
    struct Case {
        UpdateInstallResult result;
        std::optional<std::string> text;
    } cases[] = {
        {result(Status::installed, Reason::timeout, v), "tarvik was updated to 2.14.0."},
        {result(Status::installed, Reason::none), std::nullopt},
        {result(Status::failed, Reason::readOnlyVolume),
         "The update couldn't be installed where tarvik is. Move tarvik to your applications folder (~/Applications), then quit to try again."},
        {result(Status::failed, Reason::none), "The update couldn't be installed. tarvik kept your current version."},
        {result(Status::abandoned, Reason::appStillRunning),
         "The update wasn't installed because tarvik was still open. It will install next time you quit."},
        {result(Status::abandoned, Reason::notStarted),
         "The update wasn't installed because its installer didn't start. tarvik will try again next time you quit. "
         "If this keeps happening, download tarvik again from tarvik.app."},
        {result(Status::abandoned, Reason::timeout), "The update wasn't installed. tarvik will try again next time you quit."},
    };
    // The site passed here should turn up just in the row for an installer that did not start.
    for (const auto& c : cases)
        EXPECT_EQ(UpdateCopy::installResult(c.result, "tarvik.app"), c.text);
    EXPECT_EQ(UpdateCopy::checkAction, "Check for updates");
}

} // namespace
} // namespace tarvik
