/*
 * Turns the rider accounts into a list of finished tiles for the picker and passes the picker's
 * actions back to the accounts. A change of the registry, the open model or the accounts
 * themselves rebuilds the whole list, which is kept and announced only if it differs from the last
 * one. The column count, error and arriving rider are not kept but read from the accounts on
 * demand. Actions return nothing: their outcome shows through the accounts' own signals. With no
 * accounts attached, reads give empty or false values and actions do nothing.
 */
#include "RiderPickerLogic.h"

#include "RelativeTimeText.h"
#include "RiderAccentColors.h"

#include "app/RiderAccounts.h"
#include "design/MotionCurve.h"
#include "foundation/StringTable.h"
#include "foundation/qt/TaskHandle.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

RiderPickerLogic::RiderPickerLogic(QObject* parent) : AccountsLogic(parent) {}

// Everything is announced even when the new accounts are null, so that views drop what they showed
// of the former ones.
void RiderPickerLogic::accountsReplaced()
{
    if (riders) {
        // The tiles are rebuilt before the columns are announced, so a handler of columnsChanged
        // already finds the new list.
        connect(riders, &RiderAccounts::registryChanged, this, [this] {
            rebuild();
            emit columnsChanged();
        });
        // The current rider's ring follows the open model.
        connect(riders, &RiderAccounts::modelChanged, this, &RiderPickerLogic::rebuild);
        connect(riders, &RiderAccounts::errorChanged, this, &RiderPickerLogic::errorChanged);
        connect(riders, &RiderAccounts::arrivingChanged, this, &RiderPickerLogic::arrivingChanged);
    }
    rebuild();
    emit columnsChanged();
    emit errorChanged();
    emit arrivingChanged();
}

void RiderPickerLogic::setMaxColumns(int value)
{
    // A value below 1 is ignored and the former limit stays, which keeps columns() at 1 or more.
    if (value < 1 || value == most)
        return;
    most = value;
    emit columnsChanged();
}

int RiderPickerLogic::columns() const
{
    // Three riders under the default limit of 5 give min(5, 4) = 4 columns; a limit of 3 gives 3.
    // Without accounts the add tile alone makes 1.
    const int riderCount = riders ? riders->riderCount() : 0;
    return std::min(most, riderCount + 1);
}

QString RiderPickerLogic::error() const
{
    return riders && riders->error() ? QString::fromStdString(*riders->error()) : QString();
}

bool RiderPickerLogic::hasModel() const
{
    return riders && riders->hasModel();
}

QString RiderPickerLogic::arriving() const
{
    return riders && riders->arriving() ? QString::fromStdString(*riders->arriving()) : QString();
}

namespace {

const SpringCurve& liftSpring()
{
    // Built once on first use. The duration and the curve both come from this one spring, so they
    // always fit each other.
    static const SpringCurve spring(0.5, 0.85);
    return spring;
}

} // namespace

int RiderPickerLogic::liftDuration()
{
    // Seconds become whole milliseconds, rounded to the nearest: 0.7506 s would give 751.
    return static_cast<int>(std::lround(liftSpring().settleDuration() * 1000));
}

QList<qreal> RiderPickerLogic::liftCurve()
{
    // Eight segments: Qt's spline easing mis-evaluates longer splines.
    QList<qreal> out;
    // Qt takes a Bézier spline as a flat list of numbers, so each point is written as its x
    // followed by its y.
    for (const auto& p : liftSpring().bezierSpline(8))
        out << p.x << p.y;
    return out;
}

RiderAccentPair RiderPickerLogic::signedOutColors() const
{
    return signedOutRiderColors();
}

void RiderPickerLogic::rebuild()
{
    QList<RiderTile> tiles;
    if (riders) {
        // One reading of the clock serves all tiles, so their times are measured from the same
        // moment.
        const Date now = riders->now();
        const auto& registry = riders->registry();
        for (const auto& rider : registry.riders) {
            const QString name = QString::fromStdString(rider.displayName());
            const QString email = QString::fromStdString(rider.email);
            QStringList spoken {name, email};
            if (!rider.signedIn)
                spoken << QStringLiteral("signed out");
            if (rider.pin)
                spoken << QStringLiteral("PIN protected");
            RiderTile tile;
            tile.id = QString::fromStdString(rider.id);
            tile.displayName = name;
            tile.initials = QString::fromStdString(rider.initials());
            tile.email = email;
            tile.hasPIN = rider.pin.has_value();
            tile.signedIn = rider.signedIn;
            // The registry's active id alone is not enough: without an open model no tile is
            // current.
            tile.isCurrent = riders->hasModel() && registry.activeID == rider.id;
            tile.accent = riderAccentColors(riders->accent(rider.id));
            // The open rider is active now, however long ago she was opened.
            tile.statusText = rider.signedIn ? relativeTimeText(tile.isCurrent ? now : rider.lastActive, now)
                                             : QStringLiteral("Sign in again");
            tile.accessibilityLabel = spoken.join(QStringLiteral(", "));
            for (const auto& line : riders->tileStats(rider, now))
                tile.stats.push_back({QString::fromStdString(line.value), QString::fromStdString(line.stat.periodSuffix())});
            tiles << tile;
        }
    }
    // The comparison covers every field, including the status line and the figures, so a rebuild
    // that changes nothing visible does not make the views redraw.
    if (tiles == made)
        return;
    // Stored before the signal, because handlers read the list back through tiles() and tile().
    made = tiles;
    emit tilesChanged();
}

RiderTile RiderPickerLogic::tile(const QString& id) const
{
    for (const RiderTile& entry : made)
        if (entry.id == id)
            return entry;
    return {};
}

bool RiderPickerLogic::requiresPIN(const QString& id) const
{
    // Asks the accounts at the moment of the call instead of reading hasPIN from a tile.
    return riders && riders->requiresPIN(id.toStdString());
}

void RiderPickerLogic::choose(const QString& id)
{
    // No PIN is passed along, so callers ask requiresPIN first and send a locked rider through PIN
    // entry.
    if (riders)
        riders->select(id.toStdString(), std::nullopt);
}

void RiderPickerLogic::addRider()
{
    if (riders)
        riders->addRider();
}

void RiderPickerLogic::dismissGate()
{
    if (riders)
        riders->dismissGate();
}

void RiderPickerLogic::removeRider(const QString& id)
{
    if (!riders)
        return;
    // The task holds a guarded pointer and its own copy of the id, and nothing of the picker, so
    // the picker may be destroyed while the removal runs. The pointer reads as null if the
    // accounts are gone before the task begins.
    QPointer<RiderAccounts> accounts = riders;
    // The removal runs to its end; the accounts model outlives the picker.
    TaskHandle<>::start([accounts, rider = id.toStdString()]() -> QCoro::Task<> {
        if (accounts)
            co_await accounts->remove(rider);
    });
}

QString RiderPickerLogic::removeQuestion(const QString& id) const
{
    // The name comes from the registry, not the tiles. An unknown id gives the question with an
    // empty name.
    const RiderProfile* row = riders ? riders->registry().rider(id.toStdString()) : nullptr;
    const std::string name = row ? row->displayName() : std::string();
    return QString::fromStdString(localizedText("Remove %@ from this computer?", name));
}

} // namespace tarvik
