/*
 * Runs the sign-in routes of VelmoraRideSync as coroutines: a mailed link, a review code, a phone
 * code and a browser provider. sendSignInLink leaves either a pending link, which openSignInLink
 * or pollSignInLink completes, or a review address, which signInWithReviewCode needs. A session
 * from the service goes to acceptSession; a failed attempt to get or keep one is offered to
 * acceptInvited before error text is considered. The connecting flag keeps the link, review and
 * browser routes from overlapping, while the phone flow and the link poll run beside them under
 * cancel tokens. Since the object can be destroyed during any await, the coroutines look at a
 * QPointer before touching it again.
 */
#include "account/sync/VelmoraRideSync.h"

#include "account/VelmoraSyncError.h"
#include "account/client/VelmoraWebSignIn.h"
#include "foundation/CancellationError.h"
#include "foundation/SecureStoreError.h"
#include "foundation/Sleep.h"

#include <QPointer>
#include <QUrlQuery>

namespace tarvik {

namespace {

// The keychain's status for a prompt the rider dismissed (the keyring's unlock or its new password).
constexpr std::int32_t keyringPromptDismissed = -128;

// Turns a caught failure into the text for lastError by rethrowing it and letting the handlers
// pick, from the most specific to the catch-all. A keychain status of -128 gives the keyring
// advice; any other status gives the store's own description.
std::string describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SecureStoreError& keychain) {
        // A bare status says nothing to a rider who only closed the keyring's window.
        if (keychain.status() == keyringPromptDismissed)
            return "You're not signed in: the keyring wasn't unlocked, so tarvik can't keep your sign-in safe. Sign in again and "
                   "unlock the keyring when your desktop asks.";
        return keychain.description();
    } catch (const Error& described) {
        return described.description();
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        // reported: an exception of no known type carries no text: this is the failure text.
        return "Unknown error.";
    }
}

// The pointer must hold an exception, because rethrowing a null exception_ptr is undefined.
// Callers get here only after a catch block filled it or after testing it.
bool isCancellation(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError&) {
        // fallback: the one answer this classifier looks for.
        return true;
    } catch (...) {
        // fallback: anything else is a real failure, not a cancellation.
        return false;
    }
}

bool isSyncError(std::exception_ptr error, VelmoraSyncError::Kind kind)
{
    try {
        std::rethrow_exception(error);
    } catch (const VelmoraSyncError& sync) {
        return sync.is(kind);
    } catch (...) {
        // fallback: any other failure is not a refusal of this kind.
        return false;
    }
}

std::string trimmed(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t from = 0, to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

} // namespace

// May be called with no poll running. The handle is dropped as well as cancelled, so a second call
// does nothing.
void VelmoraRideSync::cancelLinkPoll()
{
    if (signInLinkPolling) {
        signInLinkPolling->cancel();
        signInLinkPolling.reset();
    }
}

// Asks the service to mail a link, sending the state and a challenge derived from the verifier.
// The verifier itself stays here until exchange needs it. A call made while another sign-in is
// connecting returns without an error.
QCoro::Task<> VelmoraRideSync::sendSignInLink(std::string email)
{
    if (connecting)
        co_return;
    // Becomes null when the object is destroyed during the await, which is why every use after it
    // goes through self.
    const QPointer<VelmoraRideSync> self(this);
    setConnecting(true);
    setLastError(std::nullopt);
    const std::string address = trimmed(email);
    auto service = this->service;
    std::exception_ptr failed;
    try {
        const std::string verifier = VelmoraWebSignIn::randomValue();
        const std::string state = VelmoraWebSignIn::randomValue();
        auto call = service->requestSignInLink(address, state, VelmoraWebSignIn::challenge(verifier));
        co_await call;
        // The pending link is stored only once the request succeeded, so an ordinary failure
        // leaves an earlier link usable. If the lifetime token was cancelled meanwhile, the answer
        // is dropped without an error.
        if (self && !self->lifetime.token().isCancelled())
            self->setSignInLink(PendingSignInLink {state, verifier, address, self->now(), std::nullopt});
    } catch (...) {
        failed = std::current_exception();
    }
    if (!self)
        co_return;
    if (failed && !isCancellation(failed)) {
        // This refusal is a change of route and not an error: the address signs in with a review
        // code. The pending link and its poll are dropped, and the address is kept because
        // signInWithReviewCode does nothing without it.
        if (isSyncError(failed, VelmoraSyncError::Kind::reviewSignInRequired)) {
            self->cancelLinkPoll();
            self->setSignInLink(std::nullopt);
            self->setReviewSignInEmail(address);
        } else {
            self->setLastError(describe(failed));
        }
    }
    self->setConnecting(false);
}

QCoro::Task<> VelmoraRideSync::openSignInLink(QUrl url)
{
    if (url.scheme() != QLatin1String("tarvik") || url.host() != QLatin1String("auth"))
        co_return;
    if (connecting)
        co_return;
    // With nothing pending, the expiry text appears only if nobody is signed in. Opening the same
    // mail twice therefore stays quiet after the first success.
    if (!link) {
        if (!current)
            setLastError("This sign-in link has expired. Send a new one.");
        co_return;
    }
    const QPointer<VelmoraRideSync> self(this);
    setConnecting(true);
    setLastError(std::nullopt);
    // Copied because link can be replaced or cleared while the exchange is awaited.
    const PendingSignInLink pending = *link;
    auto service = this->service;
    std::exception_ptr failed;
    bool accepted = false;
    try {
        const std::string code = VelmoraWebSignIn::authorizationCode(url, pending.state);
        auto call = service->exchange(code, pending.verifier);
        const VelmoraSession session = co_await call;
        if (!self)
            co_return;
        self->acceptSession(session, std::nullopt);
        // Set after acceptSession returns, so an exception thrown while taking the session counts
        // as a failed sign-in.
        accepted = true;
    } catch (...) {
        failed = std::current_exception();
    }
    if (!self)
        co_return;
    // The poll and the pending link go before finishSignIn is awaited, so the used link isn't
    // polled meanwhile. Connecting stays true until finishing ends, which holds off other
    // attempts.
    if (accepted) {
        self->cancelLinkPoll();
        self->setSignInLink(std::nullopt);
        auto finishing = self->finishSignIn();
        co_await finishing;
        if (self)
            self->setConnecting(false);
        co_return;
    }
    // An invite answer uses the link up. After any other failure the pending link stays, so the
    // right mail can still be opened, and the rider sees one fixed text unless a session already
    // exists.
    if (self->acceptInvited(failed)) {
        self->cancelLinkPoll();
        self->setSignInLink(std::nullopt);
    } else if (!self->current) {
        self->setLastError("This sign-in link didn't work. It may have expired or be from an older email. Send a new one.");
    }
    self->setConnecting(false);
}

void VelmoraRideSync::cancelSignInLink()
{
    cancelLinkPoll();
    setSignInLink(std::nullopt);
    setReviewSignInEmail(std::nullopt);
    setLastError(std::nullopt);
}

// Leaves the review step but, unlike cancelSignInLink, doesn't touch a pending link or its poll.
void VelmoraRideSync::clearReviewSignIn()
{
    setReviewSignInEmail(std::nullopt);
    setLastError(std::nullopt);
}

// Needs the address that sendSignInLink stored on a review refusal; without it, or while
// connecting, the call returns silently. A failure doesn't clear the address here, so another code
// can be tried.
QCoro::Task<> VelmoraRideSync::signInWithReviewCode(std::string code)
{
    if (!reviewEmail || connecting)
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    setConnecting(true);
    setLastError(std::nullopt);
    const std::string email = *reviewEmail;
    auto service = this->service;
    std::exception_ptr failed;
    bool accepted = false;
    try {
        auto call = service->reviewSignIn(email, code);
        const VelmoraSession session = co_await call;
        // Throwing sends a late answer down the same path as a cancelled request: the session is
        // discarded and no error is shown.
        if (!self || self->lifetime.token().isCancelled())
            throw CancellationError();
        self->acceptSession(session, std::nullopt);
        accepted = true;
    } catch (...) {
        failed = std::current_exception();
    }
    if (!self)
        co_return;
    if (accepted) {
        auto finishing = self->finishSignIn();
        co_await finishing;
    } else if (!isCancellation(failed) && !self->acceptInvited(failed)) {
        self->setLastError(describe(failed));
    }
    if (self)
        self->setConnecting(false);
}

// Polls the service until the link is approved, expires, is replaced or is cancelled. A link
// without a poll handle, such as those sendSignInLink stores, can only be completed by opening it.
void VelmoraRideSync::pollSignInLink(const PendingSignInLink& polled)
{
    if (!polled.poll)
        return;
    // One poll at a time: the one for an earlier link is stopped before its handle is overwritten.
    cancelLinkPoll();
    const QPointer<VelmoraRideSync> weak(this);
    auto service = this->service;
    auto scheduler = clockAndTimers;
    signInLinkPolling = TaskHandle<>::start([weak, service, scheduler, polled](CancelToken token) -> QCoro::Task<> {
        const VelmoraSignInPoll handle = *polled.poll;
        while (!token.isCancelled()) {
            // Waits at least one second: an interval of 0 or 0.5 becomes 1.0, while 5 stays 5.
            // Without the floor a zero interval would poll in a tight loop.
            const double wait = handle.interval > 1 ? handle.interval : 1.0;
            [[maybe_unused]] const bool slept = co_await sleepFor(*scheduler, wait, token);
            // The link may have been cleared or replaced during the sleep. The state value tells
            // one link from another, so a poll for an old link ends here.
            if (!weak || token.isCancelled() || !weak->link || weak->link->state != polled.state)
                co_return;
            std::exception_ptr failed;
            std::optional<VelmoraSignIn::PollResult> answer;
            try {
                auto call = service->pollSignInLink(handle.id, polled.verifier);
                answer = co_await call;
            } catch (...) {
                failed = std::current_exception();
            }
            if (!weak || token.isCancelled())
                co_return;
            if (answer && answer->kind == VelmoraSignIn::PollResult::Kind::pending)
                continue;
            if (answer && answer->kind == VelmoraSignIn::PollResult::Kind::expired) {
                if (weak->link && weak->link->state == polled.state) {
                    weak->setSignInLink(std::nullopt);
                    weak->setLastError("This sign-in link has expired. Send a new one.");
                }
                co_return;
            }
            if (answer) {
                // Checked again because the request was awaited too; a session for a link that is
                // no longer pending is dropped.
                if (!weak->link || weak->link->state != polled.state)
                    co_return;
                try {
                    weak->acceptSession(*answer->session, std::nullopt);
                    weak->setSignInLink(std::nullopt);
                    co_return;
                } catch (...) {
                    // A failure to take the session joins the request failures below. If
                    // acceptInvited doesn't claim it, the loop polls again after the next wait and
                    // shows no error.
                    failed = std::current_exception();
                }
            }
            if (weak->link && weak->link->state == polled.state && weak->acceptInvited(failed)) {
                weak->setSignInLink(std::nullopt);
                co_return;
            }
        }
    });
}

// The outer loop fetches a code and the inner loop polls it. The flow ends on a session, an invite
// answer, cancellation or the object's destruction; other failures start a new round. It doesn't
// use the connecting flag, so it can wait beside the other routes.
QCoro::Task<> VelmoraRideSync::signInWithPhone(std::string device, CancelToken token)
{
    if (token.isCancelled())
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    auto service = this->service;
    auto scheduler = clockAndTimers;
    // A session made without a backend (as some hosts do) has nothing to ask.
    if (!service) {
        setPhoneSignInError("Phone sign-in isn\u2019t available right now. Use another option, or try again later.");
        co_return;
    }
    while (!token.isCancelled()) {
        std::exception_ptr failed;
        bool done = false;
        try {
            auto starting = service->startPhoneSignIn(device);
            VelmoraPhoneSignIn signIn = co_await starting;
            if (!self || token.isCancelled())
                throw CancellationError();
            // Showing a fresh code also clears the text left by a failed round.
            self->setPhoneSignInURL(QUrl(QString::fromStdString(signIn.url)));
            self->setPhoneSignInError(std::nullopt);
            while (!done) {
                const bool waited = co_await sleepFor(*scheduler, signIn.interval > 1 ? signIn.interval : 1.0, token);
                if (!waited || !self)
                    throw CancellationError();
                auto polling = service->pollPhoneSignIn(signIn);
                const VelmoraSignIn::PollResult answer = co_await polling;
                if (!self || token.isCancelled())
                    throw CancellationError();
                if (answer.kind == VelmoraSignIn::PollResult::Kind::pending)
                    continue;
                // Leaves done false and failed empty, so the outer loop continues straight to a
                // new code. The old URL stays in place until the new one replaces it.
                if (answer.kind == VelmoraSignIn::PollResult::Kind::expired)
                    break; // a new code at once
                self->acceptSession(*answer.session, std::nullopt);
                done = true;
            }
        } catch (...) {
            failed = std::current_exception();
        }
        if (!self)
            co_return;
        if (done) {
            self->setPhoneSignInURL(std::nullopt);
            auto finishing = self->finishSignIn();
            co_await finishing;
            co_return;
        }
        if (!failed)
            continue;
        // Cancellation is tested first so that stopping the flow doesn't show the unavailable text
        // or wait out the pause.
        if (isCancellation(failed) || token.isCancelled())
            break;
        if (self->acceptInvited(failed))
            break;
        self->setPhoneSignInURL(std::nullopt);
        self->setPhoneSignInError("Phone sign-in isn\u2019t available right now. Use another option, or try again later.");
        // Spaces out rounds while the service is failing. Expired codes skip this pause.
        const bool waited = co_await sleepFor(*scheduler, 10.0, token);
        if (!waited || !self)
            break;
    }
    // Reached after cancellation or an invite answer, so a code that is no longer polled doesn't
    // stay on screen.
    if (self)
        self->setPhoneSignInURL(std::nullopt);
}

// Opens the provider's page through browser, waits for a code bound to state, and exchanges it
// with the verifier. The browser pointer isn't owned and must stay valid until its code task has
// finished.
QCoro::Task<> VelmoraRideSync::signIn(std::string provider, VelmoraWebSignIn* browser, std::optional<QUrl> startBase,
                                      CancelToken token)
{
    if (connecting)
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    setConnecting(true);
    setLastError(std::nullopt);
    auto service = this->service;
    std::exception_ptr failed;
    bool accepted = false;
    try {
        // The comparison is case-sensitive: "Apple" is refused before any page opens.
        if (provider != "google" && provider != "apple")
            throw VelmoraSyncError::message("Unknown sign-in provider.");
        const std::string verifier = VelmoraWebSignIn::randomValue();
        const std::string state = VelmoraWebSignIn::randomValue();
        const QUrl base = startBase ? *startBase : VelmoraClient::live()->baseURL();
        if (base.scheme() != QLatin1String("https") || base.host() == QLatin1String(VelmoraClient::placeholderHost))
            throw VelmoraSyncError::message("Sign-in is not configured in this build.");
        QUrl start = base;
        // Keeps a path prefix of the base. "/app" becomes "/app/v1/mobile-auth/start", and an
        // empty path becomes "/v1/mobile-auth/start".
        QString path = base.path(QUrl::FullyEncoded);
        if (!path.endsWith(u'/'))
            path += u'/';
        start.setPath(path + QStringLiteral("v1/mobile-auth/start"), QUrl::TolerantMode);
        // Each value is encoded before it is joined in, since a raw "&" or "=" would split the
        // query. StrictMode then takes the string as already encoded, and a malformed result is
        // caught by isValid.
        const auto encode = [](const std::string& text) { return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text))); };
        start.setQuery(QStringLiteral("provider=") + encode(provider) + QStringLiteral("&state=") + encode(state) +
                           QStringLiteral("&challenge=") + encode(VelmoraWebSignIn::challenge(verifier)) +
                           QStringLiteral("&scheme=tarvik"),
                       QUrl::StrictMode);
        if (!start.isValid())
            throw VelmoraSyncError::message("Sign-in is not configured in this build.");
        auto waiting = browser->code(start, state, token);
        const std::string code = co_await waiting;
        if (!self)
            co_return;
        auto exchanging = service->exchange(code, verifier);
        const VelmoraSession session = co_await exchanging;
        // A session that arrives after cancellation is discarded before acceptSession can take it.
        if (!self || token.isCancelled())
            throw CancellationError();
        self->acceptSession(session, std::nullopt);
        accepted = true;
    } catch (...) {
        failed = std::current_exception();
    }
    if (!self)
        co_return;
    if (accepted) {
        auto finishing = self->finishSignIn();
        co_await finishing;
    } else if (!isCancellation(failed) && !self->acceptInvited(failed)) {
        self->setLastError(describe(failed));
    }
    if (self)
        self->setConnecting(false);
}

} // namespace tarvik
