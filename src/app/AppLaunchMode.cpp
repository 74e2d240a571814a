/*
 * Derives the launch mode: self-test, gallery or test run each make it stand alone; only the
 * gallery changes the suite.
 */
#include "app/AppLaunchMode.h"

namespace tarvik {

AppLaunchMode AppLaunchMode::from(const ReviewFlags& flags, bool selfTest, bool isTestRun)
{
    AppLaunchMode mode;
    mode.selfTest = selfTest;
    mode.kitGallery = flags.hasUITest("kit-gallery");
    mode.standsAlone = selfTest || mode.kitGallery || isTestRun;
    if (mode.kitGallery)
        mode.settingsSuite = kitGallerySuite;
    return mode;
}

} // namespace tarvik
