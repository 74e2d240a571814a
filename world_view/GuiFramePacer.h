#pragma once
// Where the graphics device is the CPU, the GUI thread's animations step with the world's frames.
// Qt Quick's software renderer has no display to wait for: Qt's own animation timer steps at
// 60 Hz, out of step with a world drawn at some 20 frames a second, and every step and every world
// frame is a window frame of its own, three or four for each world frame. Each costs the window's
// thread its sync, its drawing and its copy to the screen, on cores the world's rasteriser needs.
// Stepped when a world frame comes, the animations' changes go to the screen in the frame that
// shows the world anyway. While no world frames come (no world, or one held still), the
// animations step on the pacer's own timer at Qt's usual rate; a world slower than
// `longestSeconds` a frame gets a step of the timer's in between.

#include <QAnimationDriver>

#include "foundation/ScheduledWork.h"

#include <optional>
#include <string>

namespace tarvik {

class Scheduler;

class GuiFramePacer : public QAnimationDriver {
    Q_OBJECT

public:
    // The timer's step while the world leads none: Qt's own animation interval.
    static constexpr double timerSeconds = 0.016;
    // A world whose last frame came longer ago than this leads no more.
    static constexpr double worldGapSeconds = 0.25;
    // The longest the animations go without a step while a world leads.
    static constexpr double longestSeconds = 1.0 / 15;

    // Whether the pacer steps the GUI thread's animations: `TARVIK_GUI_PACED` set to "on" or "off"
    // forces it, else it does when Qt Quick draws on the CPU and the world is drawn in this process.
    static bool chosen(bool cpuScene, const std::optional<std::string>& forced);
    static bool chosen(bool cpuScene);
    // Whether a check of the timer at `now` steps the animations, given when the last world frame
    // came and when they last stepped.
    static bool stepsOnTimer(double now, std::optional<double> lastWorldFrame, std::optional<double> lastStep);

    // Steps on `scheduler`'s timers and reads its clock; lives on its owner thread.
    explicit GuiFramePacer(Scheduler& scheduler, QObject* parent = nullptr);
    ~GuiFramePacer() override;

    // The pacer installed for the calling (GUI) thread, made and installed on the first call.
    static GuiFramePacer& forGuiThread();
    // The GUI thread's pacer if one was installed, else none.
    static GuiFramePacer* installedForGuiThread();

    // A world frame is about to be shown: the animations step now, into the same window frame.
    void worldFrame();
    // Steps taken, for tests: by world frames and by the timer.
    int worldSteps() const { return byWorld; }
    int timerSteps() const { return byTimer; }

    qint64 elapsed() const override;

protected:
    void start() override;
    void stop() override;

private:
    void check();
    void step();

    Scheduler& scheduler;
    double startedAt = 0;
    std::optional<double> lastWorldFrame, lastStep;
    ScheduledWork ticks;
    int byWorld = 0, byTimer = 0;
};

} // namespace tarvik
