#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The app's one updater as the views reach it: the program hands it in at start; until then, and
// in a build without updates, there is none and the update item shows nothing. The updater offers
// `barTitle`, `statusText` and `updateReady`. One per process.
class DeskUpdates : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject* updater READ updater NOTIFY updaterChanged)

public:
    static DeskUpdates& shared();
    static DeskUpdates* create(QQmlEngine*, QJSEngine*);

    QObject* updater() const { return current; }
    void setUpdater(QObject* updater);

signals:
    void updaterChanged();

private:
    DeskUpdates() = default;
    QPointer<QObject> current;
};

} // namespace tarvik
