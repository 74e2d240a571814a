#include "account/client/BrowserCallback.h"

#include "account/VelmoraSyncError.h"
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
            QMetaObject::invokeMethod(QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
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

std::exception_ptr cancelled()
{
    return std::make_exception_ptr(CancellationError());
}

} // namespace

void BrowserCallback::setOpener(Opener open)
{
    opener() = std::move(open);
}

void BrowserCallback::resetOpener()
{
    opener() = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void BrowserCallback::cancelPending()
{
    if (auto pending = std::exchange(slot(), std::nullopt))
        pending->waiter->finish(std::nullopt, cancelled());
}

bool BrowserCallback::isPending()
{
    return slot().has_value();
}

QCoro::Task<QUrl> BrowserCallback::open(QUrl url, QString callbackScheme, QString callbackHost,
                                        std::optional<QString> state, CancelToken token)
{
    cancelPending();
    auto waiter = std::make_shared<Waiter>();
    slot() = Pending {callbackScheme, callbackHost, state, waiter};
    // Only https addresses go to the browser: an address from the backend could name anything.
    const bool opened = url.scheme() == QLatin1String("https") && !url.host().isEmpty() && opener()(url);
    if (!opened) {
        if (slot() && slot()->waiter == waiter)
            slot().reset();
        waiter->finish(std::nullopt,
                       std::make_exception_ptr(VelmoraSyncError::message("Could not open the browser. Try again.")));
    }
    const auto registration = token.onCancel([weak = std::weak_ptr<Waiter>(waiter)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak] {
                const auto held = weak.lock();
                if (!held)
                    return;
                if (slot() && slot()->waiter == held)
                    slot().reset();
                held->finish(std::nullopt, cancelled());
            },
            Qt::QueuedConnection);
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
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    for (const auto& [name, value] : items) {
        if (name == QLatin1String("state"))
            return !value.isNull() && value == *state && query.hasQueryItem(QStringLiteral("state"));
    }
    return false;
}

bool BrowserCallback::deliver(const QUrl& url)
{
    auto& pending = slot();
    if (!pending || !matches(url, pending->scheme, pending->host, pending->state))
        return false;
    auto waiter = pending->waiter;
    pending.reset();
    waiter->finish(url, nullptr);
    return true;
}

} // namespace tarvik
