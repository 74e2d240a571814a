#pragma once

// A browser for the local backend's sign-in pages in tests: it opens the address, clicks the
// page's "Continue to tarvik" button when a page comes, and hands the app link it is sent back
// to `BrowserCallback`, as the desktop does with a `tarvik://` link.

#include "account/client/BrowserCallback.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include <memory>
#include <vector>

namespace tarvik::testing_support {

class LocalBrowser {
public:
    explicit LocalBrowser(const QList<QSslCertificate>& ca) : ca(ca) {}

    // Installs this browser as the app's opener; the addresses it was given land in `opened`.
    void install()
    {
        BrowserCallback::setOpener([this](const QUrl& url) {
            opened.push_back(url);
            visit(url);
            return true;
        });
    }

    std::vector<QUrl> opened;
    // The sign-in pages it was shown, as HTML.
    std::vector<QString> pages;

private:
    void visit(const QUrl& url)
    {
        QNetworkRequest request(url);
        auto tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(ca);
        request.setSslConfiguration(tls);
        request.setRawHeader("Accept", "text/html,application/xhtml+xml");
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = manager->get(request);
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, url] {
            reply->deleteLater();
            if (reply->hasRawHeader("Location")) {
                BrowserCallback::deliver(QUrl::fromEncoded(reply->rawHeader("Location")));
                return;
            }
            const QString page = QString::fromUtf8(reply->readAll());
            pages.push_back(page);
            // The page's button: a link of class "button".
            const auto found = QRegularExpression(QStringLiteral("<a class=\"button\" href=\"([^\"]*)\"")).match(page);
            if (found.hasMatch())
                visit(url.resolved(QUrl(found.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&")))));
        });
    }

    QList<QSslCertificate> ca;
    std::shared_ptr<QNetworkAccessManager> manager = std::make_shared<QNetworkAccessManager>();
};

} // namespace tarvik::testing_support
