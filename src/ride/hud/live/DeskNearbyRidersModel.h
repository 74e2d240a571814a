#pragma once

// Qt first: moc misreads <compare> (through Date.h) when it comes before any Qt header.
#include <QObject>

#include "foundation/Date.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "ride/hud/live/DeskEmoteFlight.h"
#include "ride/hud/live/DeskEmoteStrip.h"
#include "ride/hud/live/DeskNearbyFriendCell.h"
#include "ride/hud/live/DeskNearbyRiderLine.h"
#include "world_session/EmoteTarget.h"
#include "world_session/NearbyRiderRow.h"
#include "world_session/live/RideEmoteLog.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class FriendsStore;
class RideSocial;

// The nearby riders panel and its emote strip as ready values: the rows nearest the rider
// (redrawn at most every 0.25 s), the picked emote target, where the strip stands and whether it
// rests after a send, and the emote in flight to its recipient. Main thread only.
class DeskNearbyRidersModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<tarvik::DeskNearbyRiderLine> rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY rowsChanged)
    Q_PROPERTY(int riderCount READ riderCount NOTIFY rowsChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY collapsedChanged)
    Q_PROPERTY(bool hasSession READ hasSession CONSTANT)
    Q_PROPERTY(tarvik::DeskEmoteStrip strip READ strip NOTIFY stripChanged)
    Q_PROPERTY(tarvik::DeskEmoteFlight outgoing READ outgoing NOTIFY stripChanged)

public:
    // What the panel reads of the ride and the display at one instant.
    struct Ride {
        std::optional<double> loopLength;
        std::optional<double> localDistance; // none: no position on the course, no rows
        // How far behind its latest position the rider is drawn, in seconds: the others are
        // placed on the same time.
        double drawnBehindSeconds = 0;
        std::optional<std::string> ownCountry;
        std::optional<double> ownEffort;
        bool hidesPanel = false; // an event ride or the rider's own course
        bool stripShown = true;  // the controls are shown
        Date lastActivity;
        double stripMinY = 0;
    };
    struct Sources {
        RideSocial* social = nullptr; // none: a plain list (the event overlay)
        std::function<Ride()> ride;
        // The file URL of a country's flag picture; empty when there is none.
        std::function<QString(const std::string& code)> flag;
        // The rider's friends: the rows offer friend requests while signed in. None in the event
        // overlay.
        FriendsStore* friends = nullptr;
        // A rider was picked as the emote target (the display reveals its controls).
        std::function<void()> targetPicked;
        // Without a shared world: the rows at a time as someone else computed them, counted as
        // they are, under `title` instead of "Nearby".
        std::function<std::vector<NearbyRiderRow>(Date)> rows;
        std::optional<std::string> title;
    };
    static constexpr double refreshSeconds = 0.25;
    static constexpr double cheerSeconds = 4;
    static constexpr double flightSeconds = 1.5;

    DeskNearbyRidersModel(Sources sources, Scheduler& scheduler, QObject* parent = nullptr);
    ~DeskNearbyRidersModel() override;

    const QList<DeskNearbyRiderLine>& rows() const { return shownRows; }
    bool shown() const { return !shownRows.isEmpty(); }
    int riderCount() const { return count; }
    QString title() const;
    bool collapsed() const { return isCollapsed; }
    bool hasSession() const { return sources.social != nullptr; }
    const DeskEmoteStrip& strip() const { return stripValue; }
    const DeskEmoteFlight& outgoing() const { return flight; }
    const std::optional<EmoteTarget>& target() const { return picked; }
    const std::vector<NearbyRiderRow>& currentRows() const { return current; }

    // Recomputes everything for now; the panel also does it on its own every 0.25 s.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggleCollapsed();
    // A click on a row: picks that rider as the target, or clears the pick when it is theirs.
    Q_INVOKABLE void pick(const QString& rowID);
    // A click on emote button `position` (0 to 5) of the strip.
    Q_INVOKABLE void send(int position);
    // A click on a row's friend cell: accepts that rider's request, or asks them to be friends.
    Q_INVOKABLE void befriend(const QString& rowID);
    // The HUD clears the target when its controls hide, and at escape; true when one was set.
    bool clearTarget();
    // An emote key: emote `position` to the picked rider or everyone nearby at this moment.
    void sendNow(int position);

signals:
    void rowsChanged();
    void collapsedChanged();
    void stripChanged();

private:
    struct Outgoing {
        RideEmoteLog::Sent sent;
        double from = 0;
        bool toEveryone = false;
    };
    bool resting(const std::vector<uint32_t>& ids, bool single, Date lastActivity) const;
    void closeAfterSend();
    DeskNearbyRiderLine rowValue(const NearbyRiderRow& row, bool isPicked,
                                 const std::optional<RideEmoteLog::Received>& cheer) const;
    DeskNearbyFriendCell friendCell(const NearbyRiderRow& row) const;
    void update(const Ride& ride, Date now);

    Sources sources;
    Scheduler& scheduler;
    ScheduledWork ticker;
    ScheduledWork flightEnd;
    std::vector<NearbyRiderRow> current;
    QList<DeskNearbyRiderLine> shownRows;
    int count = 0;
    bool isCollapsed = false;
    std::optional<EmoteTarget> picked;
    std::optional<Outgoing> flying;
    DeskEmoteStrip stripValue;
    DeskEmoteFlight flight;
    double stripMinY = 0;
};

} // namespace tarvik
