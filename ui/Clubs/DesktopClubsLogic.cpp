/*
 * Turns the lists of a DeskSocial store into the rows, header and tab pages that QML reads, and
 * passes presses back to the store or the home. start() ties the store, the home, the ride under
 * way and a timer to rebuild(); it does so only once the component is complete and a home is set,
 * so it runs again after either changes. rebuild() works out the whole page afresh, compares it
 * with the page kept from last time and emits changed() only on a difference. Presses look the
 * shown club up in the store again and do not rely on the rows built earlier.
 */
#include "DesktopClubsLogic.h"

#include "DeskClubRows.h"
#include "Events/DesktopEventsLogic.h"
#include "Home/DesktopHomeLogic.h"

#include "app/AppModel.h"
#include "desktop/DesktopShellModel.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"
#include "events/DeskClubOverview.h"
#include "events/DeskClubTemplate.h"
#include "events/DeskHostDraft.h"
#include "events/store/DeskSocial.h"

#include <algorithm>

#include <QPointer>

namespace tarvik {

DesktopClubsLogic::DesktopClubsLogic(QObject* parent) : QObject(parent) {}

DesktopClubsLogic::~DesktopClubsLogic()
{
    // Ends the refresh that start() asked of the store, which can outlive this page.
    fresh.cancel();
}

// QML calls this after the initial properties are set. Until then setHome() and setSocial() only
// store their values, because start() returns while `complete` is false; so the page starts once,
// with both in place.
void DesktopClubsLogic::componentComplete()
{
    complete = true;
    start();
}

DeskSocial* DesktopClubsLogic::store() const
{
    // A store handed in wins over the home's. With neither, the result is null, so callers check
    // homeLogic first.
    if (storeOverride)
        return storeOverride.data();
    return homeLogic ? homeLogic->social() : nullptr;
}

void DesktopClubsLogic::setSocial(DeskSocial* value)
{
    if (storeOverride == value)
        return;
    // Taken before storeOverride changes, because store() would give the new store afterwards.
    // Without the disconnect, the page would still rebuild on signals of a store it no longer
    // shows.
    if (DeskSocial* old = store())
        disconnect(old, nullptr, this, nullptr);
    storeOverride = value;
    emit homeChanged();
    start();
}

void DesktopClubsLogic::setHome(DesktopHomeLogic* value)
{
    if (homeLogic == value)
        return;
    // As in setSocial(), the old store has to be found before the member changes. With an override
    // set this is the override itself, and start() connects it again.
    if (DeskSocial* old = store())
        disconnect(old, nullptr, this, nullptr);
    homeLogic = value;
    emit homeChanged();
    start();
}

void DesktopClubsLogic::start()
{
    // Cancelled before the early return, so clearing the home also ends the page's refresh. The
    // new source keeps the token given out below from being one that is already cancelled.
    fresh.cancel();
    fresh = CancelSource();
    if (!complete || !homeLogic)
        return;
    DeskSocial* social = store();
    // The overview draws its rides' courses and, when nothing is planned, the events home's
    // featured rides.
    if (DesktopShellModel* shell = homeLogic->shell())
        shell->loadCourses();
    // start() can run several times over the same store. UniqueConnection keeps one connection for
    // each signal; without it, one change would run rebuild() once for every earlier start.
    for (auto signal : {&DeskSocial::clubsChanged, &DeskSocial::loadedChanged, &DeskSocial::signedInChanged,
                        &DeskSocial::loadErrorChanged, &DeskSocial::eventsChanged})
        connect(social, signal, this, &DesktopClubsLogic::rebuild, Qt::UniqueConnection);
    connect(social, &DeskSocial::selectedClubChanged, this, &DesktopClubsLogic::selectionChanged, Qt::UniqueConnection);
    connect(social, &DeskSocial::monthsChanged, this, &DesktopClubsLogic::noteMonths, Qt::UniqueConnection);
    if (DesktopShellModel* shell = homeLogic->shell())
        connect(&shell->eventRide(), &DeskEventRide::eventChanged, this, &DesktopClubsLogic::rebuild, Qt::UniqueConnection);
    connect(homeLogic, &DesktopHomeLogic::rideChanged, this, &DesktopClubsLogic::rebuild, Qt::UniqueConnection);
    // A pen that opens changes its ride's row.
    ticking.cancel();
    // Each tick rebuilds everything, but QML hears of it only when a row has really changed.
    if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
        ticking = app->scheduler().every(tickSeconds, [this] { rebuild(); });
    // The page keeps the lists fresh while it shows; the lists outlive it.
    social->keepFresh(fresh.token());
    // Fills the page at once, without waiting for the first signal or tick.
    rebuild();
}

void DesktopClubsLogic::setTab(const QString& value)
{
    if (currentTab == value)
        return;
    currentTab = value;
    emit tabChanged();
}

void DesktopClubsLogic::setSection(const QString& value)
{
    if (currentSection == value)
        return;
    currentSection = value;
    emit sectionChanged();
}

void DesktopClubsLogic::setSheet(const QString& value)
{
    // Asking for the sheet already open changes nothing, so its running request and its message
    // stay. The reset below needs a real change, such as "join" to "" and back to "join".
    if (currentSheet == value)
        return;
    currentSheet = value;
    // Every sheet opens afresh.
    isCreating = false;
    problem.clear();
    isSending = false;
    outcome = {};
    emit sheetChanged();
    emit sheetStateChanged();
}

bool DesktopClubsLogic::signedOut() const
{
    // Without a home there is no store to ask, and the page counts as signed out.
    return !homeLogic || store()->isSignedOut();
}

void DesktopClubsLogic::select(const QString& clubID)
{
    // Only the store's choice changes here. The page follows through selectedClubChanged, so a
    // choice made elsewhere takes the same path.
    if (homeLogic)
        store()->setSelectedClubID(clubID.toStdString());
}

void DesktopClubsLogic::selectionChanged()
{
    // Another choice starts on its overview.
    setTab(QStringLiteral("overview"));
    // Needed besides setTab(), which does nothing when the overview is already showing.
    rebuild();
}

void DesktopClubsLogic::noteMonths()
{
    // The number itself means nothing. month() is a plain call without a notify signal, so a
    // binding has to read this counter too in order to run again.
    ++monthsSeen;
    emit monthsChanged();
}

void DesktopClubsLogic::openShown(const DeskClubOverview* shown)
{
    DeskSocial* social = homeLogic ? store() : nullptr;
    if (!social || !shown || social->isSignedOut()) {
        // Forgetting the key lets the same club open again after the rider signs back in.
        openedKey.reset();
        return;
    }
    // rebuild() comes here on every tick, so the key is what stops a request each second. Club "a"
    // at generation 3 opens once and later calls return; generation 4 or club "b" opens again.
    auto key = std::make_pair(shown->club.id, social->accountGeneration());
    if (openedKey == key)
        return;
    openedKey = key;
    // The task may run after this call ends, so it holds its own copy of the id and a guarded
    // pointer to the store. `shown` belongs to the store's lists and may not last that long.
    opening = TaskHandle<>::start([store = QPointer<DeskSocial>(social), id = shown->club.id]() -> QCoro::Task<> {
        if (store)
            co_await store->openClub(id);
    });
}

void DesktopClubsLogic::hostRide()
{
    if (!homeLogic)
        return;
    const DeskClubOverview* shown = store()->selectedClub();
    auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject());
    // Only someone who can manage the club gets further; the check stands here as well, whatever
    // the page shows.
    if (!shown || !shown->club.canManage() || !app)
        return;
    homeLogic->setHostDraft(DeskHostDraft::forClub(shown->club.id, app->scheduler().now(), RideAnalysisLocale::calendar()));
}

void DesktopClubsLogic::repeatLast()
{
    if (!homeLogic)
        return;
    const DeskClubOverview* shown = store()->selectedClub();
    auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject());
    if (!shown || !shown->club.canManage() || !app)
        return;
    store()->repeatLast(shown->club.id, app->scheduler().now());
}

void DesktopClubsLogic::hostTemplate(int index)
{
    if (!homeLogic)
        return;
    const DeskClubOverview* shown = store()->selectedClub();
    auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject());
    if (!shown || !shown->club.canManage() || !app)
        return;
    // Built anew at the press, so the templates' dates count from now and not from when the page
    // was drawn.
    const auto templates = DeskClubTemplate::all(app->scheduler().now(), RideAnalysisLocale::calendar());
    // The index comes from QML, so a negative one or one past the end is dropped. The check also
    // makes the cast to size_t below sound.
    if (index < 0 || index >= static_cast<int>(templates.size()))
        return;
    homeLogic->setHostDraft(templates[static_cast<size_t>(index)].draft(shown->club.id));
}

void DesktopClubsLogic::signUp(const QString& eventID)
{
    if (!homeLogic || !homeLogic->shell())
        return;
    auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject());
    // Tells whether the event was in the given list, so the featured rides are tried only when the
    // club has no such ride.
    const auto pressed = [&](const std::vector<DeskEvent>& events) {
        const auto found = std::find_if(events.begin(), events.end(), [&](const DeskEvent& event) { return event.id == eventID.toStdString(); });
        if (found == events.end())
            return false;
        // A copy: the press changes the lists the event was found in.
        const DeskEvent event = *found;
        DesktopEventsLogic::pressSignUp(*homeLogic->shell(), *store(), event, app->scheduler().now());
        return true;
    };
    // The club's own rides (the next ride card and the lists), else a featured ride meanwhile.
    if (const DeskClubOverview* shown = store()->selectedClub(); shown && pressed(shown->upcoming))
        return;
    pressed(store()->home().meanwhile());
}

DeskClubOverviewPage::Context DesktopClubsLogic::context() const
{
    DeskClubOverviewPage::Context context;
    // Needs a home whose model object is an AppModel. rebuild() checks both before it calls this.
    context.now = qobject_cast<AppModel*>(homeLogic->appModelObject())->scheduler().now();
    context.calendar = RideAnalysisLocale::calendar();
    context.featured = store()->home().meanwhile();
    if (DesktopShellModel* shell = homeLogic->shell()) {
        context.knowsRides = true;
        context.rideUnderway = shell->rideUnderway();
        // The function may be called after the shell is gone; the guarded pointer then makes it
        // answer false.
        context.riding = [ride = QPointer<DesktopShellModel>(shell)](const DeskEvent& event) { return ride && ride->eventRide().isRiding(event); };
    }
    // Clock and calendar are copied in, so the repeat date counts from the same moment as the rest
    // of the context.
    context.repeatStart = [now = context.now, calendar = context.calendar](const DeskClubRide& last) {
        return DeskSocial::nextRepeatDate(last, now, calendar);
    };
    return context;
}

void DesktopClubsLogic::rebuild()
{
    if (!homeLogic || !qobject_cast<AppModel*>(homeLogic->appModelObject()))
        return;
    const DeskSocial& social = *store();
    const DeskClubOverview* shown = social.selectedClub();
    // Runs on each rebuild, also without a shown club, since that call clears the key.
    openShown(shown);
    QList<DeskClubListRow> rows;
    for (const auto& overview : social.clubs())
        rows << DeskClubRows::listRow(overview, shown && shown->club.id == overview.club.id);
    DeskClubHeader head;
    DeskClubOverviewCard overviewCard;
    DeskClubEventsTab eventsTab;
    DeskClubMembersTab membersTab;
    // Without a shown club the header and tabs stay empty, which also wipes those of the club
    // shown before.
    if (shown) {
        head = DeskClubRows::header(*shown);
        // One context serves the overview and the event rows, so they all agree on the time.
        const DeskClubOverviewPage::Context now = context();
        overviewCard = DeskClubRows::overviewCard(DeskClubOverviewPage::of(*shown, now));
        for (const auto& event : shown->upcoming)
            eventsTab.upcoming << DeskClubRows::eventLine(DeskClubOverviewPage::eventOf(event, now));
        for (const auto& ride : shown->recent)
            eventsTab.past << DeskClubRows::rideLine(DeskClubOverviewPage::rideOf(ride));
        membersTab = DeskClubRows::membersTab(*shown);
    }
    const bool out = social.isSignedOut();
    // Without this check the timer would make QML read every list again each second. The
    // signed-out state is compared too, because its property shares the changed() signal.
    if (rows == clubRows && head == header && overviewCard == overviewPage && eventsTab == eventsPage && membersTab == membersPage &&
        out == wasSignedOut)
        return;
    wasSignedOut = out;
    clubRows = rows;
    header = head;
    overviewPage = overviewCard;
    eventsPage = eventsTab;
    membersPage = membersTab;
    // Emitted last, when all parts are in place, so no binding sees the new header beside the old
    // members.
    emit changed();
}

} // namespace tarvik
