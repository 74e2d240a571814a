#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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

    // A question answered by a child process of its own: what the child loads to answer (an
    // OpenGL driver with its shader compiler, some 50 MB that a driver never unloads) goes with it.
    // The child answers at most `maxAnswerBytes`; a child that fails, crashes or takes longer than
    // the limit answers nothing.
    class ChildAnswer {
    public:
        static constexpr std::size_t maxAnswerBytes = 4096;
        // Forks now; the child runs `question` and ends. Fork while the process has one thread
        // (before the application object), so nothing the child needs is held by another.
        explicit ChildAnswer(const std::function<std::optional<std::string>()>& question);
        ~ChildAnswer();
        ChildAnswer(const ChildAnswer&) = delete;
        ChildAnswer& operator=(const ChildAnswer&) = delete;
        // Waits for the answer for at most `limitSeconds`; a child still running then is killed.
        std::optional<std::string> answer(double limitSeconds);

    private:
        int pid = -1;
        int fd = -1;
    };

    // Starts reading the OpenGL renderer in a child process (none when the rider chose a renderer);
    // `argc` and `argv` are the program's, so the child opens the same platform. Call first in
    // main, before the application object.
    static std::unique_ptr<ChildAnswer> startProbe(int argc, char** argv);
    // Applies the choice from the child's answer. Call after the application object exists and
    // before any Qt Quick window.
    static void apply(std::unique_ptr<ChildAnswer> probe);
};

} // namespace tarvik
