/*
 * Defines the category the header declares; Qt's logging rules address it by this dotted name.
 */
#include "ride/controller/desktop/RideDesktopLog.h"

namespace tarvik {

Q_LOGGING_CATEGORY(rideDesktopLog, "tarvik.ride.desktop")

} // namespace tarvik
