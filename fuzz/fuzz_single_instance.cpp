// Fuzz target: what a later launch writes to the running app's single-instance socket, over a real
// local socket in pieces the input sizes. The running app opens only a link the link reader
// accepts, comes forward only for an empty line, and opens nothing at all for a text past the
// longest link; every connection is closed once its writer is gone.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "app/OpenedLink.h"
#include "app/SingleInstanceChannel.h"

#include <QCoreApplication>
#include <QLocalSocket>

#include <optional>

namespace {

const QString site = QStringLiteral("tarvik.example");

struct Heard {
    int opened = 0;
    int raised = 0;
    std::optional<QUrl> url;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    static int argc = 1;
    static char name[] = "fuzz_single_instance";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const fuzz::ScratchFolder folder("fuzz_single_instance");
    static Heard heard;
    static SingleInstanceChannel* const channel = [] {
        auto* made = new SingleInstanceChannel(QString::fromStdString(folder.path().string()), site);
        QObject::connect(made, &SingleInstanceChannel::opened, [](const QUrl& url) {
            ++heard.opened;
            heard.url = url;
        });
        QObject::connect(made, &SingleInstanceChannel::raised, [] { ++heard.raised; });
        if (!made->listen())
            fuzz::fail("the channel does not listen");
        return made;
    }();
    heard = Heard {};

    fuzz::FuzzInput input(data, size);
    const std::size_t piece = 1 + input.byte() % 64;
    const auto bytes = input.rest();
    const QByteArray written(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));

    QLocalSocket launch;
    launch.connectToServer(channel->socketPath());
    if (!launch.waitForConnected(2000))
        fuzz::fail("a later launch cannot reach the channel");
    for (qsizetype at = 0; at < written.size() && launch.state() == QLocalSocket::ConnectedState; at += static_cast<qsizetype>(piece)) {
        launch.write(written.mid(at, static_cast<qsizetype>(piece)));
        launch.flush();
        QCoreApplication::processEvents();
    }
    launch.disconnectFromServer();
    // The channel's side: a second launch that asks only for the window is answered after this
    // one was taken (connections are taken in order), and then every connection is closed once
    // its launch has gone. Bounded by turns of the event loop, not by time.
    QLocalSocket probe;
    probe.connectToServer(channel->socketPath());
    if (!probe.waitForConnected(2000))
        fuzz::fail("a later launch cannot reach the channel");
    probe.write("\n");
    probe.flush();
    QByteArray answer;
    for (int turn = 0; turn < 10000 && !answer.contains('\n') && probe.state() == QLocalSocket::ConnectedState; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        answer += probe.readAll();
    }
    if (answer != SingleInstanceChannel::acceptedAnswer || heard.raised == 0)
        fuzz::fail("an empty line did not bring the window forward");
    --heard.raised; // the probe's own
    probe.disconnectFromServer();
    for (int turn = 0; turn < 10000 && (channel->connections() != 0 || launch.state() != QLocalSocket::UnconnectedState); ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (channel->connections() != 0)
        fuzz::fail("a connection stays open after its launch is gone");

    if (heard.opened + heard.raised > 1)
        fuzz::fail("one launch was heard more than once");
    const auto frame = SingleInstanceChannel::frame(written, true);
    using State = SingleInstanceChannel::Frame::State;
    if (heard.raised && (frame.state != State::complete || !frame.message.isEmpty() || !frame.answered))
        fuzz::fail("the window came forward for something other than an empty line");
    if (frame.state == State::tooLong && heard.opened + heard.raised > 0)
        fuzz::fail("a text past the longest link was taken");
    if (heard.opened) {
        const auto accepted = frame.state == State::complete ? OpenedLink::accept(frame.message, site) : std::nullopt;
        if (!accepted || *accepted != *heard.url)
            fuzz::fail("the channel opened a link the link reader does not give");
    }
    return 0;
}
