/*
 * Finds out which OpenGL renderer the machine offers and switches Qt Quick to software drawing
 * when that is missing or itself runs on the CPU. startProbe forks a child that opens the
 * platform, creates a context and writes the renderer's name into a pipe. Later apply waits for
 * that text, reaps the child and sets the graphics API. A ChildAnswer owns the child's id and the
 * pipe's read end, and gives its answer once.
 */
#include "QuickRendererChoice.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik {

Q_LOGGING_CATEGORY(rendererChoiceLog, "tarvik.renderer")

namespace {

std::string lowered(std::string_view text)
{
    // Driver names vary in case, so both sides of the search are in lower case; the cast to
    // unsigned char keeps tolower defined for bytes above 127.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<std::string> openGLRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::optional<std::string> renderer;
    // glGetString may return null, from which no std::string may be built.
    if (text)
        renderer = std::string(text);
    context.doneCurrent();
    return renderer;
}

bool riderChose()
{
    // Only presence counts: a variable set to an empty value is a choice too.
    return std::getenv("QT_QUICK_BACKEND") || std::getenv("QSG_RHI_BACKEND") || std::getenv("QSG_INFO_FORCE_GL");
}

} // namespace

bool QuickRendererChoice::isSoftwareRasterizer(std::string_view renderer)
{
    const std::string name = lowered(renderer);
    // Mesa's CPU drivers and the generic software fallbacks of other stacks.
    constexpr std::array<std::string_view, 6> software {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                        "swiftshader", "microsoft basic render"};
    // A substring is enough: "llvmpipe (LLVM, 256 bits)" matches "llvmpipe".
    return std::any_of(software.begin(), software.end(), [&name](std::string_view s) { return name.find(s) != std::string::npos; });
}

bool QuickRendererChoice::prefersSoftware(const std::optional<std::string>& renderer, bool chosenByRider)
{
    if (chosenByRider)
        return false;
    return !renderer || isSoftwareRasterizer(*renderer);
}

QuickRendererChoice::ChildAnswer::ChildAnswer(const std::function<std::optional<std::string>()>& question)
{
    int ends[2] = {-1, -1};
    // On failure here or in fork, pid stays -1 and answer returns nothing at once.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return;
    }
    if (child == 0) {
        close(ends[0]);
        int status = 1;
        try {
            if (const std::optional<std::string> text = question()) {
                const std::size_t length = std::min(text->size(), maxAnswerBytes);
                std::size_t sent = 0;
                // A write may take only part of the bytes, so it repeats from where the last one
                // stopped.
                while (sent < length) {
                    const ssize_t n = write(ends[1], text->data() + sent, length - sent);
                    if (n <= 0)
                        break;
                    sent += std::size_t(n);
                }
                // A cut-off answer exits with 1, which makes the parent discard it.
                status = sent == length ? 0 : 1;
            }
        } catch (...) {
            // forked: in the forked child nothing may run but the exit below.
        }
        // Nothing of the parent's (its buffers, its exit handlers) runs twice.
        _exit(status);
    }
    // The parent must drop its write end, or read would never report the end after the child
    // exits.
    close(ends[1]);
    pid = child;
    fd = ends[0];
}

QuickRendererChoice::ChildAnswer::~ChildAnswer()
{
    // If nobody asked for the answer, this closes the pipe and ends and reaps the child; after an
    // earlier answer it does nothing.
    answer(0);
}

std::optional<std::string> QuickRendererChoice::ChildAnswer::answer(double limitSeconds)
{
    if (pid < 0)
        return std::nullopt;
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(limitSeconds));
    std::string text;
    bool ended = false;
    char buffer[512];
    // Exactly 4096 bytes are still allowed, so the loop goes on to see the pipe's end; one byte
    // more leaves it with `ended` false.
    while (text.size() <= maxAnswerBytes) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left < 0)
            break;
        pollfd watch {fd, POLLIN, 0};
        // Each wait is at most a second: with 2500 ms left it polls for 1000, 1000 and then about
        // 500.
        const int ready = poll(&watch, 1, int(std::min<long long>(left, 1000)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue; // the loop ends at the deadline
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ended = true;
            break;
        }
        text.append(buffer, std::size_t(n));
    }
    close(fd);
    fd = -1;
    if (!ended)
        kill(pid, SIGKILL); // this child only, by its id
    int status = 0;
    // Reaping the child leaves no zombie; a signal that interrupts the wait only restarts it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    // Text counts only from a child that closed the pipe and exited with 0, so part of an answer
    // before a crash is dropped.
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.size() > maxAnswerBytes)
        return std::nullopt;
    return text;
}

std::unique_ptr<QuickRendererChoice::ChildAnswer> QuickRendererChoice::startProbe(int argc, char** argv)
{
    if (riderChose())
        return nullptr;
    // The child opens the program's own platform (its arguments may name one) and asks OpenGL.
    std::vector<char*> arguments(argv, argv + argc);
    // By convention argv ends in a null pointer that argc does not count.
    arguments.push_back(nullptr);
    // QGuiApplication takes the count by reference and may remove arguments it handles, so it gets
    // writable copies that outlive it.
    return std::make_unique<ChildAnswer>([argc, arguments]() mutable {
        int count = argc;
        QGuiApplication application(count, arguments.data());
        return openGLRenderer();
    });
}

void QuickRendererChoice::apply(std::unique_ptr<ChildAnswer> probe)
{
    // This must come before the probe is read: startProbe returns null for a rider's choice, and
    // below null means no OpenGL.
    if (riderChose())
        return;
    // A driver that hangs or crashes on a first context gets the renderer that needs none.
    const std::optional<std::string> renderer = probe ? probe->answer(10) : std::nullopt;
    if (!prefersSoftware(renderer, false))
        return;
    qCInfo(rendererChoiceLog) << "pages drawn by Qt Quick's software renderer; OpenGL is"
                              << (renderer ? renderer->c_str() : "not available");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace tarvik
