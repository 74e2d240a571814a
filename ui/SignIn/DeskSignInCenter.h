#pragma once

#include "DeskSignInEnvironment.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class VelmoraRideSync;

// Whether the sign-in cover is up over the home. Sign-in links show it; it closes on the page's
// close action, or as soon as the rider's account session changes to a signed-in one (also from
// one signed-in account to another). A session going away leaves it as it is. The views inside a
// cover find its centre as `DeskSignInCenter.center` (DeskSignInEnvironment). Main thread only.
class DeskSignInCenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(tarvik::DeskSignInEnvironment)
    Q_PROPERTY(bool isShowing READ isShowing NOTIFY isShowingChanged)
    // The account session the cover signs in.
    Q_PROPERTY(QObject* sync READ syncObject WRITE setSyncObject NOTIFY syncChanged)

public:
    explicit DeskSignInCenter(QObject* parent = nullptr);

    bool isShowing() const { return showing; }
    Q_INVOKABLE void show() { setShowing(true); }
    Q_INVOKABLE void close() { setShowing(false); }

    static DeskSignInEnvironment* qmlAttachedProperties(QObject* object) { return new DeskSignInEnvironment(object); }

    QObject* syncObject() const;
    void setSyncObject(QObject* value);

signals:
    void isShowingChanged();
    void syncChanged();

private:
    void setShowing(bool value);
    void sessionChanged();

    bool showing = false;
    QPointer<VelmoraRideSync> sync;
};

} // namespace tarvik
