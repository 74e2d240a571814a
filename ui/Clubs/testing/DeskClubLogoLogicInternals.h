#pragma once

#include "Clubs/DeskClubLogoLogic.h"

#include <utility>

namespace tarvik {

// What the tests set inside DeskClubLogoLogic: where its files are read (the thread pool unless a
// test runs the jobs itself).
struct DeskClubLogoLogicInternals {
    static void setRunner(DeskClubLogoLogic& logic, BackgroundRunner runner)
    {
        logic.runner = std::move(runner);
    }
};

} // namespace tarvik
