#pragma once

#include "events/store/DeskSocial.h"

namespace tarvik {

// What the tests read inside DeskSocial: state the program keeps to itself.
struct DeskSocialInternals {
    static bool isSendingGoing(const DeskSocial& it, const std::string& eventID) { return it.sendingGoing.contains(eventID); }
};

} // namespace tarvik
