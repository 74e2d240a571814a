#include "app/SingleInstanceChannel.h"

#include "app/OpenedLink.h"
#include "foundation/Scheduler.h"
#include "foundation/qt/LiveScheduler.h"

#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(instanceLog, "tarvik.instance")

constexpr int connectMilliseconds = 1000;

// Whether the process at the other end of a local socket runs as this user.
bool peerIsThisUser(qintptr descriptor)
{
    ucred credentials {};
    socklen_t size = sizeof(credentials);
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == getuid();
}

} // namespace

SingleInstanceChannel::SingleInstanceChannel(QString runtimeDirectory, QString siteHost, std::shared_ptr<Scheduler> given, QObject* parent)
    : QObject(parent), runtime(std::move(runtimeDirectory)), site(std::move(siteHost)), scheduler(std::move(given))
{
    if (!scheduler)
        scheduler = std::make_shared<LiveScheduler>();
    if (runtime.isEmpty())
        runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Only the user may connect, whatever the umask.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &SingleInstanceChannel::accept);
}

SingleInstanceChannel::~SingleInstanceChannel()
{
    // The sockets go with the server; their idle work goes first.
    for (auto& [socket, work] : idle) {
        work.cancel();
        disconnect(socket, nullptr, this, nullptr);
    }
    idle.clear();
}

QString SingleInstanceChannel::socketPath() const
{
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime))
        return {};
    return QDir(runtime).filePath(QStringLiteral("%1/%2").arg(QLatin1String(folderName), QLatin1String(socketName)));
}

bool SingleInstanceChannel::prepareFolder() const
{
    const QByteArray folder = QFile::encodeName(QDir(runtime).filePath(QLatin1String(folderName)));
    if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status {};
    // A folder someone else made, or one others may enter, is not ours to trust.
    if (lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid()
        || (status.st_mode & 077) != 0)
        return false;
    return true;
}

bool SingleInstanceChannel::forward(const QList<QUrl>& links) const
{
    const QString path = socketPath();
    if (path.isEmpty() || !prepareFolder())
        return false;
    // One connection per link, the receiver reads one bounded message from each; an empty one
    // only brings the running app forward.
    QList<QByteArray> messages;
    for (const QUrl& link : links)
        messages << link.toEncoded();
    if (messages.isEmpty())
        messages << QByteArray();
    for (qsizetype i = 0; i < messages.size(); ++i) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(connectMilliseconds))
            return i > 0; // after the first, the running app went away meanwhile
        socket.write(messages[i]);
        socket.waitForBytesWritten(connectMilliseconds);
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(connectMilliseconds);
    }
    return true;
}

bool SingleInstanceChannel::listen()
{
    const QString path = socketPath();
    if (path.isEmpty() || !prepareFolder()) {
        qCWarning(instanceLog) << "no private runtime folder: later launches open a second window";
        return false;
    }
    if (server.listen(path))
        return true;
    // Nobody answered there (forward() came first), so the socket was left by an app that ended.
    QLocalServer::removeServer(path);
    if (server.listen(path))
        return true;
    qCWarning(instanceLog) << "could not listen for later launches:" << server.errorString();
    return false;
}

void SingleInstanceChannel::watch(QLocalSocket* socket)
{
    idle[socket] = scheduler->after(idleSeconds, [socket] { socket->abort(); });
}

void SingleInstanceChannel::accept()
{
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        if (!peerIsThisUser(socket->socketDescriptor()) || connections() >= maximumConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        watch(socket);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            watch(socket);
            buffer->append(socket->read(OpenedLink::maximumLength + 1 - buffer->size()));
            // Too long for any link: the rest is never read.
            if (buffer->size() > OpenedLink::maximumLength)
                socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
            idle.erase(socket);
            socket->deleteLater();
            if (buffer->size() <= OpenedLink::maximumLength)
                buffer->append(socket->read(OpenedLink::maximumLength + 1 - buffer->size()));
            if (buffer->size() > OpenedLink::maximumLength)
                return;
            if (buffer->isEmpty()) {
                emit raised();
                return;
            }
            if (const auto url = OpenedLink::accept(*buffer, site))
                emit opened(*url);
            else
                qCInfo(instanceLog) << "ignored a forwarded text that is no link of the app";
        });
    }
}

} // namespace tarvik
