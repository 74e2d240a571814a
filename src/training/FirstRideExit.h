#pragma once

namespace tarvik {

// How the rider left the first-ride onboarding; the app model keeps it as an optional value,
// absent until the onboarding ends.
enum class FirstRideExit { ride, search, library };

} // namespace tarvik
