#pragma once

namespace tarvik {

// The recovery record of an interrupted ride. No field of it is read yet: callers only ask
// whether one is stored.
struct ActiveRideSession {};

} // namespace tarvik
