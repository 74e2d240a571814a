/*
 * Starts the sign-in page's attempts (browser, emailed link, review code) on the attached session
 * and derives the page's texts and current form from that session's state. Each attempt notes its
 * provider, takes a fresh cancel source and launches a task that holds the session weakly. Results
 * are not returned to the caller: they come back as session signals, which setSyncObject()
 * connects to stateChanged. Without a session the getters give defaults and the sign-in calls do
 * nothing.
 */
#include "DesktopSignInLogic.h"

#include "account/client/VelmoraWebSignIn.h"
#include "app/DeskSignInFlow.h"
#include "foundation/Bundle.h"
#include "foundation/qt/TaskHandle.h"

#include <QDesktopServices>

namespace tarvik {

DesktopSignInLogic::DesktopSignInLogic(QObject* parent)
    : QObject(parent), browser(std::make_shared<VelmoraWebSignIn>())
{
}

DesktopSignInLogic::~DesktopSignInLogic()
{
    // The page goes: its sign-in stops (a browser wait ends without an error).
    cancel();
}

void DesktopSignInLogic::setSyncObject(QObject* object)
{
    auto* next = qobject_cast<VelmoraRideSync*>(object);
    if (next == sync)
        return;
    for (const auto& connection : followed)
        disconnect(connection);
    followed.clear();
    sync = next;
    if (sync) {
        // Announces the review form on entry only. Going from email to review emits both signals,
        // while a further change during review emits just stateChanged. lastForm is stored before
        // emitting, so a handler that causes another change does not get reviewFormShown twice.
        const auto changed = [this] {
            const QString now = form();
            if (now == QLatin1String("review") && lastForm != now) {
                lastForm = now;
                emit stateChanged();
                emit reviewFormShown();
                return;
            }
            lastForm = now;
            emit stateChanged();
        };
        for (const auto signal : {&VelmoraRideSync::isConnectingChanged, &VelmoraRideSync::lastErrorChanged,
                                  &VelmoraRideSync::authenticationRequiredChanged, &VelmoraRideSync::signInLinkEmailChanged,
                                  &VelmoraRideSync::reviewSignInEmailChanged, &VelmoraRideSync::inviteStateChanged,
                                  &VelmoraRideSync::sessionChanged, &VelmoraRideSync::accessActionChanged,
                                  &VelmoraRideSync::accessErrorChanged})
            followed << connect(sync, signal, this, changed);
        // Starts from the form the new session is already in, so attaching one that is in review
        // does not raise reviewFormShown at its next change.
        lastForm = form();
    }
    emit syncChanged();
    emit stateChanged();
}

void DesktopSignInLogic::setProvider(const QString& value)
{
    if (startedProvider == value)
        return;
    startedProvider = value;
    emit providerChanged();
    emit stateChanged();
}

CancelToken DesktopSignInLogic::nextTask()
{
    // A fresh source for each attempt, so that a cancel() of an earlier one does not carry over to
    // the next.
    task.emplace();
    return task->token();
}

void DesktopSignInLogic::social(const QString& name)
{
    const auto chosen = DeskSignInFlow::provider(name.toStdString());
    // A name the flow does not know, or a provider without a browser step, is ignored before any
    // state changes.
    if (!sync || !chosen || !DeskSignInFlow::usesBrowser(*chosen))
        return;
    setProvider(name);
    browser->ephemeral = privateSession;
    const QPointer<VelmoraRideSync> session = sync;
    // signIn() gets a raw pointer, so the task holds its own share of the browser object, which
    // keeps it alive if the page is destroyed during the wait.
    const auto web = browser;
    const CancelToken token = nextTask();
    const std::string provider = name.toStdString();
    TaskHandle<>::start([session, web, token, provider]() -> QCoro::Task<> {
        if (session)
            co_await session->signIn(provider, web.get(), std::nullopt, token);
    });
}

void DesktopSignInLogic::sendLink(const QString& email)
{
    const QString trimmed = email.trimmed();
    // Tests the trimmed text just as emailAcceptable() does, so " a@b " is sent as "a@b". A call
    // while the session is connecting is dropped, not queued.
    if (!sync || !trimmed.contains(u'@') || sync->isConnecting())
        return;
    setProvider(QString::fromStdString(DeskSignInFlow::rawValue(DeskSignInFlow::Provider::email)));
    nextTask();
    const QPointer<VelmoraRideSync> session = sync;
    const std::string address = trimmed.toStdString();
    TaskHandle<>::start([session, address]() -> QCoro::Task<> {
        if (session)
            co_await session->sendSignInLink(address);
    });
}

void DesktopSignInLogic::signInWithReviewCode(const QString& code)
{
    // Trimming here is just for the emptiness test: a code of spaces is refused, but an accepted
    // one is passed on with its spaces.
    if (!sync || code.trimmed().isEmpty() || sync->isConnecting())
        return;
    setProvider(QString::fromStdString(DeskSignInFlow::rawValue(DeskSignInFlow::Provider::review)));
    nextTask();
    const QPointer<VelmoraRideSync> session = sync;
    // As typed: the session's backend call trims it.
    const std::string typed = code.toStdString();
    TaskHandle<>::start([session, typed]() -> QCoro::Task<> {
        if (session)
            co_await session->signInWithReviewCode(typed);
    });
}

void DesktopSignInLogic::cancel()
{
    // Reaches the browser sign-in, which was given the token; the link and review tasks run
    // without one. Before the first attempt there is no source and nothing happens.
    if (task)
        task->cancel();
}

void DesktopSignInLogic::leaveReview()
{
    if (!sync)
        return;
    // The form is not set here: once the session drops its review email, form() falls back to
    // linkSent or email.
    sync->clearReviewSignIn();
}

void DesktopSignInLogic::cancelLink()
{
    if (sync)
        sync->cancelSignInLink();
}

void DesktopSignInLogic::requestAccess()
{
    // No check for a missing session is needed: the pointer is then null and the task ends at
    // once. It also turns null if the session is destroyed before the task begins.
    const QPointer<VelmoraRideSync> session = sync;
    TaskHandle<>::start([session]() -> QCoro::Task<> {
        if (session)
            co_await session->requestAccess();
    });
}

void DesktopSignInLogic::checkAccess()
{
    const QPointer<VelmoraRideSync> session = sync;
    TaskHandle<>::start([session]() -> QCoro::Task<> {
        if (session)
            co_await session->checkAccess();
    });
}

void DesktopSignInLogic::signOutWaitingAccount()
{
    const QPointer<VelmoraRideSync> session = sync;
    TaskHandle<>::start([session]() -> QCoro::Task<> {
        if (session)
            co_await session->signOutWaitingAccount();
    });
}

QUrl DesktopSignInLogic::privacyPolicy()
{
    QString site = QString::fromStdString(Bundle::main().string("TarvikWebsiteURL").value_or("https://tarvik.app"));
    // A configured site with or without a final slash gives the same page: one slash, then
    // privacy/.
    if (!site.endsWith(u'/'))
        site += u'/';
    return QUrl(site + QStringLiteral("privacy/"));
}

void DesktopSignInLogic::openPrivacyPolicy()
{
    const QUrl page = privacyPolicy();
    // The site comes from the bundle's settings, so any other scheme is dropped here instead of
    // being handed to the desktop to open.
    if (page.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(page);
}

QString DesktopSignInLogic::providerLabel(const QString& name, const QString& title) const
{
    // startedProvider stays set after an attempt ends, so connecting() has to be tested too. While
    // an email link is being sent, the email button reads "Sending…" and the others keep their
    // titles.
    if (connecting() && startedProvider == name)
        return DeskSignInFlow::provider(name.toStdString()) == DeskSignInFlow::Provider::email ? QStringLiteral("Sending…")
                                                                                               : QStringLiteral("Signing in…");
    return title;
}

bool DesktopSignInLogic::emailAcceptable(const QString& email)
{
    // A light test for the page's controls: "a@" passes and "a" does not.
    return email.trimmed().contains(u'@');
}

bool DesktopSignInLogic::codeAcceptable(const QString& code)
{
    return !code.trimmed().isEmpty();
}

DeskSignInStage DesktopSignInLogic::stage(qreal width, qreal height)
{
    return DeskSignInStage::of(width, height);
}

QString DesktopSignInLogic::heading() const
{
    return QString::fromStdString(DeskSignInFlow::heading(sync && sync->authenticationRequired()));
}

QString DesktopSignInLogic::joinTitle() const
{
    return QString::fromStdString(DeskSignInFlow::joinTitle(sync ? sync->accessAction() : std::nullopt));
}

QString DesktopSignInLogic::checkTitle() const
{
    return QString::fromStdString(DeskSignInFlow::checkTitle(sync ? sync->accessAction() : std::nullopt));
}

bool DesktopSignInLogic::cancelShown() const
{
    // An empty or unknown provider name gives no value, so no cancel button shows for it, even
    // while connecting.
    const auto started = DeskSignInFlow::provider(startedProvider.toStdString());
    return connecting() && started && DeskSignInFlow::usesBrowser(*started);
}

QString DesktopSignInLogic::form() const
{
    // Review is tested first, so it wins when the session holds both a review email and a link
    // email.
    if (sync && sync->reviewSignInEmail())
        return QStringLiteral("review");
    if (sync && sync->signInLinkEmail())
        return QStringLiteral("linkSent");
    return QStringLiteral("email");
}

QString DesktopSignInLogic::reviewEmail() const
{
    return sync && sync->reviewSignInEmail() ? QString::fromStdString(*sync->reviewSignInEmail()) : QString();
}

QString DesktopSignInLogic::linkEmail() const
{
    return sync && sync->signInLinkEmail() ? QString::fromStdString(*sync->signInLinkEmail()) : QString();
}

QString DesktopSignInLogic::error() const
{
    return sync && sync->lastError() ? QString::fromStdString(*sync->lastError()) : QString();
}

VelmoraInviteState DesktopSignInLogic::invite() const
{
    // Without a session the page gets a default-constructed invite state, so callers need no null
    // check.
    return sync ? DeskSignInFlow::invite(*sync) : VelmoraInviteState {};
}

QString DesktopSignInLogic::accessError() const
{
    return sync && sync->accessError() ? QString::fromStdString(*sync->accessError()) : QString();
}

} // namespace tarvik
