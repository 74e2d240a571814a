/*
 * Maps account state to fixed identifiers and to texts for display. Identifiers such as
 * "maxHeartRate" are returned untranslated so they can be parsed back, while the display texts go
 * through the string table. Nothing is stored here: each result depends on the arguments and, for
 * texts, on the current string provider.
 */
#include "desktop/DeskAccountActions.h"

#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"

namespace tarvik {

namespace DeskAccountActions {

std::string_view toString(Metric metric)
{
    switch (metric) {
    case Metric::weight: return "weight";
    case Metric::ftp: return "ftp";
    case Metric::maxHeartRate: return "maxHeartRate";
    }
    // Reached only by a value outside the enumerators.
    return "weight";
}

std::optional<Metric> parseMetric(std::string_view text)
{
    // Compares against toString, so the spellings live in one place. The match is exact, and a new
    // metric must be added to this list too or its name will not parse.
    for (const Metric metric : {Metric::weight, Metric::ftp, Metric::maxHeartRate})
        if (toString(metric) == text)
            return metric;
    return std::nullopt;
}

std::string title(Metric metric)
{
    switch (metric) {
    case Metric::weight: return localizedText("Weight");
    // Not looked up, so it reads the same in every language.
    case Metric::ftp: return "FTP";
    case Metric::maxHeartRate: return localizedText("Max heart rate");
    }
    return {};
}

ErrorAction errorAction(bool authenticationRequired, bool hasSession)
{
    // Checked first, so a held session does not turn a needed sign-in into a retry.
    if (authenticationRequired)
        return ErrorAction::signInAgain;
    return hasSession ? ErrorAction::tryAgain : ErrorAction::none;
}

std::string_view toString(ErrorAction action)
{
    switch (action) {
    case ErrorAction::signInAgain: return "signInAgain";
    case ErrorAction::tryAgain: return "tryAgain";
    case ErrorAction::none: return "none";
    }
    return "none";
}

std::string deletionNote(bool requesting)
{
    return localizedText(requesting ? "Requesting account deletion…" : "Permanently removes your account and its online data.");
}

std::string pinNote(bool hasPIN)
{
    return localizedText(hasPIN ? "Asked for when someone opens your profile." : "Anyone on this computer can open your profile.");
}

std::string pinButton(bool hasPIN)
{
    // The translator note tells what this short, otherwise ambiguous word does.
    return hasPIN ? localizedTextWithComment("Change…", "Button: change the profile PIN") : localizedText("Set PIN…");
}

std::string removalNote(bool removing)
{
    return localizedText(removing ? "Removing…" : "Signs you out and deletes your profile and rides on this computer.");
}

} // namespace DeskAccountActions

namespace RiderRemoval {

// Zero and negative counts share the text without a loss warning; one ride has its own singular
// sentence.
std::string message(int pending)
{
    // Whole sentences, each one text of the table: a translation may order them its own way.
    if (pending <= 0)
        return localizedText("You'll be signed out, and your profile, rides, and connections on this device are deleted. "
                             "Rides already on tarvik stay in your account.");
    if (pending == 1)
        return localizedText("1 ride hasn't reached tarvik yet and will be lost. You'll be signed out, and your profile, "
                             "rides, and connections on this device are deleted. Rides already on tarvik stay in your account.");
    // The cast matches %lld, which takes a long long.
    return localizedText("%lld rides haven't reached tarvik yet and will be lost. You'll be signed out, and your profile, "
                         "rides, and connections on this device are deleted. Rides already on tarvik stay in your account.",
                         static_cast<long long>(pending));
}

} // namespace RiderRemoval

} // namespace tarvik
