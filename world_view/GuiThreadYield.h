#pragma once
// Where the graphics device is the CPU, the GUI thread gives the world's threads the cores first.
// A software device bins each frame on one thread while its rasteriser waits, then rasterises on
// all cores while binning waits (the driver never overlaps the two), so a core is free while it
// bins: GUI work that waits for those moments no longer slows the rasteriser. The GUI thread's
// nice value goes up once and, unprivileged, can never come down again, and threads inherit the
// value of the thread that starts them: world threads are therefore started from a thread of
// their own that keeps the priority the process started with.

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

class GuiThreadYield {
public:
    // How far the GUI thread's nice value rises.
    static constexpr int niceSteps = 10;
    // Whether the GUI thread yields: `TARVIK_GUI_YIELDS` set to "on" or "off" forces it, else it
    // does when Qt Quick draws on the CPU (its OpenGL is a software rasterizer, and so is the GPU).
    static bool chosen(bool cpuScene, const std::optional<std::string>& forced);
    static bool chosen(bool cpuScene);
    // Runs `start` on the starter thread, at the process's first priority, and returns once it ran.
    static void launch(const std::function<void()>& start);
    // The calling thread yields (once; later calls change nothing). Returns its nice value.
    static int yieldCallingThread();
    // The calling thread's nice value.
    static int niceValue();
};

} // namespace tarvik
