// The C boundary's own rules, without a GPU: names, cuts, styles and the last-error slot.
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

#include "ffi/Guard.h"
#include "ffi/Handles.h"
#include "velmora_world.h"

namespace vw {

// The return value is the name's full length in bytes without the NUL, whatever the buffer holds,
// so a caller can tell a cut name by comparing it with the buffer size.
TEST(CInterface, GpuNameCutsNeverSplitACharacter) {
    VwWorld w;
    w.gpuName = "GPU \xC3\xA9\xE2\x82\xAC"; // "GPU é€", 9 bytes
    char buf[16];
    EXPECT_EQ(vw_world_gpu_name(&w, buf, 1), 9);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(vw_world_gpu_name(&w, buf, 6), 9); // room for 5 bytes: the cut would split é
    EXPECT_STREQ(buf, "GPU ");
    EXPECT_EQ(vw_world_gpu_name(&w, buf, 8), 9); // 7 bytes: é fits, € does not
    EXPECT_STREQ(buf, "GPU \xC3\xA9");
    EXPECT_EQ(vw_world_gpu_name(&w, buf, sizeof buf), 9);
    EXPECT_STREQ(buf, w.gpuName.c_str());
}

// Each text is trimmed and blank ones are dropped. The last two share one pair of brackets, which
// vanishes when both are blank; a driver text equal to the name is still kept.
TEST(CInterface, GpuNameJoinsTheDriverTexts) {
    EXPECT_EQ(ffi::gpuName("  llvmpipe  ", "", " "), "llvmpipe");
    EXPECT_EQ(ffi::gpuName("llvmpipe", " llvmpipe ", ""), "llvmpipe (llvmpipe)");
    EXPECT_EQ(ffi::gpuName("llvmpipe", "llvmpipe", "Mesa 22.3.6"), "llvmpipe (llvmpipe Mesa 22.3.6)");
}

TEST(CInterface, StyleConversion) {
    WorldStyle none = ffi::styleOf(nullptr);
    EXPECT_EQ(none.seed, 7u);
    EXPECT_EQ(none.rider_colors, rider::RiderColors::fromSrgb(0x5f1bd6, 0x1c1d22, 0xe9e8e3));
    // In field order: jersey, accent, frame, exaggeration, seed, appearance, tier. The NaN
    // exaggeration must fall back to 1.
    VwWorldStyle s {0xffffff, 0, 0x808080, NAN, 3, 2, 9};
    WorldStyle st = ffi::styleOf(&s);
    EXPECT_EQ(st.terrain_exaggeration, 1.0f);
    EXPECT_FALSE(st.dark);        // appearance 2 is light
    EXPECT_TRUE(st.quality.msaa); // tier 9 is full
    EXPECT_EQ(st.quality.debug(), WorldQuality::full().debug());
    // Pins the exact text, so a new quality field or a changed reduced value must be entered here
    // too.
    EXPECT_EQ(WorldQuality::reduced().debug(),
              "WorldQuality { msaa: true, rider_shadow: true, trees: true, grass: true, haze: true, lens_blur: false, "
              "rider_detail: 0.6, scenery_detail: 0.5, min_render_scale: 0.5 }");
    // The frame's 0x80 turned from sRGB to linear: ((128/255 + 0.055) / 1.055)^2.4 = 0.2159.
    EXPECT_NEAR(st.rider_colors.frame.x, 0.2159f, 1e-4);
    s.appearance = 1;
    s.terrain_exaggeration = 2;
    EXPECT_TRUE(ffi::styleOf(&s).dark);
    EXPECT_EQ(ffi::styleOf(&s).terrain_exaggeration, 2.0f);
}

TEST(CInterface, LastErrorIsPerThreadKeepsNulsAsBlanksAndSurvivesSuccess) {
    // The explicit length of 3 keeps the inner NUL, where a plain literal would end at "a".
    ffi::setError(std::string("a\0b", 3));
    EXPECT_STREQ(vw_last_error(), "a b");
    std::string other = "unset";
    // The text is copied inside the thread, since its slot belongs to that thread, and joined
    // before the read. Starting from "unset" shows that the empty result was really fetched.
    std::thread([&] { other = vw_last_error(); }).join();
    EXPECT_EQ(other, "");
    EXPECT_EQ(vw_abi_version(), 7);
    EXPECT_STREQ(vw_last_error(), "a b");
    // A caught internal fault becomes the panic text.
    int r = ffi::guarded(-1, true, []() -> int { throw std::runtime_error("boom"); });
    EXPECT_EQ(r, -1);
    EXPECT_STREQ(vw_last_error(), "velmora-world panicked: boom");
    // An int carries no message, so the text falls back to the plain word.
    ffi::guarded(-1, true, []() -> int { throw 42; });
    EXPECT_STREQ(vw_last_error(), "velmora-world panicked: panic");
}

} // namespace vw

#include "render/RiderAsset.h"

namespace vw {

TEST(CInterface, TheReferenceRidersMakeHandlesOfTheirOwnBodies) {
    for (int body : {0, 1}) {
        const auto bytes = skinning::referenceRider(body);
        VwRiderAsset *asset = vw_rider_asset_create(bytes.data(), bytes.size());
        // Must stop the test on null, as the next line reads through the handle.
        ASSERT_NE(asset, nullptr) << vw_last_error();
        EXPECT_EQ(asset->body, body);
        vw_rider_asset_destroy(asset);
    }
}

} // namespace vw
