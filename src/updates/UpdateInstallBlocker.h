#pragma once

#include <string_view>

namespace tarvik {

// Why the app holds an update back right now. The app only; the helper never sees one.
enum class UpdateInstallBlocker { activeRide, unsavedRide, unsavedWorkout };

// The English text the rider sees. It is also the translation key: the app's views look it up in
// their string table and fall back to it (this code has no Qt to translate with).
std::string_view message(UpdateInstallBlocker blocker);

} // namespace tarvik
