/*
 * Opens one websocket to the relay as soon as the object is built, passes text and binary messages
 * up as UTF-8 strings through onText, and reports the end once through onEnded. Qt's signals, the
 * upgrade timer and close() all meet in the `ended` flag: the first to set it wins and later ones
 * do nothing. close() sets it without calling onEnded, so the owner hears only of ends it did not
 * ask for. A handshake refused with 401 comes out of closeCode() as the relay's session-ended
 * code.
 */
#include "world_session/live/URLWorldSocket.h"

#include "world_session/WorldRelay.h"

#include <QFile>
#include <QNetworkRequest>

namespace tarvik {

namespace {

// The deleter of the socket pointer. Signals are cut before abort(), which can emit disconnected
// and would then call into an owner that is being destroyed. deleteLater() keeps the object alive
// while one of its own signals may still be on the stack.
void dropSocket(QWebSocket* socket)
{
    if (socket) {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
}

} // namespace

QSslConfiguration URLWorldSocket::tls(const std::optional<std::filesystem::path>& extraCAFile)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (extraCAFile) {
        QFile file(QString::fromStdString(extraCAFile->string()));
        if (file.open(QIODevice::ReadOnly)) {
            auto cas = tls.caCertificates();
            cas.append(QSslCertificate::fromData(file.readAll(), QSsl::Pem));
            tls.setCaCertificates(cas);
        }
    }
    return tls;
}

std::optional<int> URLWorldSocket::refusedStatus(const QString& error)
{
    // Qt's own text, as translated for this process: "...: %1 (%2)." with the status and the
    // answer's reason phrase, which the server chooses and which may hold any digits.
    const QString pattern = QWebSocket::tr("QWebSocketPrivate::processHandshake: Unhandled http status code: %1 (%2).");
    const qsizetype status = pattern.indexOf(QLatin1String("%1"));
    const qsizetype reason = pattern.indexOf(QLatin1String("%2"));
    // A translation that lacks a placeholder, or puts the reason ahead of the status, can't be
    // matched this way.
    if (status < 0 || reason < status)
        return std::nullopt;
    const QStringView lead = QStringView(pattern).left(status);
    const QStringView between = QStringView(pattern).mid(status + 2, reason - status - 2);
    if (!error.startsWith(lead))
        return std::nullopt;
    qsizetype end = lead.size();
    // Reads up to four digits so that a longer run can be told from a status: "401 (" gives 401,
    // while "4010 (" stops at four digits and gives none.
    while (end < error.size() && end - lead.size() < 4 && error[end] >= u'0' && error[end] <= u'9')
        ++end;
    if (end == lead.size() || end - lead.size() > 3 || !QStringView(error).mid(end).startsWith(between))
        return std::nullopt;
    return QStringView(error).mid(lead.size(), end - lead.size()).toInt();
}

URLWorldSocket::URLWorldSocket(const WorldUpgradeRequest& request, const QSslConfiguration& tlsConfiguration)
    : socket(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest), &dropSocket)
{
    socket->setMaxAllowedIncomingMessageSize(maxMessageBytes);
    socket->setMaxAllowedIncomingFrameSize(maxMessageBytes);
    socket->setSslConfiguration(tlsConfiguration);
    connect(socket.get(), &QWebSocket::connected, this, [this] {
        opened = true;
        upgradeLimit.stop();
    });
    connect(socket.get(), &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        if (!ended && onText)
            onText(text.toStdString());
    });
    connect(socket.get(), &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& bytes) {
        // Invalid UTF-8 becomes the replacement character, as a text frame would read.
        if (!ended && onText)
            onText(QString::fromUtf8(bytes).toStdString());
    });
    connect(socket.get(), QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, [this](QAbstractSocket::SocketError) {
        failure = socket->errorString();
        // The handshake's refusal names the answer's status; it is the only place Qt gives it.
        if (!opened && refusedStatus(failure) == 401)
            refusedWith401 = true;
        // A refused upgrade may leave the socket half open: it ends here all the same.
        QMetaObject::invokeMethod(
            this, [this] {
                // Once the upgrade has succeeded, an error on a socket that is still connected is
                // left to the disconnected signal.
                if (!opened || socket->state() == QAbstractSocket::UnconnectedState) {
                    socket->abort();
                    end();
                }
            },
            Qt::QueuedConnection);
    });
    connect(socket.get(), &QWebSocket::disconnected, this, [this] { end(); });

    upgradeLimit.setSingleShot(true);
    connect(&upgradeLimit, &QTimer::timeout, this, [this] {
        failure = QStringLiteral("The connection to the world relay timed out.");
        // The failure text is set before this because abort() can emit disconnected and run end()
        // at once; the end() below then does nothing.
        socket->abort();
        end();
    });
    upgradeLimit.start(static_cast<int>(request.timeoutSeconds * 1000));

    QNetworkRequest upgrade(request.url);
    upgrade.setRawHeader("Authorization", QByteArray("Bearer ") + QByteArray::fromStdString(request.token));
    upgrade.setSslConfiguration(tlsConfiguration);
    socket->open(upgrade);
}

URLWorldSocket::~URLWorldSocket() = default;

void URLWorldSocket::send(const std::string& text)
{
    if (!ended)
        socket->sendTextMessage(QString::fromStdString(text));
}

void URLWorldSocket::close()
{
    if (ended)
        return;
    // Set before the close, so the disconnected signal that follows finds the end already handled.
    ended = true;
    upgradeLimit.stop();
    socket->close(static_cast<QWebSocketProtocol::CloseCode>(WorldRelay::goingAway));
}

std::optional<int> URLWorldSocket::closeCode() const
{
    if (refusedWith401)
        return WorldRelay::sessionEnded;
    // Before the upgrade is done there is no websocket close to report.
    if (!opened)
        return std::nullopt;
    const int code = socket->closeCode();
    return code == 0 ? std::nullopt : std::optional<int>(code);
}

void URLWorldSocket::end()
{
    if (ended)
        return;
    ended = true;
    upgradeLimit.stop();
    // An error text comes first, then the relay's own close reason cut to 200 characters, then a
    // fixed sentence.
    const std::string why = failure.isEmpty()
                                ? (socket->closeReason().isEmpty() ? std::string("The world relay closed the connection.")
                                                                   : socket->closeReason().left(200).toStdString())
                                : failure.toStdString();
    if (onEnded)
        onEnded(why);
}

} // namespace tarvik
