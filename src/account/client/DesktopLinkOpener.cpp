/*
 * Passes links to the desktop and keeps the last one it could not open, with a callback for the
 * rider closing it. `open` trims the link, tries the opener and falls back to `show`; `copy`,
 * `dismiss` and `withdraw` then act on the kept link. An empty `link` means none waits, and those
 * three do nothing in that case.
 */
#include "account/client/DesktopLinkOpener.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrlQuery>

namespace tarvik {

DesktopLinkOpener& DesktopLinkOpener::shared()
{
    // Never deleted, so no destructor of it runs during static teardown at exit.
    static DesktopLinkOpener* opener = new DesktopLinkOpener;
    return *opener;
}

void DesktopLinkOpener::setOpener(Opener open)
{
    opener = std::move(open);
}

void DesktopLinkOpener::resetOpener()
{
    opener = nullptr;
}

QUrl DesktopLinkOpener::handedOver(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
        return url;
    QUrl kept(url);
    kept.setFragment(QString());
    const QUrlQuery asked(url);
    QUrlQuery query;
    for (const auto& [key, value] : asked.queryItems(QUrl::FullyEncoded)) {
        // Names are compared decoded and in lower case: `%61ttach` reads as "attach" and is
        // dropped, `Subject` is kept. The pair itself is added still encoded, so a body holding
        // `%26` does not split in two.
        const QString name = QUrl::fromPercentEncoding(key.toLatin1()).toLower();
        if (name == QLatin1String("subject") || name == QLatin1String("body"))
            query.addQueryItem(key, value);
    }
    // A null text drops the query, "?" and all.
    kept.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return kept;
}

bool DesktopLinkOpener::open(const QUrl& asked, std::function<void()> dismissed)
{
    const QUrl url = handedOver(asked);
    const bool opened = opener ? opener(url) : QDesktopServices::openUrl(url);
    if (!opened)
        show(url, std::move(dismissed));
    return opened;
}

void DesktopLinkOpener::show(const QUrl& url, std::function<void()> dismissed, bool privateWindow)
{
    // A link shown before is replaced: its round trip, if any, is over.
    if (auto earlier = std::exchange(onDismiss, std::move(dismissed)))
        earlier();
    link = url.toString(QUrl::FullyEncoded);
    privately = privateWindow;
    emit unopenedChanged();
}

void DesktopLinkOpener::copy() const
{
    if (link.isEmpty())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(link);
    }
}

void DesktopLinkOpener::dismiss()
{
    if (link.isEmpty())
        return;
    link.clear();
    // Emptied before the signal and the call, so the callback runs once and may itself show
    // another link.
    const auto dismissed = std::exchange(onDismiss, nullptr);
    emit unopenedChanged();
    if (dismissed)
        dismissed();
}

void DesktopLinkOpener::withdraw(const QUrl& url)
{
    // Compared in the encoded form `show` stored; a newer link shown meanwhile stays.
    if (link.isEmpty() || link != url.toString(QUrl::FullyEncoded))
        return;
    link.clear();
    onDismiss = nullptr;
    emit unopenedChanged();
}

} // namespace tarvik
