/*
 * Turns the shared events lists into the rows QML draws and sends presses back to them. start()
 * connects the lists, the ride and the clock once the component is complete and its home has a
 * shell. Changes then lead to rebuild(), which builds the page anew and emits only for the parts
 * that differ. tick() compares a small key first, so a full build runs only when the clock has
 * changed something on show. followLink() is a path of its own: it waits for the lists, loads the
 * linked event and opens its sheet.
 */
#include "DesktopEventsLogic.h"

#include "DeskEventRows.h"
#include "Home/DesktopHomeLogic.h"

#include "app/AppModel.h"
#include "desktop/DesktopShellModel.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"
#include "events/reminders/DeskEventReminderCenter.h"
#include "events/DeskEventCardFace.h"
#include "events/DeskEventFormat.h"
#include "events/DeskEventsHome.h"
#include "events/DeskHostDraft.h"
#include "events/DeskJoin.h"
#include "events/DeskSignUpRow.h"
#include "events/store/DeskEventLink.h"
#include "events/store/DeskSocial.h"

#include <QPointer>

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace tarvik {

namespace {

// An absent text and an empty one look the same to QML: both arrive as an empty string.
QString qs(const std::optional<std::string>& text)
{
    return text ? QString::fromStdString(*text) : QString();
}

using DeskEventRows::kindLabel;
using DeskEventRows::kindName;
using DeskEventRows::kindTone;

} // namespace

DesktopEventsLogic::DesktopEventsLogic(QObject* parent) : QObject(parent) {}

DesktopEventsLogic::~DesktopEventsLogic()
{
    // The token given to keepFresh() belongs to this page, so the refreshing ends with it.
    fresh.cancel();
}

void DesktopEventsLogic::componentComplete()
{
    // The setters may run before this while QML fills in the properties; their calls to start()
    // return until this flag is set.
    complete = true;
    start();
}

DeskSocial* DesktopEventsLogic::store() const
{
    // The override is held by a QPointer, so once that object is destroyed the home's lists answer
    // again.
    if (storeOverride)
        return storeOverride.data();
    return homeLogic ? homeLogic->social() : nullptr;
}

void DesktopEventsLogic::setSocial(DeskSocial* value)
{
    if (storeOverride == value)
        return;
    // The old lists must be looked up before the override changes, since store() answers by it.
    // Disconnected, they no longer rebuild a page that shows other lists.
    if (DeskSocial* old = store())
        disconnect(old, nullptr, this, nullptr);
    storeOverride = value;
    emit homeChanged();
    start();
}

void DesktopEventsLogic::setHome(DesktopHomeLogic* value)
{
    if (homeLogic == value)
        return;
    // With an override set this is the override itself, although it stays in use; start() connects
    // it again once its checks pass.
    if (DeskSocial* old = store())
        disconnect(old, nullptr, this, nullptr);
    homeLogic = value;
    emit homeChanged();
    start();
}

std::optional<Date> DesktopEventsLogic::now() const
{
    // The time comes from the app's scheduler, the same one that runs the ticks. Without a home or
    // its app there is no time, and rebuild(), tick(), press() and host() then do nothing.
    if (!homeLogic)
        return std::nullopt;
    if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
        return app->scheduler().now();
    return std::nullopt;
}

int DesktopEventsLogic::ftp() const
{
    // Only the last entry of the history counts: if it holds 0 watts the answer is 250, even when
    // earlier entries hold a value.
    if (homeLogic)
        if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
            if (const auto& entries = app->ftpHistory().entries; !entries.empty() && entries.back().watts > 0)
                return entries.back().watts;
    return 250;
}

void DesktopEventsLogic::start()
{
    // start() runs again for a new home or new lists, so the earlier refreshing and timer end
    // first, and stay ended if a check below returns. The new source gives keepFresh() a token
    // that is not cancelled yet.
    fresh.cancel();
    fresh = CancelSource();
    ticking.cancel();
    if (!complete || !homeLogic || !homeLogic->shell())
        return;
    // The cards and the sheet draw the events' courses.
    homeLogic->shell()->loadCourses();
    DeskSocial* social = store();
    // A hosting club's name, colour and logo come from the clubs, so a new logo redraws the cards.
    for (auto signal : {&DeskSocial::eventsChanged, &DeskSocial::clubsChanged, &DeskSocial::loadedChanged,
                        &DeskSocial::signedInChanged})
        connect(social, signal, this, &DesktopEventsLogic::rebuild, Qt::UniqueConnection);
    // followLink() does nothing until the lists have loaded, so their loading has to call it
    // again. Qt::UniqueConnection lets start() run twice on the same objects without a signal then
    // calling its slot twice.
    connect(social, &DeskSocial::loadedChanged, this, &DesktopEventsLogic::followLink, Qt::UniqueConnection);
    connect(&DeskEventLink::shared(), &DeskEventLink::pendingChanged, this, &DesktopEventsLogic::followLink, Qt::UniqueConnection);
    connect(&homeLogic->shell()->eventRide(), &DeskEventRide::eventChanged, this, &DesktopEventsLogic::rebuild,
            Qt::UniqueConnection);
    connect(homeLogic, &DesktopHomeLogic::rideChanged, this, &DesktopEventsLogic::rebuild, Qt::UniqueConnection);
    // The handle is kept so that the next start() can cancel this timer before it sets another.
    if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
        ticking = app->scheduler().every(tickSeconds, [this] { tick(); });
    // The page keeps the lists fresh while it shows; the lists outlive it.
    social->keepFresh(fresh.token());
    // Neither call waits for a signal: the lists may have loaded, and a link may have come, before
    // this page was connected.
    rebuild();
    followLink();
}

void DesktopEventsLogic::followLink()
{
    // An event that came through a link opens once the lists have loaded: asked of the backend
    // when the lists do not hold it, then shown, found or not.
    if (!homeLogic || !store()->hasLoaded() || followingLink)
        return;
    const auto pending = DeskEventLink::shared().pending();
    if (!pending)
        return;
    // One load at a time: a signal that calls followLink() during the wait returns at the check
    // above.
    followingLink = true;
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // parameters into its frame, while captures would go with the temporary lambda at the first
    // suspension. The QPointers notice a page or lists destroyed during the wait.
    [](QPointer<DesktopEventsLogic> self, QPointer<DeskSocial> social, std::string id) -> QCoro::Task<> {
        if (social)
            co_await social->loadLinked(id);
        // If the page has gone, the link stays pending, since it is cleared only further down.
        if (!self)
            co_return;
        // Reset before the call at the end, which would otherwise return at once.
        self->followingLink = false;
        self->open(QString::fromStdString(id));
        // Only the link just opened is cleared. If B came while A was loading, A opens, B stays
        // pending, and the call below goes on to B.
        if (DeskEventLink::shared().pending() == id)
            DeskEventLink::shared().setPending(std::nullopt);
        // A link that came meanwhile is followed next.
        self->followLink();
    }(QPointer<DesktopEventsLogic>(this), QPointer<DeskSocial>(store()), *pending);
}

void DesktopEventsLogic::setFilter(const QString& value)
{
    if (kindFilter == value)
        return;
    kindFilter = value;
    emit filterChanged();
    rebuild();
}

QList<DeskEventFilterTab> DesktopEventsLogic::filters() const
{
    QList<DeskEventFilterTab> out;
    // An entry without a kind gets an empty string, which passes() reads as no filter.
    for (const auto& [kind, title] : DeskEventsHome::filters())
        out << DeskEventFilterTab {QString::fromStdString(title), kind ? kindName(*kind) : QString()};
    return out;
}

DeskSignUpButtonRow DesktopEventsLogic::action(const DeskEvent& event, Date now, bool prominent) const
{
    DesktopShellModel* shell = homeLogic->shell();
    // A ride under way counts as another ride only if it is not this event's. Riding this event
    // passes true and false to the row, riding something else false and true.
    const bool riding = shell->eventRide().isRiding(event);
    return DeskSignUpButtonRow::of(DeskSignUpRow::of(event, now, riding, shell->rideUnderway() && !riding, prominent));
}

DeskEventCardRow DesktopEventsLogic::card(const DeskEvent& event, Date now, const QString& when, const QString& reason,
                                          const QString& reasonIcon) const
{
    const DeskSocial& social = *store();
    const DeskEventCardFace face = DeskEventCardFace::of(event, now, when.toStdString());
    DeskEventCardRow row;
    row.id = QString::fromStdString(event.id);
    row.title = QString::fromStdString(event.title);
    row.kind = kindLabel(event.kind);
    row.tone = kindTone(event.kind);
    row.eyebrow = QString::fromStdString(face.eyebrow);
    row.course = QString::fromStdString(DeskEventFormat::courseLine(event));
    row.host = qs(social.hostName(event));
    row.hostInitials = event.host.kind == DeskEvent::Host::Kind::rider ? QString::fromStdString(event.host.initials) : QString();
    row.hostKind = event.host.kind == DeskEvent::Host::Kind::rider  ? QStringLiteral("rider")
                   : event.host.kind == DeskEvent::Host::Kind::club ? QStringLiteral("club")
                                                                    : QStringLiteral("service");
    row.live = QString::fromStdString(face.live);
    row.liveTone = QString::fromStdString(DeskEventCardFace::toString(face.liveTone));
    row.audience = QString::fromStdString(face.audience);
    row.special = event.isSpecial;
    row.reason = reason;
    row.reasonIcon = reasonIcon;
    row.routeID = QString::fromStdString(event.routeID);
    row.hostBadge = DeskEventRows::hostBadge(event, social);
    // The dereference relies on workoutOf() giving a workout only for an event that holds a ZWO
    // text.
    row.zwo = DeskEventRows::workoutOf(event) ? QString::fromStdString(*event.workoutZWO) : QString();
    // Cards take the plain button; the hero and the sheet ask for the prominent one.
    row.action = action(event, now, false);
    return row;
}

bool DesktopEventsLogic::passes(const DeskEvent& event, Date now) const
{
    // An event whose end has passed goes before the next load drops it (one of unknown length
    // counts as an hour long).
    const bool over = !(event.startsAt.addingSeconds(event.minutes.value_or(60) * 60.0) > now);
    return !over && (kindFilter.isEmpty() || kindName(event.kind) == kindFilter);
}

std::vector<int> DesktopEventsLogic::clockKey(Date now) const
{
    std::vector<int> key;
    key.reserve(watched.size() + 1);
    // Day words ("Today", "Tomorrow") and dates within the week change at midnight.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(now.unixSeconds() * 1000)));
    key.push_back(static_cast<int>(local.date().toJulianDay()));
    // One number per event holds both facts: the join state doubled, plus one while the event
    // passes. A state of value 3 gives 7 while it passes and 6 once it is over, so a change of
    // either changes the key.
    for (const DeskEvent& event : watched)
        key.push_back(static_cast<int>(DeskJoin::state(event, now).value) * 2 + (passes(event, now) ? 1 : 0));
    return key;
}

void DesktopEventsLogic::tick()
{
    const auto at = now();
    if (!at || !homeLogic || !homeLogic->shell())
        return;
    // rebuild() stores the new key and sets the sheet's clock itself, so nothing is left to do
    // after it.
    if (clockKey(*at) != watchedKey) {
        rebuild();
        return;
    }
    // Between builds only the sheet's clock part moves, and setSheetClock() emits only if a value
    // in it differs.
    if (!openedID.isEmpty())
        setSheetClock(sheetClockOf(*at));
}

// Builds the hero, the shelves and the sheet into locals and then compares them with what is on
// show. The sheet, its clock and the shelves are compared apart, so a running countdown does not
// make QML redraw the cards.
void DesktopEventsLogic::rebuild()
{
    if (!homeLogic || !homeLogic->shell())
        return;
    const auto at = now();
    if (!at)
        return;
    const DeskSocial& social = *store();
    // The shelves follow a sign-up at once: they are cut again from the listed events on each
    // change, not only when the store refreshes.
    std::set<std::string> clubIDs;
    for (const DeskClubOverview& overview : social.clubs())
        clubIDs.insert(overview.club.id);
    DeskEventsHome sections(social.home().upcoming, clubIDs);
    // The constructor gets only the upcoming events and the club ids, so the special event is
    // carried over by hand.
    sections.special = social.home().special;
    // Asked before the filter is applied, so a kind without events leaves the page without shelves
    // but not "empty".
    const bool nowEmpty = sections.isEmpty(social.isSignedOut());
    std::vector<DeskEvent> shown;
    // What is shown is watched for what the clock changes on it; an event that is over or of
    // another kind stays so.
    const auto passes = [this, at, &shown](const DeskEvent& event) {
        // `this->` is needed because the lambda hides the method of the same name. The lambda also
        // notes each event that passes as watched, so call it only for an event that is then
        // drawn. An event on two shelves is noted twice, which merely lengthens the key.
        if (!this->passes(event, *at))
            return false;
        shown.push_back(event);
        return true;
    };

    DeskEventHero nowHero;
    if (sections.special && passes(*sections.special)) {
        const DeskEvent& special = *sections.special;
        nowHero = {QString::fromStdString(special.id),
                   QString::fromStdString(special.title),
                   DeskEventFormat::day(special.startsAt, *at) + QStringLiteral(" · ") + DeskEventFormat::time(special.startsAt),
                   qs(special.blurb),
                   qs(DeskEventFormat::going(special)),
                   QString::fromStdString(special.routeID),
                   action(special, *at, true)};
    }

    QList<DeskEventShelf> shelves;
    const auto shelf = [&shelves](const char* title, QList<DeskEventCardRow> cards, bool dated) {
        // The title goes out twice: looked up for display, and as written here, which does not
        // depend on the string table.
        shelves << DeskEventShelf {QString::fromStdString(StringTable::lookup(title)), QString::fromLatin1(title), dated, std::move(cards)};
    };
    QList<DeskEventCardRow> mine;
    for (const DeskEvent& event : sections.next)
        if (passes(event))
            mine << card(event, *at, {});
    if (!mine.isEmpty())
        shelf("Your rides", mine, false);

    QList<DeskEventCardRow> suggested;
    for (const DeskForYou& entry : sections.forYou) {
        if (!passes(entry.event))
            continue;
        // A reason without text is left out, not shown empty.
        if (const auto text = entry.reason.text())
            suggested << card(entry.event, *at, {}, QString::fromStdString(*text),
                              entry.reason.kind == DeskForYouReason::Kind::usualTime ? QStringLiteral("clock") : QStringLiteral("riders"));
        else
            suggested << card(entry.event, *at, {});
    }
    if (!suggested.isEmpty())
        shelf("For you", suggested, false);

    // The soonest events that are still ahead, as many as the shelf shows.
    std::vector<DeskEvent> upcoming;
    for (const DeskEvent& event : sections.upcoming) {
        // Checked before passes(), so an event beyond the limit is not watched either. Dropped
        // events do not count: if 30 of the first 230 fail, the shelf still gets its 200 cards.
        if (static_cast<int>(upcoming.size()) >= upcomingCards)
            break;
        if (passes(event))
            upcoming.push_back(event);
    }
    QList<DeskEventCardRow> dated;
    // The days are formed from the list already cut, so the last day may hold only its first
    // events.
    for (const auto& [day, events] : DeskEventsHome::days(upcoming, RideAnalysisLocale::calendar())) {
        const QString dayText = DeskEventFormat::day(day, *at);
        for (std::size_t i = 0; i < events.size(); ++i) {
            DeskEventCardRow one = card(events[i], *at, {});
            // Only the first card of a day carries its text, and only the last one ends it. Three
            // events give the text and two empty strings, with dayEnds false, false, true.
            one.day = i == 0 ? dayText : QString();
            one.dayEnds = i + 1 == events.size();
            dated << one;
        }
    }
    if (!dated.isEmpty())
        shelf("Upcoming", dated, true);

    QList<DeskEventCardRow> featured;
    for (const DeskEvent& event : sections.featured)
        if (passes(event))
            featured << card(event, *at, event.repeats ? DeskEventFormat::repeats(*event.repeats, event.startsAt, true) : QString());
    if (!featured.isEmpty())
        shelf("Featured", featured, false);

    // The opened event is watched even when the filter hides its card, so a change of its join
    // state still rebuilds the sheet.
    if (const auto event = openedEvent())
        shown.push_back(*event);
    watched = std::move(shown);
    // Needs `watched` in place, since clockKey() walks it. It takes the time of this build, so the
    // next tick compares with what was really drawn.
    watchedKey = clockKey(*at);

    const DeskEventSheetCard nowSheet = sheetOf();
    if (nowSheet != sheetCard) {
        sheetCard = nowSheet;
        emit sheetChanged();
    }
    setSheetClock(sheetClockOf(*at));
    const bool nowHosting = !social.isSignedOut();
    if (shelves == built && nowHero == heroCard && nowEmpty == isEmpty && nowHosting == hosting)
        return;
    built = shelves;
    heroCard = nowHero;
    isEmpty = nowEmpty;
    hosting = nowHosting;
    emit shelvesChanged();
}

void DesktopEventsLogic::press(const QString& eventID)
{
    if (!homeLogic || !homeLogic->shell())
        return;
    const auto at = now();
    DeskSocial* social = store();
    // The lists keep the special event apart, so it is matched by its id when the lookup does not
    // find it.
    auto event = social->event(eventID.toStdString());
    const auto special = social->home().special;
    if (!event && special && special->id == eventID.toStdString())
        event = special;
    if (!event || !at)
        return;
    pressSignUp(*homeLogic->shell(), *social, *event, *at);
}

void DesktopEventsLogic::pressSignUp(DesktopShellModel& shell, DeskSocial& social, const DeskEvent& event, Date now)
{
    // The row as it stands now decides, not the one drawn a tick ago.
    const bool riding = shell.eventRide().isRiding(event);
    // Only `press` and `enabled` are read here, so the plain form of the row will do.
    const DeskSignUpRow row = DeskSignUpRow::of(event, now, riding, shell.rideUnderway() && !riding, false);
    if (row.press == DeskSignUpRow::Press::signUp || row.press == DeskSignUpRow::Press::leave) {
        // Signing up and leaving are the same toggle; the row only tells whether the reminders
        // have to be asked about afterwards.
        social.toggleGoing(event.id);
        // A sign-up checks that reminders can be shown and brings them in step.
        if (row.press == DeskSignUpRow::Press::signUp)
            if (DeskEventReminderCenter* centre = DeskEventReminderCenter::shared())
                centre->askOnSignUp(social, event.id);
        return;
    }
    if (row.press != DeskSignUpRow::Press::join || !row.enabled)
        return;
    // The join function may be unset, and the press then does nothing.
    if (const auto& join = shell.eventRide().join())
        join(event);
}

void DesktopEventsLogic::openCalendar()
{
    if (homeLogic && homeLogic->shell())
        homeLogic->shell()->select(DesktopSection::calendar);
}

void DesktopEventsLogic::host()
{
    const auto at = now();
    // Checked again at the press, so a call that comes while signed out makes no draft, whatever
    // the button shows.
    if (!homeLogic || !at || store()->isSignedOut())
        return;
    homeLogic->setHostDraft(DeskHostDraft::newRide(*at, RideAnalysisLocale::calendar()));
}

} // namespace tarvik
