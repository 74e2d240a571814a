#pragma once

#include "diagnostics/ReviewFlags.h"

#include <optional>
#include <string>

namespace tarvik {

// How this launch of the program runs, from its flags: the app itself, its self-test, or the
// design kit gallery, and what that means for the settings it may touch and for the one running
// app per user.
struct AppLaunchMode {
    // The gallery's own settings domain: trying its appearance switches never changes the rider's.
    static constexpr const char* kitGallerySuite = "tarvik.kit-gallery";

    bool selfTest = false;
    bool kitGallery = false;
    // Test and gallery runs neither forward to a running app nor take its place.
    bool standsAlone = false;
    // The settings suite of the window's appearance; none: the standard domain.
    std::optional<std::string> settingsSuite;

    static AppLaunchMode from(const ReviewFlags& flags, bool selfTest, bool isTestRun);
};

} // namespace tarvik
