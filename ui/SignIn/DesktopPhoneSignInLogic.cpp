/*
 * Runs at most one phone sign-in on the attached session and turns what that session publishes
 * into a link, an error and a tile name for QML. The automatic start needs both a session and a
 * completed component, so whichever arrives last triggers it. Switching sessions and destroying
 * the block both cancel the run first, and the session's own change signals are passed on as
 * stateChanged.
 */
#include "DesktopPhoneSignInLogic.h"

#include "account/client/SignInQRCode.h"
#include "foundation/qt/TaskHandle.h"

#include <QSysInfo>

namespace tarvik {

DesktopPhoneSignInLogic::DesktopPhoneSignInLogic(QObject* parent) : QObject(parent) {}

DesktopPhoneSignInLogic::~DesktopPhoneSignInLogic()
{
    stop();
}

void DesktopPhoneSignInLogic::componentComplete()
{
    complete = true;
    start();
}

void DesktopPhoneSignInLogic::setSyncObject(QObject* object)
{
    auto* next = qobject_cast<VelmoraRideSync*>(object);
    if (next == sync)
        return;
    // The run belongs to the old session, and start() further down would return early if it were
    // still set.
    stop();
    for (const auto& connection : followed)
        disconnect(connection);
    followed.clear();
    sync = next;
    if (sync) {
        followed << connect(sync, &VelmoraRideSync::phoneSignInURLChanged, this, &DesktopPhoneSignInLogic::stateChanged);
        followed << connect(sync, &VelmoraRideSync::phoneSignInErrorChanged, this, &DesktopPhoneSignInLogic::stateChanged);
    }
    emit syncChanged();
    emit stateChanged();
    if (complete)
        start();
}

QString DesktopPhoneSignInLogic::deviceName()
{
    const QString host = QSysInfo::machineHostName().trimmed();
    return host.isEmpty() ? QStringLiteral("computer") : host;
}

QString DesktopPhoneSignInLogic::tileFor(const QString& link, const QString& error)
{
    // A link too long for a QR code counts as no link, and a link that encodes wins over an error.
    if (!link.isEmpty() && SignInQRCode::modules(link) > 0)
        return QStringLiteral("code");
    return error.isEmpty() ? QStringLiteral("spinner") : QStringLiteral("placeholder");
}

void DesktopPhoneSignInLogic::start()
{
    // A finished task leaves running set, so a repeated start() does nothing until stop() clears
    // it.
    if (!sync || running)
        return;
    running.emplace();
    const QPointer<VelmoraRideSync> session = sync;
    const CancelToken token = running->token();
    const std::string device = deviceName().toStdString();
    TaskHandle<>::start([session, device, token]() -> QCoro::Task<> {
        if (session)
            co_await session->signInWithPhone(device, token);
    });
}

void DesktopPhoneSignInLogic::stop()
{
    if (running) {
        running->cancel();
        running.reset();
    }
}

QString DesktopPhoneSignInLogic::link() const
{
    return sync && sync->phoneSignInURL() ? sync->phoneSignInURL()->toString(QUrl::FullyEncoded) : QString();
}

QString DesktopPhoneSignInLogic::error() const
{
    return sync && sync->phoneSignInError() ? QString::fromStdString(*sync->phoneSignInError()) : QString();
}

} // namespace tarvik
