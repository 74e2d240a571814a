#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// Which renderer Qt Quick draws the pages with, chosen before the first window. Where OpenGL is
// itself a software rasterizer (llvmpipe and its kin), Qt Quick's own software renderer draws the
// same pages for less: no OpenGL context, render thread or GPU-side copies of every texture, a
// first frame seconds sooner, and the cores left to the world, which has its own device.
class QuickRendererChoice {
public:
    // True when an OpenGL renderer string names a software rasterizer.
    static bool isSoftwareRasterizer(std::string_view renderer);
    // True when Qt Quick should use its software renderer: no renderer could be read (no OpenGL
    // at all) or it is a software one; never when the rider chose a renderer through Qt's own
    // variables (`QT_QUICK_BACKEND`, `QSG_RHI_BACKEND`).
    static bool prefersSoftware(const std::optional<std::string>& renderer, bool chosenByRider);
    // Reads the OpenGL renderer through a throw-away offscreen context and applies the choice.
    // Call after the application object exists and before any Qt Quick window.
    static void apply();
};

} // namespace tarvik
