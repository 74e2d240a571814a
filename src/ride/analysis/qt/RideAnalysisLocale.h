#pragma once

#include "foundation/Calendar.h"

namespace tarvik {

// The display locale for the analysis below Qt: its decimal symbols for ride statistics and its
// day and abbreviated month for the debrief's dates; and the rider's current calendar (the
// system's time zone, the week starting on the locale's first weekday).
class RideAnalysisLocale {
public:
    // Installs the providers that follow AppLocale::display(); the app calls it once at start.
    static void install();
    static Calendar calendar();
};

} // namespace tarvik
