/*
 * Turns updater phases and install results into the English sentences and short titles the app
 * shows. The functions keep no state: status visits the phase's variant, barTitle picks out the
 * three phases with a title, and installResult goes by status first and reason second. The tests
 * compare these texts word for word, so a changed sentence needs its expectation changed too.
 */
#include "updates/client/UpdateCopy.h"

#include <cmath>

namespace tarvik::UpdateCopy {

namespace {

using Phase = AppUpdaterPhase;
using Reason = UpdateInstallResult::Reason;
using Status = UpdateInstallResult::Status;

// Joins several lambdas into one visitor by inheriting the call operator of each. std::visit then
// picks by type, and an alternative that no lambda accepts fails to compile.
template<class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the compiler deduce the lambda types from the braces.
template<class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace

std::string status(const AppUpdaterPhase& phase)
{
    return std::visit(
        Overloaded {
            [](Phase::Unavailable unavailable) -> std::string {
                // Every value other than moveToApplications gets the second sentence.
                return unavailable == Phase::Unavailable::moveToApplications
                           ? "Move tarvik to your applications folder (~/Applications) to get updates."
                           : "Automatic updates aren't available in this version of tarvik.";
            },
            [](const Phase::Downloading& d) -> std::string {
                // Halves away from zero.
                const long percent = std::lround(d.fraction * 100);
                return "Downloading tarvik " + d.version.marketing() + "\u2026 " + std::to_string(percent) + "%";
            },
            [](const Phase::Preparing& p) -> std::string { return "Preparing tarvik " + p.version.marketing() + "\u2026"; },
            [](const Phase::Ready& r) -> std::string { return "tarvik " + r.version.marketing() + " is ready. It installs when you quit."; },
            [](Phase::Problem problem) -> std::string {
                // preparation leaves the switch and takes the sentence below it, which also gives
                // the lambda a return for values outside the list.
                switch (problem) {
                case Phase::Problem::check:
                    return "Couldn't check for updates. tarvik will try again later.";
                case Phase::Problem::download:
                    return "The update didn't finish downloading. tarvik will continue later.";
                case Phase::Problem::verification:
                    return "The update couldn't be verified, so it wasn't installed.";
                case Phase::Problem::preparation:
                    break;
                }
                return "The update couldn't be prepared. tarvik will try again later.";
            },
            [](Phase::Idle) -> std::string { return "tarvik checks for updates automatically."; },
            [](Phase::Checking) -> std::string { return "Checking for updates\u2026"; },
            [](Phase::UpToDate) -> std::string { return "tarvik is up to date."; },
        },
        phase.value);
}

std::optional<std::string> barTitle(const AppUpdaterPhase& phase)
{
    if (std::holds_alternative<Phase::Downloading>(phase.value))
        return "Updating";
    if (std::holds_alternative<Phase::Preparing>(phase.value))
        return "Preparing";
    if (std::holds_alternative<Phase::Ready>(phase.value))
        return "Update ready";
    return std::nullopt;
}

// The reason is ignored for an installed result. For a failed one it selects between two
// sentences, and an abandoned one leaves the switch to be sorted out below.
std::optional<std::string> installResult(const UpdateInstallResult& result, std::string_view publicSite)
{
    switch (result.status) {
    case Status::installed:
        // Without a version there is nothing to name, so no sentence is shown at all.
        if (!result.version)
            return std::nullopt;
        return "tarvik was updated to " + result.version->marketing() + ".";
    case Status::failed:
        // These three reasons concern the place the app runs from, so the advice is to move it.
        // Other failures get the general sentence.
        if (result.reason == Reason::locationNotWritable || result.reason == Reason::translocated || result.reason == Reason::readOnlyVolume)
            return "The update couldn't be installed where tarvik is. Move tarvik to your applications folder "
                   "(~/Applications), then quit to try again.";
        return "The update couldn't be installed. tarvik kept your current version.";
    case Status::abandoned:
        break;
    }
    if (result.reason == Reason::appStillRunning)
        return "The update wasn't installed because tarvik was still open. It will install next time you quit.";
    if (result.reason == Reason::notStarted)
        return "The update wasn't installed because its installer didn't start. tarvik will try again next time you quit. "
               "If this keeps happening, download tarvik again from " +
               std::string(publicSite) + ".";
    // Covers the remaining reasons of an abandoned install, for example a timeout.
    return "The update wasn't installed. tarvik will try again next time you quit.";
}

} // namespace tarvik::UpdateCopy
