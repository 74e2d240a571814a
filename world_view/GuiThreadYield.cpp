#include "GuiThreadYield.h"

#include "CpuSceneSwitch.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tarvik {
namespace {

// Started by the first launch, before any thread yields, and kept for the process's life.
class Starter {
public:
    static Starter& shared()
    {
        static Starter* starter = new Starter; // never destroyed: threads may start until exit
        return *starter;
    }

    void run(const std::function<void()>& work)
    {
        if (std::this_thread::get_id() == thread.get_id()) {
            work();
            return;
        }
        bool done = false;
        std::unique_lock<std::mutex> hold(lock);
        jobs.push_back([&] {
            work();
            std::lock_guard<std::mutex> finished(lock);
            done = true;
            changed.notify_all();
        });
        changed.notify_all();
        changed.wait(hold, [&] { return done; });
    }

private:
    Starter()
        : thread([this] { loop(); })
    {
        thread.detach();
    }

    void loop()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> hold(lock);
                changed.wait(hold, [&] { return !jobs.empty(); });
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }

    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;
    std::thread thread;
};

pid_t callingThread() { return pid_t(syscall(SYS_gettid)); }

} // namespace

bool GuiThreadYield::chosen(bool cpuScene, const std::optional<std::string>& forced)
{
    return CpuSceneSwitch::chosen(cpuScene, forced);
}

bool GuiThreadYield::chosen(bool cpuScene) { return CpuSceneSwitch::chosen(cpuScene, "TARVIK_GUI_YIELDS"); }

void GuiThreadYield::launch(const std::function<void()>& start) { Starter::shared().run(start); }

int GuiThreadYield::niceValue()
{
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(callingThread()));
    return errno == 0 ? nice : 0;
}

int GuiThreadYield::yieldCallingThread()
{
    // The starter exists before the first yield, so it keeps the first priority.
    Starter::shared();
    thread_local bool yielded = false;
    const int nice = niceValue();
    if (yielded)
        return nice;
    yielded = true;
    // Linux keeps a nice value per thread: this one alone goes up.
    if (setpriority(PRIO_PROCESS, id_t(callingThread()), std::min(nice + niceSteps, 19)) != 0)
        return nice;
    return niceValue();
}

} // namespace tarvik
