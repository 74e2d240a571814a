#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The window's side of DesktopLinkOpener: links the pages open, and the one the desktop could
// not open, shown with "Copy" until the rider closes it.
class DeskLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString unopened READ unopened NOTIFY changed)
    Q_PROPERTY(bool copied READ copied NOTIFY changed)
    // The shown link is a sign-in for a private window no browser here opened.
    Q_PROPERTY(bool privateWindow READ privateWindow NOTIFY changed)

public:
    DeskLinks();

    QString unopened() const;
    bool copied() const { return copiedValue; }
    bool privateWindow() const;

    Q_INVOKABLE void open(const QUrl& url);
    Q_INVOKABLE void copy();
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    bool copiedValue = false;
};

} // namespace tarvik
