#include "GuiFramePacer.h"

#include "CpuSceneSwitch.h"

#include "foundation/Scheduler.h"
#include "foundation/qt/LiveScheduler.h"

#include <cmath>
#include <cstdlib>

namespace tarvik {

namespace {

GuiFramePacer* guiThreadPacer = nullptr;

} // namespace

bool GuiFramePacer::chosen(bool cpuScene, const std::optional<std::string>& forced)
{
    return CpuSceneSwitch::chosen(cpuScene, forced);
}

bool GuiFramePacer::chosen(bool cpuScene) { return CpuSceneSwitch::chosen(cpuScene, "TARVIK_GUI_PACED"); }

bool GuiFramePacer::stepsOnTimer(double now, std::optional<double> lastWorldFrame, std::optional<double> lastStep)
{
    const bool worldLeads = lastWorldFrame && now - *lastWorldFrame < worldGapSeconds;
    if (!worldLeads || !lastStep)
        return true;
    // Within a millisecond of the longest wait counts as due: the timer's steps are whole milliseconds.
    return now - *lastStep >= longestSeconds - 0.001;
}

GuiFramePacer::GuiFramePacer(Scheduler& s, QObject* parent) : QAnimationDriver(parent), scheduler(s) {}

GuiFramePacer::~GuiFramePacer()
{
    if (guiThreadPacer == this)
        guiThreadPacer = nullptr;
}

GuiFramePacer& GuiFramePacer::forGuiThread()
{
    if (!guiThreadPacer) {
        // Both live as long as the process: Qt's animation timer keeps the driver until the end,
        // and the thread's timer state goes before any static would.
        auto* live = new LiveScheduler;
        guiThreadPacer = new GuiFramePacer(*live);
        guiThreadPacer->install();
    }
    return *guiThreadPacer;
}

GuiFramePacer* GuiFramePacer::installedForGuiThread() { return guiThreadPacer; }

// Qt's animation timer counts from the driver's start, as Qt's own driver does.
qint64 GuiFramePacer::elapsed() const
{
    if (!isRunning())
        return 0;
    return qint64(std::llround((scheduler.continuousSeconds() - startedAt) * 1000));
}

void GuiFramePacer::start()
{
    startedAt = scheduler.continuousSeconds();
    QAnimationDriver::start();
    ticks = scheduler.every(timerSeconds, [this] { check(); });
}

void GuiFramePacer::stop()
{
    ticks.cancel();
    QAnimationDriver::stop();
}

void GuiFramePacer::worldFrame()
{
    lastWorldFrame = scheduler.continuousSeconds();
    if (!isRunning())
        return;
    ++byWorld;
    step();
}

void GuiFramePacer::check()
{
    if (!isRunning() || !stepsOnTimer(scheduler.continuousSeconds(), lastWorldFrame, lastStep))
        return;
    ++byTimer;
    step();
}

void GuiFramePacer::step()
{
    lastStep = scheduler.continuousSeconds();
    advance();
}

} // namespace tarvik
