#pragma once

#include "updates/client/AppUpdaterPhase.h"
#include "updates/exchange/UpdateInstallResult.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The sentences the app shows about updates. Each English text is also its translation key: the
// views look it up in their string table and fall back to it.
namespace UpdateCopy {

inline constexpr std::string_view checkAction = "Check for updates";

// Never empty.
std::string status(const AppUpdaterPhase& phase);
// "Updating", "Preparing" or "Update ready"; none for the other phases.
std::optional<std::string> barTitle(const AppUpdaterPhase& phase);
// The last install's outcome; none for an installed result without a version. `publicSite` (a
// build setting) ends the sentence of an installer that never started.
std::optional<std::string> installResult(const UpdateInstallResult& result, std::string_view publicSite);

} // namespace UpdateCopy
} // namespace tarvik
