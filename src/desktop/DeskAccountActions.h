#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The account page's choices and texts that do not depend on a view: which power metric is being
// edited, which action the error notice offers, and the notes beside the account actions.
namespace DeskAccountActions {

enum class Metric { weight, ftp, maxHeartRate };

// "weight", "ftp", "maxHeartRate".
std::string_view toString(Metric metric);
std::optional<Metric> parseMetric(std::string_view text);
// "Weight", "FTP", "Max heart rate".
std::string title(Metric metric);

// What the error notice offers beside its text.
enum class ErrorAction { signInAgain, tryAgain, none };
// Sign in again when the account needs it, try again while a session is held, else nothing.
ErrorAction errorAction(bool authenticationRequired, bool hasSession);
// "signInAgain", "tryAgain", "none".
std::string_view toString(ErrorAction action);

// "Permanently removes your account and its online data." or "Requesting account deletion…".
std::string deletionNote(bool requesting);
// "Anyone on this computer can open your profile." or "Asked for when someone opens your profile.".
std::string pinNote(bool hasPIN);
// "Set PIN…" or "Change…".
std::string pinButton(bool hasPIN);
// "Signs you out and deletes your profile and rides on this computer." or "Removing…".
std::string removalNote(bool removing);

} // namespace DeskAccountActions

namespace RiderRemoval {
// The warning before a profile leaves this computer, counting the rides not uploaded yet.
std::string message(int pending);
} // namespace RiderRemoval

} // namespace tarvik
