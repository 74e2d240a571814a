// Where a sign's letters give way to their plain level, and which device draws that level.
#include "render/FineDetail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "gpu/Device.h"

namespace vw::renderer {
namespace {

// The capitals' height on screen is what counts: the switch comes nearer as the picture the scene
// is drawn in shrinks (the render scale), and with a wider view.
TEST(FineDetail, TheLettersReadableDistanceFollowsTheDrawnPicture) {
    const float fov = 0.9599311f; // the chase camera's
    struct Case {
        float height, fov, metres;
    };
    for (const Case c : {Case {720, fov, 69.15f}, Case {252, fov, 24.20f}, Case {180, fov, 17.29f},
                         Case {720, 2 * std::atan(1.0f), 36.0f}, Case {0, fov, 0.096f}, Case {720, NAN, 69.15f}}) {
        SCOPED_TRACE(c.height);
        EXPECT_NEAR(fineDetailTo(c.height, c.fov), c.metres, 0.01f);
        // Some 2 pixels tall at that distance.
        if (c.height >= 1 && std::isfinite(c.fov))
            EXPECT_NEAR(kFineDetailM / fineDetailTo(c.height, c.fov) * 0.5f * c.height / std::tan(c.fov / 2), kFineDetailPixels, 1e-3f);
    }
}

// The plain level far off is a CPU device's choice; the world's picture chooses on either device.
TEST(FineDetail, ACpuDeviceDrawsThePlainLevelUnlessThePictureSaysOtherwise) {
    struct Case {
        bool software;
        std::optional<bool> chosen;
        bool on;
    };
    for (const Case &c : {Case {true, std::nullopt, true}, Case {false, std::nullopt, false}, Case {true, false, false},
                          Case {false, true, true}}) {
        WorldSwitches::Picture picture;
        picture.plainFineDetail = c.chosen;
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(plainFineDetailOn(features, picture), c.on) << c.software << " " << c.chosen.value_or(-1);
    }
}

} // namespace
} // namespace vw::renderer
