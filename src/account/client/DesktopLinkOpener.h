#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace tarvik {

// Opens links with the desktop (the rider's browser, the mail program). Where the desktop cannot
// (no handler for the scheme), the link is kept as `unopened`, so the window shows it with a
// way to copy it and the rider can go on by hand. Main thread only.
class DesktopLinkOpener : public QObject {
    Q_OBJECT

public:
    // Asks the desktop to open a URL; false when it could not. QDesktopServices by default.
    using Opener = std::function<bool(const QUrl&)>;

    static DesktopLinkOpener& shared();
    void setOpener(Opener open);
    void resetOpener();

    // What of `url` goes to the desktop: a mail link keeps its addresses and only its `subject`
    // and `body` (a link from a host could otherwise ask the mail program to attach a file or
    // copy someone in); any other link goes as it is.
    static QUrl handedOver(const QUrl& url);

    // Opens `url` (as `handedOver` gives it); false, with the link kept as `unopened`, when the
    // desktop could not.
    // `dismissed` runs when the rider closes the shown link (or another replaces it).
    bool open(const QUrl& url, std::function<void()> dismissed = {});
    // Keeps `url` for the window to show, as though the desktop had failed to open it;
    // `privateWindow`: it is to go into a private window, which no browser here opened.
    void show(const QUrl& url, std::function<void()> dismissed = {}, bool privateWindow = false);

    // The link the desktop could not open, as the rider copies it; empty when none waits.
    QString unopened() const { return link; }
    // The link waits for a private window of the rider's browser.
    bool unopenedPrivately() const { return privately; }
    // The rider has the link: it goes to the clipboard.
    void copy() const;
    // The rider closes the shown link.
    void dismiss();
    // The shown link, if it is `url`, goes away without calling its dismissal (the round trip
    // it was for ended otherwise).
    void withdraw(const QUrl& url);

signals:
    void unopenedChanged();

private:
    DesktopLinkOpener() = default;

    Opener opener;
    QString link;
    bool privately = false;
    std::function<void()> onDismiss;
};

} // namespace tarvik
