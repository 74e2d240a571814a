#pragma once

#include <QLoggingCategory>

namespace tarvik {

// The system log of the ride's desktop reactions (keep-awake, audio, battery): they never stop a
// ride, so their failures are only noted here.
Q_DECLARE_LOGGING_CATEGORY(rideDesktopLog)

} // namespace tarvik
