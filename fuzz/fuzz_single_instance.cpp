// Fuzz target: what a later launch writes to the running app's single-instance socket, over a real
// local socket in pieces the input sizes. The running app opens only a link the link reader
// accepts, comes forward only for a launch that wrote nothing, and opens nothing at all for a text
// past the longest link; every connection is closed once its writer is gone.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "app/OpenedLink.h"
#include "app/SingleInstanceChannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
    if (launch.state() != QLocalSocket::UnconnectedState)
        launch.waitForDisconnected(2000);
    // The channel's side: once a second launch that writes nothing is heard (it came after this
    // one had gone), this one's connection was read to its end and closed.
    const int raisedBefore = heard.raised;
    QLocalSocket probe;
    probe.connectToServer(channel->socketPath());
    if (!probe.waitForConnected(2000))
        fuzz::fail("a later launch cannot reach the channel");
    probe.disconnectFromServer();
    QElapsedTimer waited;
    waited.start();
    while (heard.raised == raisedBefore && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (heard.raised == raisedBefore)
        fuzz::fail("a launch that wrote nothing did not raise the window");
    --heard.raised;
    QCoreApplication::processEvents();
    if (channel->connections() != 0)
        fuzz::fail("a connection stays open after its launch is gone");

    if (heard.opened + heard.raised > 1)
        fuzz::fail("one launch was heard more than once");
    if (heard.raised && !written.isEmpty())
        fuzz::fail("a launch that wrote something only raised the window");
    if (written.size() > OpenedLink::maximumLength && heard.opened + heard.raised > 0)
        fuzz::fail("a text past the longest link was taken");
    if (heard.opened) {
        const auto accepted = OpenedLink::accept(written, site);
        if (!accepted || *accepted != *heard.url)
            fuzz::fail("the channel opened a link the link reader does not give");
    }
    return 0;
}
