#pragma once

#include "updates/client/UpdateNotifications.h"

namespace tarvik {

// What the tests read inside UpdateNotifications: state the program keeps to itself.
struct UpdateNotificationsInternals {
    // The number the service gave the notification on show, once its answer came; 0 before.
    static uint shownNotification(const UpdateNotifications& it) { return it.shown; }
};

} // namespace tarvik
