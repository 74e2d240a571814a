#pragma once

#include "DeskClubConfirmation.h"
#include "DeskClubEventsTab.h"
#include "DeskClubHeader.h"
#include "DeskClubJoinOutcome.h"
#include "DeskClubListRow.h"
#include "DeskClubMemberMenu.h"
#include "DeskClubMembersTab.h"
#include "DeskClubMonthView.h"
#include "DeskClubOverviewCard.h"
#include "Home/DesktopHomeLogic.h"

#include "foundation/CancelToken.h"
#include "foundation/Date.h"
#include "foundation/ScheduledWork.h"
#include "foundation/qt/TaskHandle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "events/DeskClubOverviewPage.h"
#include "events/store/DeskSocial.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class DeskSocial;

struct DeskClubOverview;

// The clubs page of the home: the rider's clubs down the side with the shown one marked, and the
// shown club's header, tabs ("overview", "events", "members") and the pages of those tabs, all
// built from the shared clubs lists at the home's clock. Choosing another club goes back to the
// overview; "Host a ride" hands the home a new club ride to host. While on screen it keeps the
// lists fresh. Main thread only.
class DesktopClubsLogic : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(tarvik::DesktopHomeLogic* home READ home WRITE setHome NOTIFY homeChanged)
    // The lists the page shows: the home's own unless another is handed in (a closed section's
    // page previews itself over sample lists).
    Q_PROPERTY(tarvik::DeskSocial* social READ store WRITE setSocial NOTIFY homeChanged)
    // "overview", "events" or "members".
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY tabChanged)
    // The members tab's sub-tab: "members" or "requests" (owners and admins only).
    Q_PROPERTY(QString section READ section WRITE setSection NOTIFY sectionChanged)
    // "create", "join", "logo" or "" : the sheet asked for by the join, create and logo entries.
    Q_PROPERTY(QString sheet READ sheet WRITE setSheet NOTIFY sheetChanged)
    // The rider's clubs, in the store's order.
    Q_PROPERTY(QList<tarvik::DeskClubListRow> clubs READ clubs NOTIFY changed)
    Q_PROPERTY(bool signedOut READ signedOut NOTIFY changed)
    // The shown club's header; no id without clubs.
    Q_PROPERTY(tarvik::DeskClubHeader club READ club NOTIFY changed)
    // The overview tab, its rules in DeskClubOverviewPage.
    Q_PROPERTY(tarvik::DeskClubOverviewCard overview READ overview NOTIFY changed)
    Q_PROPERTY(tarvik::DeskClubEventsTab events READ events NOTIFY changed)
    // The create sheet: a request runs, and why the last one failed.
    Q_PROPERTY(bool creating READ creating NOTIFY sheetStateChanged)
    Q_PROPERTY(QString createProblem READ createProblem NOTIFY sheetStateChanged)
    // The join sheet: a request runs, and what came of the last one.
    Q_PROPERTY(bool sending READ sending NOTIFY sheetStateChanged)
    Q_PROPERTY(tarvik::DeskClubJoinOutcome joinOutcome READ joinOutcome NOTIFY sheetStateChanged)
    // The eight badge colours a new club chooses from, the first chosen at first.
    Q_PROPERTY(QList<QColor> swatches READ swatches CONSTANT)
    Q_PROPERTY(tarvik::DeskClubMembersTab members READ members NOTIFY changed)
    // Counts the store's changes of its cached club months, so a shown month reads again.
    Q_PROPERTY(int monthsRevision READ monthsRevision NOTIFY monthsChanged)

public:
    // Seconds between looks at the clock, so a pen that opens changes its ride's row.
    static constexpr double tickSeconds = 1.0;

    explicit DesktopClubsLogic(QObject* parent = nullptr);
    ~DesktopClubsLogic() override;

    void classBegin() override {}
    void componentComplete() override;

    DesktopHomeLogic* home() const { return homeLogic.data(); }
    DeskSocial* store() const;
    void setSocial(DeskSocial* value);
    void setHome(DesktopHomeLogic* value);
    QString tab() const { return currentTab; }
    void setTab(const QString& value);
    QString section() const { return currentSection; }
    void setSection(const QString& value);
    QString sheet() const { return currentSheet; }
    void setSheet(const QString& value);
    QList<DeskClubListRow> clubs() const { return clubRows; }
    bool signedOut() const;
    DeskClubHeader club() const { return header; }
    DeskClubOverviewCard overview() const { return overviewPage; }
    DeskClubEventsTab events() const { return eventsPage; }
    DeskClubMembersTab members() const { return membersPage; }

    // A row of the club list: that club is chosen.
    Q_INVOKABLE void select(const QString& clubID);
    // "Host a ride": a new ride of the shown club goes to the home's host-a-ride sheet.
    Q_INVOKABLE void hostRide();
    // "Repeat" on the lapsed card: the store hosts the shown club's last ride again at once, weekly
    // from its next weekly time; a refusal takes it back under the store's notice.
    Q_INVOKABLE void repeatLast();
    // A ride template of the overview (by its place in `templates`) goes to the host-a-ride sheet.
    Q_INVOKABLE void hostTemplate(int index);
    // A member's popover in the shown club; empty for a member the club no longer has.
    Q_INVOKABLE tarvik::DeskClubMemberMenu memberMenu(const QString& memberID) const;
    // The question that guards a drastic action.
    Q_INVOKABLE tarvik::DeskClubConfirmation confirmation(const QString& memberID, const QString& action) const;
    // Runs an action of the popover on a member of the shown club; the store changes the club at
    // once and puts it back under its notice when the backend refuses.
    Q_INVOKABLE void act(const QString& memberID, const QString& action);
    // The logo sheet's save for the shown club: PNG data, or none to remove the logo. False when
    // the store could not keep its copy (nothing changed then).
    bool saveLogo(std::optional<QByteArray> png);
    // The sign-up button of one of the shown club's rides or of a featured ride under
    // "Meanwhile": signs up, leaves or joins, as its row stands now.
    Q_INVOKABLE void signUp(const QString& eventID);
    // The shown club's month `offset` months from this one, marked from the club's rides of that
    // month as the store caches it (a preview store: the overview's own rides), no marks before
    // the month has loaded.
    Q_INVOKABLE tarvik::DeskClubMonthView month(int offset) const;
    // The calendar card shows the shown club's month `offset` months from this one: the store
    // requests that month's rides and caches them.
    Q_INVOKABLE void loadMonth(int offset);
    int monthsRevision() const { return monthsSeen; }
    // "Accept" or "Ignore" on a join request of the shown club.
    Q_INVOKABLE void answer(const QString& memberID, bool accept);
    // "Create club": a name of two characters or more starts the club; done, the sheet closes.
    Q_INVOKABLE void create(const QString& name, const QString& place, const QString& about, const QColor& color);
    // "Ask to join" with a complete code.
    Q_INVOKABLE void join(const QString& code);
    // The rider changed the code: a failure shown for the last one goes (a sent request stays).
    Q_INVOKABLE void editJoinCode();
    // A code as it shows while typed ("ABCD-2345"), and whether it is complete.
    Q_INVOKABLE static QString typing(const QString& code);
    Q_INVOKABLE static bool completeCode(const QString& code);
    // The text cut to `limit` UTF-16 units without splitting a character.
    Q_INVOKABLE static QString limited(const QString& text, int limit);
    // The trimmed name's length in characters, and the monogram of a name.
    Q_INVOKABLE static int nameLength(const QString& name);
    Q_INVOKABLE static QString initials(const QString& name);

    bool creating() const { return isCreating; }
    QString createProblem() const { return problem; }
    bool sending() const { return isSending; }
    DeskClubJoinOutcome joinOutcome() const { return outcome; }
    static QList<QColor> swatches();

signals:
    void homeChanged();
    void tabChanged();
    void sectionChanged();
    void sheetChanged();
    void changed();
    void sheetStateChanged();
    void monthsChanged();

private:
    void start();
    void rebuild();
    void selectionChanged();
    void noteMonths();
    // Opens the shown club once for each club and account: its members and rides load then.
    void openShown(const DeskClubOverview* shown);
    // Where the page stands for the overview's rules: the clock, the featured rides and the ride
    // under way.
    DeskClubOverviewPage::Context context() const;

    QPointer<DesktopHomeLogic> homeLogic;
    QPointer<DeskSocial> storeOverride;
    QString currentTab = QStringLiteral("overview");
    QString currentSection = QStringLiteral("members");
    QString currentSheet;
    bool complete = false;
    bool wasSignedOut = true;
    QList<DeskClubListRow> clubRows;
    DeskClubHeader header;
    DeskClubOverviewCard overviewPage;
    DeskClubEventsTab eventsPage;
    DeskClubMembersTab membersPage;
    CancelSource fresh;
    ScheduledWork ticking;
    std::optional<std::pair<std::string, int64_t>> openedKey;
    std::optional<TaskHandle<>> opening;
    std::optional<TaskHandle<>> monthLoading;
    int monthsSeen = 0;
    bool isCreating = false;
    QString problem;
    bool isSending = false;
    DeskClubJoinOutcome outcome;
};

} // namespace tarvik
