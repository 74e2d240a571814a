#pragma once

namespace tarvik {

// What keeps an update from installing, in order of weight.
enum class UpdateInstallBlocker { activeRide, unsavedRide, unsavedWorkout };

} // namespace tarvik
