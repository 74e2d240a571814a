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
    // The sockets go with the server; their deadlines go first.
    for (auto& [socket, work] : deadlines) {
        work.cancel();
        disconnect(socket, nullptr, this, nullptr);
    }
    deadlines.clear();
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
    if (lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid() || (status.st_mode & 077) != 0)
        return false;
    return true;
}

QString SingleInstanceChannel::handoverText(Handover handover)
{
    switch (handover) {
    case Handover::refused: return QStringLiteral("tarvik is already open and could not open this link.");
    case Handover::unanswered:
        return QStringLiteral("tarvik is already open but did not answer, so the link was not opened. Try again in a moment.");
    case Handover::delivered:
    case Handover::nobody: return {};
    }
    return {};
}

QString SingleInstanceChannel::refusalText(const QUrl& link)
{
    if (link.isLocalFile()) {
        const QString name = link.toLocalFile().section(QLatin1Char('/'), -1);
        if (!OpenedLink::isWorkoutFile(link))
            return QStringLiteral("tarvik did not open \u201c%1\u201d: it is not a workout file. tarvik opens .zwo, .erg, .mrc "
                                  "and .fit files.")
                .arg(name);
        return QStringLiteral("tarvik did not open \u201c%1\u201d: its path is not one tarvik opens.").arg(name);
    }
    return QStringLiteral("tarvik did not open \u201c%1\u201d: it is not a link tarvik opens.")
        .arg(link.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo));
}

SingleInstanceChannel::Frame SingleInstanceChannel::frame(const QByteArray& received, bool ended)
{
    Frame result;
    const qsizetype newline = received.indexOf('\n');
    const qsizetype length = newline >= 0 ? newline : received.size();
    if (length > OpenedLink::maximumLength) {
        result.state = Frame::State::tooLong;
        return result;
    }
    if (newline < 0 && !ended)
        return result;
    result.state = Frame::State::complete;
    result.message = received.left(length);
    result.answered = newline >= 0;
    return result;
}

SingleInstanceChannel::Handover SingleInstanceChannel::forward(const QList<QUrl>& links, int answerMilliseconds,
                                                               QList<QUrl>* refused) const
{
    const QString path = socketPath();
    if (path.isEmpty() || !prepareFolder())
        return Handover::nobody;
    // One connection per link, each answered before the next; an empty line only brings the
    // running app forward.
    QList<QByteArray> messages;
    for (const QUrl& link : links)
        messages << link.toEncoded();
    if (messages.isEmpty())
        messages << QByteArray();
    Handover outcome = Handover::delivered;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(connectMilliseconds))
            return i > 0 ? Handover::unanswered : Handover::nobody; // after the first, the app went away meanwhile
        socket.write(messages[i] + '\n');
        socket.waitForBytesWritten(connectMilliseconds);
        QByteArray answer;
        // Closed without a whole answer (an app too busy to take the connection, or one that
        // dropped it at its deadline) counts as none.
        while (!answer.contains('\n') && answer.size() < 16) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(answerMilliseconds))
                break;
            answer += socket.read(16 - answer.size());
        }
        socket.abort();
        if (answer == acceptedAnswer)
            continue;
        if (answer != refusedAnswer)
            return Handover::unanswered;
        outcome = Handover::refused;
        if (refused && i < links.size())
            refused->append(links[i]);
    }
    return outcome;
}

SingleInstanceChannel::Outcome SingleInstanceChannel::handOver(const QList<QUrl>& links, int answerMilliseconds) const
{
    Outcome outcome;
    QList<QUrl> handed, refused;
    for (const QUrl& link : links) {
        if (link.isLocalFile() && !OpenedLink::isWorkoutFile(link))
            refused << link;
        else
            handed << link;
    }
    outcome.handover = forward(handed, answerMilliseconds, &refused);
    // Nobody runs: this launch opens them itself, and says what it did not open there.
    if (outcome.handover == Handover::nobody)
        return outcome;
    if (outcome.handover == Handover::unanswered) {
        outcome.said << handoverText(Handover::unanswered);
        return outcome;
    }
    for (const QUrl& link : refused)
        outcome.said << refusalText(link);
    if (!refused.isEmpty())
        outcome.handover = Handover::refused;
    return outcome;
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

void SingleInstanceChannel::accept()
{
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        if (!peerIsThisUser(socket->socketDescriptor()) || connections() >= maximumConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto incoming = std::make_shared<Incoming>();
        // From its coming, not from its last byte: a connection that trickles holds no slot longer,
        // and what it sent by then is dropped, not taken for a whole message.
        deadlines[socket] = scheduler->after(deadlineSeconds, [socket, incoming] {
            incoming->done = true;
            socket->abort();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, incoming] { take(socket, *incoming, false); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, incoming] {
            deadlines.erase(socket);
            socket->deleteLater();
            take(socket, *incoming, true);
        });
    }
}

void SingleInstanceChannel::take(QLocalSocket* socket, Incoming& incoming, bool ended)
{
    if (incoming.done)
        return;
    // One byte past the longest link and its newline is enough to know it is too long.
    incoming.bytes.append(socket->read(OpenedLink::maximumLength + 2 - incoming.bytes.size()));
    const Frame framed = frame(incoming.bytes, ended && socket->bytesAvailable() == 0);
    if (framed.state == Frame::State::partial)
        return;
    incoming.done = true;
    incoming.bytes.clear();
    bool taken = false;
    if (framed.state == Frame::State::tooLong) {
        qCInfo(instanceLog) << "ignored a forwarded text too long for a link of the app";
    } else if (framed.message.isEmpty()) {
        // Only a whole empty line asks for the window: a connection that ends without a word does not.
        taken = framed.answered;
        if (taken)
            emit raised();
    } else if (const auto url = OpenedLink::accept(framed.message, site)) {
        taken = true;
        emit opened(*url);
    } else {
        qCInfo(instanceLog) << "ignored a forwarded text that is no link of the app";
    }
    if (ended)
        return;
    // The answer goes out before the connection closes; nothing more is read from it.
    socket->write(taken ? acceptedAnswer : refusedAnswer);
    socket->disconnectFromServer();
}

} // namespace tarvik
