#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class DeskSignInCenter;

// The sign-in cover's centre as the views inside the cover see it (`DeskSignInCenter.center`,
// attached to any item): the cover marks its content with the centre it owns
// (`DeskSignInCenter.provides`), and an item finds the nearest one among itself and the items
// that hold it, at the moment it asks. Outside any cover there is none.
class DeskSignInEnvironment : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QObject* provides READ provides WRITE setProvides NOTIFY providesChanged)
    Q_PROPERTY(tarvik::DeskSignInCenter* center READ center NOTIFY providesChanged)
    Q_MOC_INCLUDE("DeskSignInCenter.h")

public:
    explicit DeskSignInEnvironment(QObject* attachee);

    QObject* provides() const;
    void setProvides(QObject* value);
    DeskSignInCenter* center() const;

signals:
    void providesChanged();

private:
    QObject* attachee;
    QPointer<DeskSignInCenter> provided;
};

} // namespace tarvik
