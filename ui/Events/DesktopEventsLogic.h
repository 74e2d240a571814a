#pragma once

#include "DeskEventFilterTab.h"
#include "DeskEventHero.h"
#include "DeskEventSheetCard.h"
#include "DeskEventShelf.h"
#include "DeskEventSheetClock.h"
#include "DeskSignUpButtonRow.h"
#include "Home/DesktopHomeLogic.h"

#include "foundation/CancelToken.h"
#include "foundation/ScheduledWork.h"
#include "events/DeskEvent.h"

#include "events/store/DeskSocial.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class DeskSocial;
class DesktopShellModel;

// The events page of the home: its kind filter, the special event's hero and its shelves ("Your
// rides", "For you", "Upcoming" with one column per day, "Featured") from the shared events
// lists at the home's clock, the opened event's sheet, and each sign-up button's row by the
// rider's sign-up and the start pen. A press signs up or leaves through the lists (shown at once)
// or joins through the shell; "Host a ride" hands a new draft to the home. While on screen it
// keeps the lists fresh and opens an event that came through a link. Main thread only.
class DesktopEventsLogic : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(tarvik::DesktopHomeLogic* home READ home WRITE setHome NOTIFY homeChanged)
    // The lists the page shows: the home's own unless another is handed in (a closed section's
    // page previews itself over sample lists).
    Q_PROPERTY(tarvik::DeskSocial* social READ store WRITE setSocial NOTIFY homeChanged)
    // "", "groupRide", "workoutTogether" or "race".
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // "All", "Group rides", "Workouts", "Races".
    Q_PROPERTY(QList<tarvik::DeskEventFilterTab> filters READ filters CONSTANT)
    // Signed out, or nothing ahead at all (whatever the filter).
    Q_PROPERTY(bool empty READ empty NOTIFY shelvesChanged)
    // The special event when it passes the filter; no id without one.
    Q_PROPERTY(tarvik::DeskEventHero hero READ hero NOTIFY shelvesChanged)
    // "Your rides", "For you", "Upcoming" (its cards under their days) and "Featured", each
    // while it holds a card.
    Q_PROPERTY(QList<tarvik::DeskEventShelf> shelves READ shelves NOTIFY shelvesChanged)
    // The id of the event whose sheet is open; empty while none is.
    Q_PROPERTY(QString opened READ opened NOTIFY openedChanged)
    // The opened event's sheet. It changes with the event, not with the clock.
    Q_PROPERTY(tarvik::DeskEventSheetCard sheet READ sheet NOTIFY sheetChanged)
    // What of the sheet follows the clock.
    Q_PROPERTY(tarvik::DeskEventSheetClock sheetClock READ sheetClock NOTIFY sheetClockChanged)
    // The rider's FTP in watts, for the workout profiles' zones (250 before one is set).
    Q_PROPERTY(int ftp READ ftp NOTIFY shelvesChanged)
    // "Host a ride" is off while signed out.
    Q_PROPERTY(bool canHost READ canHost NOTIFY shelvesChanged)

public:
    // Seconds between looks at the clock, so a pen that opens changes its card and the sheet's
    // countdown runs.
    static constexpr double tickSeconds = 1.0;
    // The most cards "Upcoming" shows, soonest first: more than a rider scrolls through, and few
    // enough that the page is built within a frame whatever the lists hold.
    static constexpr int upcomingCards = 200;

    explicit DesktopEventsLogic(QObject* parent = nullptr);
    ~DesktopEventsLogic() override;

    void classBegin() override {}
    void componentComplete() override;

    DesktopHomeLogic* home() const { return homeLogic.data(); }
    DeskSocial* store() const;
    void setSocial(DeskSocial* value);
    void setHome(DesktopHomeLogic* value);
    QString filter() const { return kindFilter; }
    void setFilter(const QString& value);
    QList<DeskEventFilterTab> filters() const;
    bool empty() const { return isEmpty; }
    DeskEventHero hero() const { return heroCard; }
    QList<DeskEventShelf> shelves() const { return built; }
    QString opened() const { return openedID; }
    DeskEventSheetCard sheet() const { return sheetCard; }
    DeskEventSheetClock sheetClock() const { return sheetClockCard; }
    bool canHost() const { return hosting; }
    int ftp() const;

    // A sign-up button: signs up or leaves through the lists, or joins the pen or the ride (or
    // goes back to it), as its row at this moment says.
    Q_INVOKABLE void press(const QString& eventID);
    // Opens the event's sheet (a card, the hero, a link); a new id replaces an open sheet.
    Q_INVOKABLE void open(const QString& eventID);
    Q_INVOKABLE void close();
    // The sheet's host chip: a club host's page, after the sheet has closed.
    Q_INVOKABLE void openHostClub();
    // The "Calendar" button.
    Q_INVOKABLE void openCalendar();
    // "Host a ride": a new group-ride draft for the home's host-a-ride sheet.
    Q_INVOKABLE void host();
    // The sheet's share row: "Copy link" puts the whole invitation on the clipboard ("Copied"
    // for two seconds); "Share" hands it to the desktop as a new mail.
    Q_INVOKABLE void copyShare();
    Q_INVOKABLE void share();
    // The sheet's manage row: "Edit" closes it and opens the host-a-ride sheet on the event;
    // "Cancel ride", once confirmed, cancels it and closes the sheet.
    Q_INVOKABLE void edit();
    Q_INVOKABLE void cancelOpened();

    // How long "Copied" shows.
    static constexpr double copiedSeconds = 2.0;
    // Where "Share" sends its mail link; the desktop's handler when unset.
    void setShareOpener(std::function<void(const QUrl&)> opener) { shareOpener = std::move(opener); }

    // The sign-up button's press on `event` as its row stands at `now`: signs up or leaves
    // through the store, else joins the pen or the ride under way.
    static void pressSignUp(DesktopShellModel& shell, DeskSocial& social, const DeskEvent& event, Date now);

signals:
    void homeChanged();
    void filterChanged();
    void shelvesChanged();
    void openedChanged();
    void sheetChanged();
    void sheetClockChanged();

private:
    void start();
    void rebuild();
    // A look at the clock: the sheet's countdown moves, and the shelves are built again only
    // when what the shown events show at this moment has changed.
    void tick();
    // What the shown events show at `now`, in a few numbers: the day, and each event's join
    // state and whether it is still ahead.
    std::vector<int> clockKey(Date now) const;
    bool passes(const DeskEvent& event, Date now) const;
    void followLink();
    // A card of a shelf; `when` leads its eyebrow in place of the start (a series' repeat), with
    // the reason it is suggested and its icon.
    DeskEventCardRow card(const DeskEvent& event, Date now, const QString& when, const QString& reason = {}, const QString& reasonIcon = {}) const;
    DeskSignUpButtonRow action(const DeskEvent& event, Date now, bool prominent) const;
    DeskEventSheetCard sheetOf();
    DeskEventSheetClock sheetClockOf(Date now) const;
    std::optional<DeskEvent> openedEvent() const;
    void setSheetClock(DeskEventSheetClock value);
    void setCopied(bool value);
    std::optional<Date> now() const;

    QPointer<DesktopHomeLogic> homeLogic;
    QPointer<DeskSocial> storeOverride;
    // A linked event is being asked of the backend before it opens.
    bool followingLink = false;
    QString kindFilter;
    bool complete = false;
    bool isEmpty = true;
    bool hosting = false;
    DeskEventHero heroCard;
    QList<DeskEventShelf> built;
    QString openedID;
    DeskEventSheetCard sheetCard;
    DeskEventSheetClock sheetClockCard;
    // The about text last formatted, and its rich text: formatted once per change of the text.
    std::optional<std::string> richSource;
    QString richText;
    // The events the page shows and what they showed at the last build.
    std::vector<DeskEvent> watched;
    std::vector<int> watchedKey;
    bool copiedNow = false;
    std::function<void(const QUrl&)> shareOpener;
    CancelSource fresh;
    ScheduledWork ticking;
};

} // namespace tarvik
