#pragma once

namespace tarvik {

// The kind of a background sending pass of an integration uploader.
enum class RideSendRun {
    immediate, // follows an event: a ride was just kept, the connection was just confirmed, a wake
    periodic,  // the recurring account sync
    asked,     // the rider asked for it: like immediate, but a ride waiting out its back-off goes too
};

} // namespace tarvik
