#pragma once

// For tests: the rider's browser on a service's authorisation page of the local backend. It loads
// the page the app opens (without a socket, as DirectBackendLoader does), presses its
// "Authorize tarvik" or "Cancel" link and hands the app the "tarvik://" address the link goes
// to, as the system would; or the rider closes the browser.

#include "account/client/VelmoraWebSignIn.h"
#include "foundation/CancellationError.h"
#include "localbackend/LocalBackend.h"

#include <QRegularExpression>

#include <functional>
#include <stdexcept>
#include <vector>

namespace tarvik::testing_support {

class ServicePageBrowser final : public BrowserAuthenticating {
public:
    enum class Choice { authorize, deny, close };

    explicit ServicePageBrowser(localbackend::LocalBackend& backend) : backend(backend) {}

    // The token is not watched: the callback comes back even when the app has given the round
    // trip up meanwhile, as one already on its way would.
    QCoro::Task<QUrl> authenticate(QUrl url, QString callbackScheme, QString state, CancelToken = {}) override
    {
        pages.push_back(url);
        states.push_back(state);
        if (choice == Choice::close)
            throw CancellationError();
        const QByteArray target = url.path(QUrl::FullyEncoded).toLatin1() +
                                  (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded).toLatin1() : QByteArray());
        const auto page = backend.respond(localbackend::LocalBackend::request("GET", target, {}, {}));
        if (!page || page->status != 200)
            throw std::runtime_error("the authorisation page did not load");
        const QString id = choice == Choice::authorize ? QStringLiteral("authorize") : QStringLiteral("deny");
        const QRegularExpression link(QStringLiteral("<a id=\"") + id + QStringLiteral("\" href=\"([^\"]*)\""));
        const auto found = link.match(QString::fromUtf8(page->body));
        if (!found.hasMatch())
            throw std::runtime_error("the authorisation page has no such button");
        // The href is HTML-escaped; the browser reads it back.
        QString href = found.captured(1);
        href.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        href.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        QUrl callback(href);
        if (callback.scheme().compare(callbackScheme, Qt::CaseInsensitive) != 0)
            throw std::runtime_error("the button does not return to the app");
        if (whileOpen)
            whileOpen();
        if (tamper)
            callback = tamper(callback);
        co_return callback;
    }

    Choice choice = Choice::authorize;
    // Changes the address before the app sees it: a forged or damaged callback.
    std::function<QUrl(QUrl)> tamper;
    // Runs while the page is open, before the callback comes back (a sign-out elsewhere).
    std::function<void()> whileOpen;
    // The pages opened, in order, and the state each round trip waited for.
    std::vector<QUrl> pages;
    std::vector<QString> states;

private:
    localbackend::LocalBackend& backend;
};

} // namespace tarvik::testing_support
