#pragma once

#include "AccountsLogic.h"
#include "RiderTile.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class RiderAccounts;

// What the rider picker shows of the rider accounts: one tile per rider in registry order
// (texts, accent, lock, status, statistics), the grid's columns and the accounts' error, and
// the picker's calls into the accounts. The statistics are worked out once per change of the
// rider list, never while drawing.
class RiderPickerLogic : public tarvik::AccountsLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int maxColumns READ maxColumns WRITE setMaxColumns NOTIFY columnsChanged)
    // Each rider's tile, in registry order.
    Q_PROPERTY(QList<tarvik::RiderTile> tiles READ tiles NOTIFY tilesChanged)
    Q_PROPERTY(int columns READ columns NOTIFY columnsChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool hasModel READ hasModel NOTIFY tilesChanged)
    Q_PROPERTY(QString arriving READ arriving NOTIFY arrivingChanged)
    // The colour pair of a signed-out avatar.
    Q_PROPERTY(tarvik::RiderAccentPair signedOutColors READ signedOutColors CONSTANT)
    // A locked rider's avatar flying to the centre and back: a spring of response 0.5 s and
    // damping 0.85, as a Bézier spline easing (Easing.BezierSpline) over `liftDuration`
    // milliseconds. Under reduced motion the picker takes a short ease-out instead.
    Q_PROPERTY(int liftDuration READ liftDuration CONSTANT)
    Q_PROPERTY(QList<qreal> liftCurve READ liftCurve CONSTANT)

public:
    explicit RiderPickerLogic(QObject* parent = nullptr);

    int maxColumns() const { return most; }
    void setMaxColumns(int value);

    QList<RiderTile> tiles() const { return made; }
    // The smaller of the most columns and the riders plus the add tile.
    int columns() const;
    QString error() const;
    bool hasModel() const;
    QString arriving() const;
    RiderAccentPair signedOutColors() const;
    static int liftDuration();
    static QList<qreal> liftCurve();

    // The tile of one rider; one with an empty id when the registry lists no such rider.
    Q_INVOKABLE tarvik::RiderTile tile(const QString& id) const;
    Q_INVOKABLE bool requiresPIN(const QString& id) const;
    // Opens a rider that needs no PIN (or closes the picker over the open one).
    Q_INVOKABLE void choose(const QString& id);
    Q_INVOKABLE void addRider();
    Q_INVOKABLE void dismissGate();
    // Removes the rider from this computer: the rider's local data goes and the account is
    // signed out here. A ride under way keeps the open rider; what went wrong shows as `error`.
    Q_INVOKABLE void removeRider(const QString& id);
    // "Remove Ana Berg from this computer?"
    Q_INVOKABLE QString removeQuestion(const QString& id) const;

signals:
    void tilesChanged();
    void columnsChanged();
    void errorChanged();
    void arrivingChanged();

private:
    void accountsReplaced() override;
    void rebuild();

    int most = 5;
    QList<RiderTile> made;
};

} // namespace tarvik
