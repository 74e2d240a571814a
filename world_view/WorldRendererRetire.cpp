// A renderer's end: its thread stopped, or the renderer retired to end on its own and joined as
// the application goes.

#include "WorldRenderer.h"

#include "GuiFramePacer.h"
#include "GuiThreadYield.h"
#include "ShownFrame.h"
#include "WorldChildLink.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <condition_variable>
#include <cmath>
#include <limits>
#include <set>

#include <malloc.h>

namespace tarvik {

void WorldRenderer::shutdown()
{
    if (!thread)
        return;
    // Not `running()`: a thread in its last act (sending `finished`, destroying the world) no
    // longer counts as running, yet still uses this renderer and its thread object. Waiting on a
    // thread that has ended returns at once.
    thread->quit();
    thread->wait();
}

namespace {

// The retired renderers whose threads have not ended yet; main thread only.
std::set<WorldRenderer*>& retiredRenderers()
{
    static std::set<WorldRenderer*> all;
    return all;
}

} // namespace

void WorldRenderer::retire(std::unique_ptr<WorldRenderer> renderer)
{
    if (!renderer)
        return;
    // Nothing of the host is reached from here on: its callbacks and the work already posted go.
    renderer->write([](Shared& s) {
        s.provider = [] { return VelmoraWorldRideState {}; };
        s.positionCallback = nullptr;
        s.standingCallback = nullptr;
        s.frameCallback = nullptr;
    });
    {
        std::lock_guard<std::mutex> hold(renderer->mainLock);
        renderer->mainContext.reset();
    }
    if (!renderer->running())
        return; // deleted here, once its thread has ended (it may be in its last act)
    WorldRenderer* raw = renderer.release();
    retiredRenderers().insert(raw);
    // A thread still running at the end would use the device's driver while the process tears
    // it down: the last ones are waited for as the application goes, or at exit without one.
    static const bool joinsAtEnd = [] {
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { joinRetired(); });
        qAddPostRoutine(joinRetired);
        std::atexit(joinRetired);
        return true;
    }();
    (void)joinsAtEnd;
    // The thread's last act destroys the world there (see the constructor); then it goes here.
    raw->retiredWatch = QObject::connect(
        raw->thread.get(), &QThread::finished, QCoreApplication::instance(), [raw] {
            if (retiredRenderers().erase(raw) == 0)
                return; // joined meanwhile
            delete raw;
        },
        Qt::QueuedConnection);
    raw->thread->quit();
}

void WorldRenderer::joinRetired()
{
    auto all = std::move(retiredRenderers());
    retiredRenderers().clear();
    for (WorldRenderer* r : all) {
        // Its end is not posted to an application that may be going itself.
        QObject::disconnect(r->retiredWatch);
        delete r; // waits for its thread
    }
}

int WorldRenderer::retiredCount() { return int(retiredRenderers().size()); }

} // namespace tarvik
