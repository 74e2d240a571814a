// The app's end of a world child that misbehaves: one that speaks wrongly, passes a short frame,
// dies or hangs ends as a failure of the world (its page falls back) and never holds up the app;
// and the real child ends itself on a message it refuses, leaving no process behind.

#include "WorldChildLink.h"
#include "WorldRenderer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <poll.h>

namespace tarvik::testing {
namespace {

std::string besideTest(const char* name)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "tarvik_world_child_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

VelmoraWorldRoute route()
{
    VelmoraWorldRoute r;
    r.points = {{46.05, 14.5, 300}, {46.06, 14.51, 310}, {46.07, 14.5, 305}};
    return r;
}

// A renderer whose world is drawn by `program`, ticked by the test on a clock of the test's.
struct ChildWorld {
    explicit ChildWorld(const std::string& program)
    {
        application();
        WorldRenderer::Options options;
        options.timer = false;
        options.clock = [this] { return clock.load(); };
        options.childProgram = program;
        renderer = std::make_unique<WorldRenderer>(route(), nullptr, VelmoraWorldStyle {},
                                                   VelmoraWorldAppearance::light, options);
        renderer->onError = [this](const std::string& text) {
            std::lock_guard<std::mutex> hold(lock);
            errors.push_back(text);
        };
        renderer->write([](WorldRenderer::Shared& s) {
            s.width = 32;
            s.height = 18;
        });
        renderer->start();
    }
    std::vector<std::string> failures()
    {
        std::lock_guard<std::mutex> hold(lock);
        return errors;
    }
    // Ticks until the world fails, for at most a generous while; each tick returns at once.
    std::string tickUntilFailed()
    {
        QElapsedTimer guard;
        guard.start();
        while (failures().empty() && guard.elapsed() < 30000) {
            renderer->stepNow();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        const auto all = failures();
        return all.empty() ? std::string() : all.front();
    }
    // Ticks until the world fails or has shown `wanted` pictures; once it has shown the first,
    // the child hears SIGUSR1 (the hostile ones then cut their surface under the next copy).
    int tickThroughSurface(int wanted)
    {
        QElapsedTimer guard;
        guard.start();
        std::shared_ptr<const QImage> last;
        int shown = 0;
        bool signalled = false;
        while (failures().empty() && shown < wanted && guard.elapsed() < 30000) {
            renderer->stepNow();
            if (auto f = renderer->newestFrame(); f && f != last) {
                last = std::move(f);
                ++shown;
            }
            if (shown > 0 && !signalled) {
                if (const int pid = renderer->probe().childProcess; pid > 0)
                    ::kill(pid, SIGUSR1);
                signalled = true;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        return shown;
    }
    std::atomic<double> clock {100};
    std::mutex lock;
    std::vector<std::string> errors;
    std::unique_ptr<WorldRenderer> renderer;
};

// Whether the process ends within a generous while; the link kills and reaps it off the test's
// thread; once seen gone it counts as gone.
bool endsSoon(int pid)
{
    QElapsedTimer guard;
    guard.start();
    while (guard.elapsed() < 30000) {
        if (!WorldChildLink::alive(pid))
            return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return false;
}

class FakeChild : public ::testing::Test {
protected:
    void use(const char* mode) { setenv("TARVIK_FAKE_WORLD_CHILD", mode, 1); }
    void TearDown() override { unsetenv("TARVIK_FAKE_WORLD_CHILD"); }
    const std::string program = besideTest("tarvik_fake_world_child");
};

TEST_F(FakeChild, AChildThatSpeaksWronglyOrPassesAShortFrameIsAFailure)
{
    struct Case {
        const char* mode;
        const char* failure;
    };
    for (const Case c : {Case {"garbage", "unknown type 999"}, Case {"short-frame", "a frame its surface cannot hold"}}) {
        use(c.mode);
        ChildWorld world(program);
        const std::string failure = world.tickUntilFailed();
        EXPECT_NE(failure.find(c.failure), std::string::npos) << c.mode << ": " << failure;
        const auto probe = world.renderer->probe();
        EXPECT_TRUE(probe.failed);
        EXPECT_EQ(probe.childProcess, 0) << "the child is let go";
        EXPECT_EQ(world.renderer->newestFrame(), nullptr) << "nothing of a short frame shows";
    }
}

TEST_F(FakeChild, OnlyASurfaceSealedAtItsSizeIsMapped)
{
    // Unsealed, or sealed against growing only: it could be cut under the copy of a picture,
    // which would end the app. Refused before it is mapped.
    for (const char* mode : {"unsealed", "grow-sealed"}) {
        use(mode);
        ChildWorld world(program);
        EXPECT_EQ(world.tickThroughSurface(2), 0) << mode << ": nothing of it shows";
        EXPECT_EQ(world.failures(), std::vector<std::string> {"world child: a surface that is not sealed"}) << mode;
        EXPECT_EQ(world.renderer->probe().childProcess, 0) << mode << ": the child is let go";
    }
    // Sealed: the child's attempt to cut it fails, and both pictures show.
    use("sealed-shrink");
    ChildWorld world(program);
    EXPECT_EQ(world.tickThroughSurface(2), 2);
    EXPECT_TRUE(world.failures().empty()) << world.failures().front();
}

TEST_F(FakeChild, AMessageOnlyTheAppSendsIsRefusedFromItsHeader)
{
    // A start of 1,000 MiB from the child: refused as it begins, never buffered.
    use("start");
    ChildWorld world(program);
    EXPECT_EQ(world.tickUntilFailed(), "world child: a message of type 1 only the app sends");
    EXPECT_EQ(world.renderer->probe().childProcess, 0);
}

TEST_F(FakeChild, AChildThatDiesOrCannotStartIsAFailure)
{
    use("exit");
    ChildWorld dies(program);
    EXPECT_EQ(dies.tickUntilFailed(), "world child ended");
    ChildWorld missing(besideTest("no-such-world-child"));
    EXPECT_NE(missing.tickUntilFailed().find("world child not started"), std::string::npos);
}

TEST_F(FakeChild, AChildThatLeavesATickUnansweredTooLongIsAFailureAndIsKilled)
{
    use("hang");
    ChildWorld world(program);
    world.renderer->stepNow(); // starts it, sends the first tick
    world.renderer->stepNow();
    const int pid = world.renderer->probe().childProcess;
    ASSERT_GT(pid, 0);
    world.clock = 100 + WorldRenderer::childSilenceSeconds - 1;
    world.renderer->stepNow();
    EXPECT_TRUE(world.failures().empty()) << "a slow build is no hang";
    world.clock = 100 + WorldRenderer::childSilenceSeconds + 1;
    world.renderer->stepNow();
    ASSERT_EQ(world.failures(), std::vector<std::string> {"world child does not answer"});
    // It reads on and would never end by itself: it is killed and reaped.
    EXPECT_TRUE(endsSoon(pid));
}

// Stops a process and waits until it is stopped.
void stop(int pid)
{
    ::kill(pid, SIGSTOP);
    QElapsedTimer guard;
    guard.start();
    for (;;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        if ((close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T') || guard.elapsed() > 30000)
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

TEST_F(FakeChild, AChildThatHasDrawnAndStopsAnsweringIsLostAfterAFewSecondsUnlessItBuilds)
{
    use("answers");
    struct Case {
        const char* name;
        bool newLight; // the unanswered tick brings a change of light: the child builds anew
        double silence;
    };
    for (const Case c : {Case {"drawing", false, WorldRenderer::childStallSeconds},
                         Case {"building anew", true, WorldRenderer::childSilenceSeconds}}) {
        ChildWorld world(program);
        std::vector<std::string> lost;
        world.renderer->onLost = [&](const std::string& text) { lost.push_back(text); };
        // Until it has said it drew and has answered every tick: the ticks sent before it said
        // so may have waited for a build.
        QElapsedTimer guard;
        guard.start();
        for (;;) {
            world.renderer->stepNow();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            const auto p = world.renderer->probe();
            if (p.presentedFrames >= 2 && !p.childTickAwaited)
                break;
            ASSERT_LT(guard.elapsed(), 30000) << c.name;
        }
        const int pid = world.renderer->probe().childProcess;
        ASSERT_GT(pid, 0);
        stop(pid);
        if (c.newLight)
            world.renderer->write([](WorldRenderer::Shared& s) { s.appearance = VelmoraWorldAppearance::dark; });
        const double from = world.clock;
        world.renderer->stepNow(); // the tick it leaves unanswered
        world.clock = from + c.silence - 1;
        world.renderer->stepNow();
        EXPECT_TRUE(lost.empty()) << c.name;
        world.clock = from + c.silence + 1;
        world.renderer->stepNow();
        EXPECT_EQ(lost, std::vector<std::string> {"world child does not answer"}) << c.name;
        EXPECT_TRUE(world.failures().empty()) << c.name << ": a loss, not a world that cannot draw";
        EXPECT_EQ(world.renderer->probe().childProcess, 0) << c.name;
        EXPECT_TRUE(endsSoon(pid)) << c.name << ": killed and reaped";
    }
}

// Waits for the real child's socket to close: it ended itself.
void expectEnds(WorldChildLink& link)
{
    QElapsedTimer guard;
    guard.start();
    std::string why;
    while (why.empty() && guard.elapsed() < 30000) {
        pollfd p {link.socket(), POLLIN, 0};
        poll(&p, 1, 100);
        try {
            link.read({});
        } catch (const Error& e) {
            why = e.description();
        }
    }
    EXPECT_EQ(why, "world child ended");
}

TEST(WorldChild, TheChildEndsOnAMessageItRefusesAndLeavesNoProcess)
{
    const std::string program = WorldChildLink::locate();
    ASSERT_FALSE(program.empty()) << "the child is built beside its tests";
    using P = WorldChildProtocol;
    std::vector<pid_t> gone;
    {
        WorldChildLink link(program);
        ASSERT_TRUE(link.send(P::Type(999)));
        expectEnds(link);
        gone.push_back(link.pid());
    }
    {
        // Inputs before the world's start.
        WorldChildLink link(program);
        P::Inputs inputs;
        ASSERT_TRUE(link.send(P::Type::inputs, P::encode(inputs)));
        expectEnds(link);
        gone.push_back(link.pid());
    }
    {
        // A start whose course count runs past its message.
        WorldChildLink link(program);
        ASSERT_TRUE(link.send(P::Type::start, std::vector<uint8_t>(8, 0xFF)));
        expectEnds(link);
        gone.push_back(link.pid());
    }
    QElapsedTimer guard;
    guard.start();
    auto anyAlive = [&] {
        for (pid_t pid : gone)
            if (WorldChildLink::alive(pid))
                return true;
        return false;
    };
    // The reading that ended the wait decides, not a second one taken after it.
    bool alive = anyAlive();
    while (alive && guard.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        alive = anyAlive();
    }
    EXPECT_FALSE(alive) << "each child is reaped once its link goes";
}

// A cache folder that cannot be written (a full filesystem, a file in its place): the child runs
// with the driver's disk cache off, which would otherwise end it with SIGBUS; a writable one keeps
// the cache on. The child here only says what it was given.
TEST(WorldChild, AChildWhoseCacheFolderCannotBeWrittenRunsWithTheDriversDiskCacheOff)
{
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "world-child-cache";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const auto program = root / "says-cache";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"${MESA_SHADER_CACHE_DISABLE:-on}\" >&3\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::ofstream(root / "taken") << "x";
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    unsetenv("MESA_SHADER_CACHE_DIR");
    unsetenv("MESA_GLSL_CACHE_DIR");
    unsetenv("MESA_GLSL_CACHE_DISABLE");
    const auto heard = [&](const std::filesystem::path& cacheHome) {
        setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
        WorldChildLink link(program.string());
        std::string said;
        // Until the child's line has come or it closed its end: an answer of its own, bounded.
        while (said.find('\n') == std::string::npos) {
            pollfd p {link.socket(), POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0)
                break;
            char bytes[64];
            const ssize_t n = ::read(link.socket(), bytes, sizeof bytes);
            if (n <= 0)
                break;
            said.append(bytes, size_t(n));
        }
        return said;
    };
    EXPECT_EQ(heard(root / "taken"), "true\n");
    EXPECT_EQ(heard(root / "cache"), "on\n");
    unsetenv("XDG_CACHE_HOME");
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace tarvik::testing
