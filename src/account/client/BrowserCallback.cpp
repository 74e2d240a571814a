#include "account/client/BrowserCallback.h"

#include "account/client/PrivateBrowserWindow.h"

#include "account/VelmoraSyncError.h"
#include "account/client/DesktopLinkOpener.h"
#include "foundation/CancellationError.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrlQuery>

#include <coroutine>
#include <exception>
#include <memory>

namespace tarvik {

namespace {

// The waiter of one round trip: the suspended task resumes on the next turn of the event loop
// once the round trip has an outcome.
struct Waiter {
    std::coroutine_handle<> handle;
    std::optional<QUrl> url;
    std::exception_ptr error;
    bool done = false;

    void finish(std::optional<QUrl> result, std::exception_ptr failure)
    {
        if (done)
            return;
        done = true;
        url = std::move(result);
        error = std::move(failure);
        if (auto h = std::exchange(handle, {}))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
    }
};

struct WaiterAwaiter {
    std::shared_ptr<Waiter> waiter;
    bool await_ready() const noexcept { return waiter->done; }
    void await_suspend(std::coroutine_handle<> h) noexcept { waiter->handle = h; }
    QUrl await_resume() const
    {
        if (waiter->error)
            std::rethrow_exception(waiter->error);
        return *waiter->url;
    }
};

struct Pending {
    QUrl page;
    QString scheme;
    QString host;
    std::optional<QString> state;
    std::shared_ptr<Waiter> waiter;
};

std::optional<Pending>& slot()
{
    static std::optional<Pending> pending;
    return pending;
}

BrowserCallback::Opener& opener()
{
    static BrowserCallback::Opener open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return open;
}

BrowserCallback::Opener& privateOpener()
{
    static BrowserCallback::Opener open = [](const QUrl& url) { return PrivateBrowserWindow::open(url); };
    return open;
}

std::exception_ptr cancelled()
{
    return std::make_exception_ptr(CancellationError());
}

} // namespace

void BrowserCallback::setOpener(Opener open)
{
    privateOpener() = open;
    opener() = std::move(open);
}

void BrowserCallback::setPrivateOpener(Opener open)
{
    privateOpener() = std::move(open);
}

void BrowserCallback::resetOpener()
{
    opener() = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    privateOpener() = [](const QUrl& url) { return PrivateBrowserWindow::open(url); };
}

void BrowserCallback::cancelPending()
{
    if (auto pending = std::exchange(slot(), std::nullopt)) {
        DesktopLinkOpener::shared().withdraw(pending->page);
        pending->waiter->finish(std::nullopt, cancelled());
    }
}

bool BrowserCallback::isPending()
{
    return slot().has_value();
}

QCoro::Task<QUrl> BrowserCallback::open(QUrl url, QString callbackScheme, QString callbackHost,
                                        std::optional<QString> state, CancelToken token, bool privately)
{
    cancelPending();
    auto waiter = std::make_shared<Waiter>();
    slot() = Pending {url, callbackScheme, callbackHost, state, waiter};
    const std::weak_ptr<Waiter> weak(waiter);
    // Ends this round trip, if it is still the pending one, with a cancellation.
    const auto end = [weak, url] {
        const auto held = weak.lock();
        if (!held)
            return;
        if (slot() && slot()->waiter == held) {
            slot().reset();
            DesktopLinkOpener::shared().withdraw(url);
        }
        held->finish(std::nullopt, cancelled());
    };
    // Only https addresses go to the browser: an address from the backend could name anything.
    const bool https = url.scheme() == QLatin1String("https") && !url.host().isEmpty();
    if (!https) {
        if (slot() && slot()->waiter == waiter)
            slot().reset();
        waiter->finish(std::nullopt,
                       std::make_exception_ptr(VelmoraSyncError::message("Could not open the browser. Try again.")));
    } else if (privately) {
        // Another rider's session may live in the browser as it is: without a private window
        // the window says so and shows the address to copy into one.
        if (!privateOpener()(url))
            DesktopLinkOpener::shared().show(url, end, true);
    } else if (!opener()(url)) {
        // No browser opens here: the window shows the address to copy into one, and the round
        // trip waits for its callback all the same; closing the address gives up.
        DesktopLinkOpener::shared().show(url, end);
    }
    const auto registration = token.onCancel([end] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), end, Qt::QueuedConnection);
    });
    WaiterAwaiter awaiting {waiter};
    const QUrl callback = co_await awaiting;
    co_return callback;
}

bool BrowserCallback::matches(const QUrl& url, const QString& scheme, const QString& host,
                              const std::optional<QString>& state)
{
    if (url.scheme().isEmpty() || url.scheme().toLower() != scheme.toLower())
        return false;
    if (url.host().isEmpty() || url.host().toLower() != host.toLower())
        return false;
    if (!state)
        return true;
    // Exactly one state, and the one waited for: a link that carries a second one is no answer
    // to this round trip, whichever of them a later reader would take.
    const QStringList states = QUrlQuery(url).allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded);
    return states.size() == 1 && !states.front().isNull() && states.front() == *state;
}

bool BrowserCallback::deliver(const QUrl& url)
{
    auto& pending = slot();
    if (!pending || !matches(url, pending->scheme, pending->host, pending->state))
        return false;
    auto waiter = pending->waiter;
    DesktopLinkOpener::shared().withdraw(pending->page);
    pending.reset();
    waiter->finish(url, nullptr);
    return true;
}

} // namespace tarvik
