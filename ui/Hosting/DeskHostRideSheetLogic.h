#pragma once

#include "DeskHostClubRow.h"
#include "DeskHostKindCardRow.h"
#include "DeskHostStepRow.h"
#include "Home/DesktopHomeLogic.h"

#include "events/DeskHostDraft.h"
#include "events/DeskHostStep.h"
#include "foundation/Date.h"
#include "foundation/ScheduledWork.h"
#include "hosting/DeskHostClubChoice.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace tarvik {

class DeskSocial;
class Scheduler;

// The host-a-ride sheet's state: its own copy of the draft the home holds (so the home's copy
// stays as it was until the rider saves), the step shown and the description's preview flag,
// with every text, gate and control state of the three steps read from the draft at the current
// time. Each control writes the draft at once through an operation here. When the start passes
// while the sheet is open, the gates close at that moment. Main thread.
class DeskHostRideSheetLogic : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(tarvik::DesktopHomeLogic* home READ home WRITE setHome NOTIFY homeChanged)

    // Sheet.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskHostStepRow> steps READ steps NOTIFY changed)
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY changed)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY changed)
    Q_PROPERTY(QString saveIcon READ saveIcon NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)

    // Ride step.
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskHostKindCardRow> kindCards READ kindCards NOTIFY changed)
    Q_PROPERTY(bool keepTogether READ keepTogether NOTIFY changed)
    Q_PROPERTY(QString togetherLine READ togetherLine NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString namePrompt READ namePrompt NOTIFY changed)
    Q_PROPERTY(QString about READ about NOTIFY changed)
    Q_PROPERTY(QString aboutCount READ aboutCount NOTIFY changed)
    Q_PROPERTY(bool aboutPreview READ aboutPreview WRITE setAboutPreview NOTIFY changed)
    // The description as safe rich text: escaped, inline marks only, web and mail links only.
    Q_PROPERTY(QString aboutRich READ aboutRich NOTIFY changed)
    Q_PROPERTY(bool hasWorkout READ hasWorkout NOTIFY changed)

    // When step.
    // Seconds since 1970, as the month picker takes them.
    Q_PROPERTY(double start READ start NOTIFY changed)
    Q_PROPERTY(double nowSeconds READ nowSeconds NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(bool startPassed READ startPassed NOTIFY changed)
    Q_PROPERTY(QString startPassedMessage READ startPassedMessage CONSTANT)
    Q_PROPERTY(bool lengthIsWorkouts READ lengthIsWorkouts NOTIFY changed)
    Q_PROPERTY(QString lengthTitle READ lengthTitle NOTIFY changed)
    Q_PROPERTY(QString lengthText READ lengthText NOTIFY changed)
    Q_PROPERTY(bool canShorten READ canShorten NOTIFY changed)
    Q_PROPERTY(bool canLengthen READ canLengthen NOTIFY changed)
    Q_PROPERTY(bool repeating READ repeating NOTIFY changed)
    Q_PROPERTY(int every READ every NOTIFY changed)
    Q_PROPERTY(QString unit READ unit NOTIFY changed)
    Q_PROPERTY(QString weekLabel READ weekLabel NOTIFY changed)
    Q_PROPERTY(QString monthLabel READ monthLabel NOTIFY changed)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY changed)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY changed)
    Q_PROPERTY(bool showsSummary READ showsSummary NOTIFY changed)
    Q_PROPERTY(QString repeatLine READ repeatLine NOTIFY changed)
    Q_PROPERTY(QStringList repeatDates READ repeatDates NOTIFY changed)

    // Who row.
    // The clubs the rider runs, each marked when the ride is hosted as it.
    Q_PROPERTY(QList<tarvik::DeskHostClubRow> hostClubs READ hostClubs NOTIFY changed)
    Q_PROPERTY(bool meSelected READ meSelected NOTIFY changed)
    // The chosen host club as a row of `hostClubs`; an empty id for "Me" (also for a stale club).
    Q_PROPERTY(tarvik::DeskHostClubRow hostClub READ hostClub NOTIFY changed)
    Q_PROPERTY(QString hostName READ hostName NOTIFY changed)
    Q_PROPERTY(bool everyone READ everyone NOTIFY changed)
    Q_PROPERTY(QString privacyLine READ privacyLine NOTIFY changed)
    Q_PROPERTY(bool limited READ limited NOTIFY changed)
    Q_PROPERTY(int spots READ spots NOTIFY changed)
    Q_PROPERTY(bool canFewer READ canFewer NOTIFY changed)
    Q_PROPERTY(bool canMore READ canMore NOTIFY changed)

    // The course step's and the workout pick's part of the draft, and their view state: the
    // course search text and whether the workout picker is open.
    Q_PROPERTY(QString routeID READ routeID WRITE setRouteID NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(bool choosingWorkout READ choosingWorkout WRITE setChoosingWorkout NOTIFY changed)
    // The rider's latest FTP in watts, 200 without a history: the workout profiles' zones.
    Q_PROPERTY(int ftp READ ftp NOTIFY homeChanged)

public:
    explicit DeskHostRideSheetLogic(QObject* parent = nullptr);
    ~DeskHostRideSheetLogic() override;

    void classBegin() override {}
    void componentComplete() override;

    DesktopHomeLogic* home() const { return homeLogic.data(); }
    void setHome(DesktopHomeLogic* value);
    // The draft as edited so far; other parts of the sheet (course, workout) change it here.
    const DeskHostDraft& draft() const { return value; }
    void setDraft(DeskHostDraft draft);
    DeskHostStep currentStep() const { return shown; }

    QString title() const;
    bool editing() const { return value.editing.has_value(); }
    int step() const { return static_cast<int>(shown); }
    QList<DeskHostStepRow> steps() const;
    bool canLeave() const;
    QString saveTitle() const;
    QString saveIcon() const { return editing() ? QStringLiteral("check") : QStringLiteral("calendar-plus"); }
    bool canSave() const { return value.routeID.has_value() && !value.needsWorkout(); }

    QString kind() const;
    QList<DeskHostKindCardRow> kindCards() const;
    bool keepTogether() const { return value.keepTogether; }
    QString togetherLine() const;
    QString name() const { return QString::fromStdString(value.title); }
    QString namePrompt() const;
    QString about() const { return QString::fromStdString(value.about); }
    QString aboutCount() const;
    bool aboutPreview() const { return previewing; }
    void setAboutPreview(bool on);
    QString aboutRich() const;
    bool hasWorkout() const { return value.workout.has_value(); }

    double start() const { return value.start.unixSeconds(); }
    double nowSeconds() const { return now().unixSeconds(); }
    QString dateText() const;
    QString timeText() const;
    bool startPassed() const;
    QString startPassedMessage() const { return QString::fromStdString(DeskHostDraft::startPassedMessage()); }
    bool lengthIsWorkouts() const { return value.lengthIsWorkouts(); }
    QString lengthTitle() const { return QString::fromStdString(value.lengthTitle()); }
    QString lengthText() const;
    bool canShorten() const;
    bool canLengthen() const;
    bool repeating() const { return value.repeats.has_value(); }
    int every() const { return value.repeats ? value.repeats->every : 1; }
    QString unit() const;
    QString weekLabel() const;
    QString monthLabel() const;
    bool canDecrease() const;
    bool canIncrease() const;
    bool showsSummary() const;
    QString repeatLine() const;
    QStringList repeatDates() const;

    QList<DeskHostClubRow> hostClubs() const;
    bool meSelected() const { return !value.clubID.has_value(); }
    DeskHostClubRow hostClub() const;
    QString hostName() const;
    bool everyone() const { return value.everyone; }
    QString privacyLine() const;
    bool limited() const { return value.spots.has_value(); }
    int spots() const { return value.spots.value_or(0); }
    bool canFewer() const;
    bool canMore() const { return value.spots.has_value(); }

    QString routeID() const { return value.routeID ? QString::fromStdString(*value.routeID) : QString(); }
    void setRouteID(const QString& id);
    QString query() const { return searchText; }
    void setQuery(const QString& text);
    bool choosingWorkout() const { return picking; }
    int ftp() const;
    void setChoosingWorkout(bool on);

    // Navigation: a step label (gated by reachability), Next (gated by leaving), Back (always).
    Q_INVOKABLE void goTo(int step);
    Q_INVOKABLE void next();
    Q_INVOKABLE void back();
    // Cancel and the close button: the draft is dropped.
    Q_INVOKABLE void close();
    // Creates the ride or saves the edit through the store; the sheet closes when the store took it.
    Q_INVOKABLE bool save();

    // Ride step.
    Q_INVOKABLE void chooseKind(const QString& kind);
    Q_INVOKABLE void setKeepTogether(bool on);
    Q_INVOKABLE void setName(const QString& text);
    // Cut to 2000 UTF-16 units at a whole character.
    Q_INVOKABLE void setAbout(const QString& text);
    // Opens a link of the preview when it is a web or mail address; anything else is ignored.
    Q_INVOKABLE bool openLink(const QString& address);

    // When step.
    // The day picked in the month picker (seconds since 1970), at the start's time of day.
    Q_INVOKABLE void setStart(double unixSeconds);
    // A typed time of day ("18:30", "6:30 PM"); false, changing nothing, when it does not read.
    Q_INVOKABLE bool setTimeText(const QString& text);
    Q_INVOKABLE void shorter();
    Q_INVOKABLE void longer();
    Q_INVOKABLE void setRegularly(bool on);
    Q_INVOKABLE void stepEvery(int delta);
    Q_INVOKABLE void setUnit(const QString& unit);

    // Who row. An empty id hosts as the rider.
    Q_INVOKABLE void setHostClub(const QString& clubID);
    Q_INVOKABLE void setEveryone(bool on);
    Q_INVOKABLE void fewer();
    Q_INVOKABLE void more();
    // The number box's stored number: 49 or less is the limit, 50 or more is no limit.
    Q_INVOKABLE void setTypedSpots(int n);
    // The number box's arrow keys, from the number shown.
    Q_INVOKABLE void stepSpotsFrom(int shownValue, int delta);

    // Tests open links without a desktop.
    void setLinkOpener(std::function<void(const QString&)> opener) { linkOpener = std::move(opener); }

signals:
    void homeChanged();
    void changed();

private:
    Date now() const;
    DeskSocial* social() const;
    void change(const std::function<void(DeskHostDraft&)>& edit);
    void setShown(DeskHostStep step);
    // Wakes the sheet when the start comes, so the gates close then.
    void watchStart();
    std::vector<DeskHostClubChoice> clubChoices() const;

    QPointer<DesktopHomeLogic> homeLogic;
    DeskHostDraft value;
    DeskHostStep shown = DeskHostStep::ride;
    bool previewing = false;
    QString searchText;
    bool picking = false;
    bool completed = false;
    ScheduledWork startWatch;
    std::function<void(const QString&)> linkOpener;
};

} // namespace tarvik
