/*
 * Turns socket traffic into renderer calls on the Qt event loop. readable() gathers bytes, hands
 * each decoded message to apply(), and only after the whole batch steps the renderer, at most
 * once. apply() needs a start message first, because that is what builds the renderer the other
 * messages change. After a step, publish() copies the newest picture into memory shared with the
 * app and announces it. Answers go out through send(), which refuses once end() has recorded why
 * the child stops.
 */
#include "WorldChildServer.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvik {
namespace {

Q_LOGGING_CATEGORY(childLog, "tarvik.world.child")

using P = WorldChildProtocol;

} // namespace

WorldChildServer::WorldChildServer(int socket) : fd(socket)
{
    notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, [this] { readable(); });
}

// The renderer is shut down and destroyed first, while the members its callbacks reach still
// exist; the mapping goes last.
WorldChildServer::~WorldChildServer()
{
    if (renderer)
        renderer->shutdown();
    renderer.reset();
    if (surface)
        munmap(surface, surfaceSize);
}

void WorldChildServer::end(const std::string& reason)
{
    // The first reason stands: a send() that fails while the child is already ending cannot
    // replace it.
    if (ended)
        return;
    ended = reason;
    // A closed socket stays readable, so an enabled notifier could fire again before the event
    // loop leaves.
    notifier->setEnabled(false);
    // An empty reason means the app went away and gives exit code 0; a refusal or a failure gives
    // 3.
    QCoreApplication::exit(reason.empty() ? 0 : 3);
}

void WorldChildServer::readable()
{
    // Everything that has come in, then one tick for all the ticks among it: a child that was
    // busy building its world does not draw the ticks it missed one by one.
    bool closed = false;
    // At most 64 reads of 64 KiB, so 4 MiB a call, keep a busy sender from holding the loop here;
    // what is left makes the notifier fire again.
    for (int i = 0; i < 64; ++i) {
        uint8_t buffer[64 * 1024];
        const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // Zero is an orderly close and a negative value a real error; both count as closed, but
        // what was read before is still applied below.
        if (n <= 0) {
            closed = true;
            break;
        }
        // Kept in a member, since a read can stop in the middle of a message and the rest comes
        // with a later call.
        in.insert(in.end(), buffer, buffer + n);
    }
    try {
        for (const auto& message : P::take(in, P::Sender::app))
            apply(message);
    } catch (const Error& e) {
        qCWarning(childLog, "%s", e.description().c_str());
        end(e.description());
        return;
    }
    if (closed) {
        end({});
        return;
    }
    // Three ticks in one batch give one step and one answer. The picture is announced before
    // `ticked`, and `ticked` goes out even when publish() finds nothing new.
    if (tickDue && renderer) {
        tickDue = false;
        renderer->stepNow();
        publish();
        send(P::Type::ticked);
    }
}

void WorldChildServer::apply(const P::Message& message)
{
    if (!renderer && message.type != P::Type::start)
        throw P::MalformedError("a message before the start");
    switch (message.type) {
    case P::Type::start:
        if (renderer)
            throw P::MalformedError("a second start");
        start(P::decodeStart(message.payload));
        break;
    case P::Type::inputs: {
        const P::Inputs inputs = P::decodeInputs(message.payload);
        renderer->write([&](WorldRenderer::Shared& s) {
            s.width = inputs.width;
            s.height = inputs.height;
            s.viewport = {inputs.viewWidth, inputs.viewHeight, inputs.viewScale};
            s.displayFramesPerSecond = inputs.displayFramesPerSecond;
            s.camera = inputs.camera;
            s.appearance = inputs.appearance;
            // The provider outlives this message, so it holds its own copy of the state.
            s.provider = [state = inputs.state] { return state; };
        });
        renderer->setFramesPerSecond(inputs.framesPerSecond);
        break;
    }
    case P::Type::riders:
        renderer->setRemoteRiders(P::decodeRiders(message.payload));
        break;
    case P::Type::names: {
        // The app draws the tags: the child only says where the named riders are.
        const bool wanted = !P::decodeNames(message.payload).empty();
        // The callback is changed only when the answer flips between no names and some; a new list
        // of names alone leaves it in place.
        if (wanted != wantsPositions) {
            wantsPositions = wanted;
            QPointer<WorldChildServer> self(this);
            renderer->write([&](WorldRenderer::Shared& s) {
                if (!wanted)
                    s.positionCallback = nullptr;
                else
                    s.positionCallback = [self](const std::vector<VelmoraWorldRiderScreenPosition>& positions) {
                        if (self)
                            self->sendPositions(positions);
                    };
            });
        }
        break;
    }
    case P::Type::tick:
        tickDue = true;
        break;
    default: // take() lets through only what the app sends
        throw P::MalformedError("a message only the child sends");
    }
}

void WorldChildServer::start(P::Start s)
{
    std::shared_ptr<const VelmoraWorldCourse> course;
    // The fourth entry alone does not load a course. If loading throws, `course` stays null and
    // the world starts without it.
    if (s.course[0] || s.course[1] || s.course[2]) {
        try {
            course = VelmoraWorldCourse::fromFiles(s.course[0], s.course[1], s.course[2], s.course[3]);
        } catch (const Error& e) {
            // As in the app: a damaged course rides over the route alone.
            qCWarning(childLog, "course: %s", e.description().c_str());
        }
    }
    s.course = {};
    WorldRenderer::Options options;
    options.timer = false; // the app's ticks draw
    options.coreShare = s.coreShare;
    renderer = std::make_unique<WorldRenderer>(s.route, course, s.style, s.appearance, options);
    QPointer<WorldChildServer> self(this);
    // Both callbacks are set before the renderer starts, so an early report is not missed. They
    // queue their message to this object's thread, where the socket is written, and the text is
    // copied because the reference may be gone by then.
    renderer->onReady = [self] {
        QMetaObject::invokeMethod(
            self, [self] {
                if (self)
                    self->send(P::Type::ready, P::encodeText(WorldRenderer::deviceName().value_or("")));
            },
            Qt::QueuedConnection);
    };
    renderer->onError = [self](const std::string& text) {
        QMetaObject::invokeMethod(
            self, [self, text] {
                if (self)
                    self->send(P::Type::failure, P::encodeText(text));
            },
            Qt::QueuedConnection);
    };
    renderer->start();
}

void WorldChildServer::publish()
{
    const auto frame = renderer->newestFrame();
    // Holding `sent` keeps the last picture alive, so a new one cannot take its address and pass
    // for it.
    if (!frame || frame == sent || frame->isNull())
        return;
    const uint32_t width = uint32_t(frame->width()), height = uint32_t(frame->height());
    const size_t bytes = P::surfaceBytes(width, height);
    // A surface is replaced only when the picture needs more bytes; a smaller picture reuses the
    // larger mapping.
    if (bytes > surfaceSize || !surface) {
        if (surface)
            munmap(surface, surfaceSize);
        surface = nullptr;
        surfaceSize = 0;
        // Sealed at its size before the app sees it: the app maps only a surface that can neither
        // shrink under its copy nor change its seals.
        const int file = memfd_create("tarvik-world-frame", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        void* mapped = MAP_FAILED;
        // The size is set before the seals, which would refuse it afterwards. A failure at any
        // step leaves `mapped` at MAP_FAILED, so one branch handles them all.
        if (file >= 0 && ftruncate(file, off_t(bytes)) == 0 &&
            fcntl(file, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0)
            mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (mapped == MAP_FAILED) {
            if (file >= 0)
                close(file);
            // The failure is sent before end(), since send() drops everything after it.
            send(P::Type::failure, P::encodeText(std::string("no frame surface: ") + std::strerror(errno)));
            end("no frame surface");
            return;
        }
        surface = static_cast<uint8_t*>(mapped);
        surfaceSize = bytes;
        const bool passed = send(P::Type::surface, P::encodeSize(bytes), file);
        // The mapping and the descriptor passed to the app both outlive this one.
        close(file);
        if (!passed)
            return;
    }
    auto* sequence = reinterpret_cast<uint64_t*>(surface);
    // The sequence is odd while pixels change and even when they are whole. For the first picture
    // it goes 0, 1, 2 and the frame message carries 1, so a reader expects twice that number. The
    // fence keeps pixel writes from being seen ahead of the odd value.
    __atomic_store_n(sequence, 2 * writes + 1, __ATOMIC_RELAXED);
    __atomic_thread_fence(__ATOMIC_RELEASE);
    const size_t row = size_t(width) * 4;
    // Copied row by row because image lines may carry padding; the surface packs them, 16 pixels
    // to 64 bytes.
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(surface + P::surfaceHeaderBytes + y * row, frame->constScanLine(int(y)), row);
    ++writes;
    __atomic_store_n(sequence, 2 * writes, __ATOMIC_RELEASE);
    sent = frame;
    send(P::Type::frame, P::encode(P::Frame {writes, width, height, uint32_t(row)}));
}

void WorldChildServer::sendPositions(const std::vector<VelmoraWorldRiderScreenPosition>& positions)
{
    if (wantsPositions)
        send(P::Type::positions, P::encode(positions));
}

bool WorldChildServer::send(P::Type type, const std::vector<uint8_t>& payload, int file)
{
    if (ended)
        return false;
    const auto bytes = P::message(type, payload);
    size_t at = 0;
    while (at < bytes.size()) {
        iovec io {const_cast<uint8_t*>(bytes.data() + at), bytes.size() - at};
        msghdr m {};
        m.msg_iov = &io;
        m.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        // The descriptor rides with the first bytes only; a partial write goes on without it, so
        // the app gets it once. An interrupted first call has sent nothing and attaches it again.
        if (file >= 0 && at == 0) {
            m.msg_control = control;
            m.msg_controllen = sizeof control;
            cmsghdr* c = CMSG_FIRSTHDR(&m);
            c->cmsg_level = SOL_SOCKET;
            c->cmsg_type = SCM_RIGHTS;
            c->cmsg_len = CMSG_LEN(sizeof(int));
            std::memcpy(CMSG_DATA(c), &file, sizeof(int));
        }
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // kill the process.
        const ssize_t n = sendmsg(fd, &m, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            end({}); // the app has gone
            return false;
        }
        at += size_t(n);
    }
    return true;
}

} // namespace tarvik
