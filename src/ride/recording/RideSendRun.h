#pragma once

namespace tarvik {

// The kind of a background sending pass of an integration uploader.
enum class RideSendRun {
    immediate, // follows an event: a ride was just kept, or the connection was just confirmed
    periodic,  // the recurring account sync
};

} // namespace tarvik
