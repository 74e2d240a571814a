#include "DesktopEventsLogic.h"

#include "account/client/DesktopLinkOpener.h"

#include "hosting/DeskHostWorkoutPick.h"

#include "Home/DesktopHomeLogic.h"

#include "app/AppModel.h"
#include "desktop/DesktopShellModel.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"
#include "events/store/DeskEventLink.h"
#include "events/reminders/DeskEventReminderCenter.h"
#include "events/DeskEventFormat.h"
#include "events/DeskEventsHome.h"
#include "events/DeskHostDraft.h"
#include "events/DeskJoin.h"
#include "events/DeskSignUpRow.h"
#include "events/store/DeskSocial.h"
#include "ride/analysis/RideFormat.h"
#include "ride/courses/RouteCatalog.h"
#include "training/ZWOCodec.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <exception>

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace tarvik {

namespace {

QString lookup(const char* text)
{
    return QString::fromStdString(StringTable::lookup(text));
}

QString qs(const std::optional<std::string>& text)
{
    return text ? QString::fromStdString(*text) : QString();
}

QString kindName(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return QStringLiteral("workoutTogether");
    case DeskEvent::Kind::race: return QStringLiteral("race");
    case DeskEvent::Kind::groupRide: break;
    }
    return QStringLiteral("groupRide");
}

QString kindLabel(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return QString::fromStdString(DeskEventFormat::kind("workout_together"));
    case DeskEvent::Kind::race: return QString::fromStdString(DeskEventFormat::kind("race"));
    case DeskEvent::Kind::groupRide: break;
    }
    return QString::fromStdString(DeskEventFormat::kind("group_ride"));
}

// The palette tone of a kind: green group rides, purple workouts together, orange races.
QString kindTone(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return QStringLiteral("brand");
    case DeskEvent::Kind::race: return QStringLiteral("warning");
    case DeskEvent::Kind::groupRide: break;
    }
    return QStringLiteral("success");
}

// The poster's audience chip: none for everyone.
QString audienceChip(DeskEvent::Audience audience)
{
    switch (audience) {
    case DeskEvent::Audience::friends: return lookup("Friends");
    case DeskEvent::Audience::members: return lookup("Club");
    case DeskEvent::Audience::link: return lookup("Link only");
    case DeskEvent::Audience::everyone: break;
    }
    return {};
}

// The rule chips of the sheet, in the model's order and words, each {text, icon}.
QVariantList rules(const DeskEvent& event)
{
    QVariantList out;
    for (const DeskEventRule& rule : DeskEventFormat::rules(event)) {
        const char* icon = "riders";
        switch (rule.kind) {
        case DeskEventRule::Kind::keptTogether:
        case DeskEventRule::Kind::realPositions: icon = "riders"; break;
        case DeskEventRule::Kind::gears: icon = "cadence"; break;
        case DeskEventRule::Kind::erg: icon = "power"; break;
        case DeskEventRule::Kind::pace: icon = "speed"; break;
        case DeskEventRule::Kind::audience: icon = rule.audience == DeskEvent::Audience::everyone ? "user" : "lock"; break;
        }
        out << QVariantMap {{QStringLiteral("text"), QString::fromStdString(DeskEventFormat::text(rule))},
                            {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    }
    return out;
}

// The event's workout when its text reads; a text that does not is never reported.
std::optional<Workout> workoutOf(const DeskEvent& event)
{
    if (!event.workoutZWO)
        return std::nullopt;
    try {
        return ZWOCodec::parse(*event.workoutZWO);
    } catch (const std::exception&) {
        // An unreadable workout text reads as none, by design.
        return std::nullopt;
    }
}

// The host's badge: a rider's avatar, a club's badge (none when the lists hold no such club), or
// the service's own.
QVariantMap hostBadge(const DeskEvent& event, const DeskSocial& social)
{
    switch (event.host.kind) {
    case DeskEvent::Host::Kind::rider:
        return {{QStringLiteral("kind"), QStringLiteral("rider")}, {QStringLiteral("initials"), QString::fromStdString(event.host.initials)}};
    case DeskEvent::Host::Kind::club: {
        const std::optional<DeskClub> club = social.club(event.host.id);
        if (!club)
            return {{QStringLiteral("kind"), QString()}};
        return {{QStringLiteral("kind"), QStringLiteral("club")},
                {QStringLiteral("initials"), QString::fromStdString(DeskClub::initials(club->name))},
                {QStringLiteral("color"), QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (club->color & 0xFFFFFFu)))},
                {QStringLiteral("logo"), qs(club->logoURL)}};
    }
    case DeskEvent::Host::Kind::tarvik: break;
    }
    return {{QStringLiteral("kind"), QStringLiteral("service")}};
}

// "Cancel <title> on <date>?"
QString cancelTitle(const DeskEvent& event, Date now)
{
    return QString::fromStdString(localizedText("Cancel %@ on %@?", event.title, DeskEventFormat::date(event.startsAt, now).toStdString()));
}

// Who the cancellation reaches, and that a series goes on.
QString cancelMessage(const DeskEvent& event)
{
    const int others = event.going.value_or(0) - (event.isGoing ? 1 : 0);
    std::string text = others < 1 ? StringTable::lookup("Nobody else has signed up yet.")
                                  : localizedText("%lld riders signed up will see it's cancelled.", static_cast<long long>(others));
    if (event.repeats)
        text += " " + StringTable::lookup("Only this one: the next rides in the series stay.");
    return QString::fromStdString(text);
}

} // namespace

DesktopEventsLogic::DesktopEventsLogic(QObject* parent) : QObject(parent) {}

DesktopEventsLogic::~DesktopEventsLogic()
{
    fresh.cancel();
}

void DesktopEventsLogic::componentComplete()
{
    complete = true;
    start();
}

DeskSocial* DesktopEventsLogic::store() const
{
    if (storeOverride)
        return storeOverride.data();
    return homeLogic ? homeLogic->social() : nullptr;
}

void DesktopEventsLogic::setSocial(DeskSocial* value)
{
    if (storeOverride == value)
        return;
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
    if (DeskSocial* old = store())
        disconnect(old, nullptr, this, nullptr);
    homeLogic = value;
    emit homeChanged();
    start();
}

std::optional<Date> DesktopEventsLogic::now() const
{
    if (!homeLogic)
        return std::nullopt;
    if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
        return app->scheduler().now();
    return std::nullopt;
}

int DesktopEventsLogic::ftp() const
{
    if (homeLogic)
        if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
            if (const auto& entries = app->ftpHistory().entries; !entries.empty() && entries.back().watts > 0)
                return entries.back().watts;
    return 250;
}

void DesktopEventsLogic::start()
{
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
    connect(social, &DeskSocial::loadedChanged, this, &DesktopEventsLogic::followLink, Qt::UniqueConnection);
    connect(&DeskEventLink::shared(), &DeskEventLink::pendingChanged, this, &DesktopEventsLogic::followLink, Qt::UniqueConnection);
    connect(&homeLogic->shell()->eventRide(), &DeskEventRide::eventChanged, this, &DesktopEventsLogic::rebuild,
            Qt::UniqueConnection);
    connect(homeLogic, &DesktopHomeLogic::rideChanged, this, &DesktopEventsLogic::rebuild, Qt::UniqueConnection);
    if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
        ticking = app->scheduler().every(tickSeconds, [this] { tick(); });
    // The page keeps the lists fresh while it shows; the lists outlive it.
    social->keepFresh(fresh.token());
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
    followingLink = true;
    [](QPointer<DesktopEventsLogic> self, QPointer<DeskSocial> social, std::string id) -> QCoro::Task<> {
        if (social)
            co_await social->loadLinked(id);
        if (!self)
            co_return;
        self->followingLink = false;
        self->open(QString::fromStdString(id));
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

QVariantList DesktopEventsLogic::filters() const
{
    QVariantList out;
    for (const auto& [kind, title] : DeskEventsHome::filters())
        out.push_back(QVariantMap {{QStringLiteral("title"), QString::fromStdString(title)},
                                   {QStringLiteral("kind"), kind ? kindName(*kind) : QString()}});
    return out;
}

DeskSignUpButtonRow DesktopEventsLogic::action(const DeskEvent& event, Date now, bool prominent) const
{
    DesktopShellModel* shell = homeLogic->shell();
    const bool riding = shell->eventRide().isRiding(event);
    return DeskSignUpButtonRow::of(DeskSignUpRow::of(event, now, riding, shell->rideUnderway() && !riding, prominent));
}

QVariantMap DesktopEventsLogic::card(const DeskEvent& event, Date now, const QString& when, const QVariantMap& reason) const
{
    const DeskSocial& social = *store();
    QStringList eyebrow {when.isEmpty() ? DeskEventFormat::badge(event.startsAt, now) : when};
    if (const auto length = DeskEventFormat::length(event))
        eyebrow << QString::fromStdString(*length);
    // The live chip: under way, the pen open, else the going count.
    QString live;
    QString liveTone = QStringLiteral("going");
    switch (DeskJoin::state(event, now).value) {
    case DeskJoin::State::rideIn:
    case DeskJoin::State::midWorkout:
        live = lookup("Live");
        liveTone = QStringLiteral("live");
        break;
    case DeskJoin::State::penOpen:
        live = lookup("Pen open");
        liveTone = QStringLiteral("pen");
        break;
    default: live = qs(DeskEventFormat::going(event)); break;
    }
    const std::optional<std::string> host = social.hostName(event);
    return {{QStringLiteral("id"), QString::fromStdString(event.id)},
            {QStringLiteral("title"), QString::fromStdString(event.title)},
            {QStringLiteral("kind"), kindLabel(event.kind)},
            {QStringLiteral("tone"), kindTone(event.kind)},
            {QStringLiteral("eyebrow"), eyebrow.join(QStringLiteral(" · "))},
            {QStringLiteral("course"), QString::fromStdString(DeskEventFormat::courseLine(event))},
            {QStringLiteral("host"), qs(host)},
            {QStringLiteral("hostInitials"), event.host.kind == DeskEvent::Host::Kind::rider ? QString::fromStdString(event.host.initials) : QString()},
            {QStringLiteral("hostKind"), event.host.kind == DeskEvent::Host::Kind::rider  ? QStringLiteral("rider")
                                         : event.host.kind == DeskEvent::Host::Kind::club ? QStringLiteral("club")
                                                                                          : QStringLiteral("service")},
            {QStringLiteral("live"), live},
            {QStringLiteral("liveTone"), liveTone},
            {QStringLiteral("audience"), audienceChip(event.audience)},
            {QStringLiteral("special"), event.isSpecial},
            {QStringLiteral("reason"), reason.value(QStringLiteral("text"))},
            {QStringLiteral("reasonIcon"), reason.value(QStringLiteral("icon"))},
            {QStringLiteral("routeID"), QString::fromStdString(event.routeID)},
            {QStringLiteral("hostBadge"), hostBadge(event, social)},
            {QStringLiteral("zwo"), workoutOf(event) ? QString::fromStdString(*event.workoutZWO) : QString()},
            {QStringLiteral("action"), QVariant::fromValue(action(event, now, false))}};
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
    for (const DeskEvent& event : watched)
        key.push_back(static_cast<int>(DeskJoin::state(event, now).value) * 2 + (passes(event, now) ? 1 : 0));
    return key;
}

void DesktopEventsLogic::tick()
{
    const auto at = now();
    if (!at || !homeLogic || !homeLogic->shell())
        return;
    if (clockKey(*at) != watchedKey) {
        rebuild();
        return;
    }
    if (!openedID.isEmpty())
        setSheetClock(sheetClockOf(*at));
}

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
    sections.special = social.home().special;
    const bool nowEmpty = sections.isEmpty(social.isSignedOut());
    std::vector<DeskEvent> shown;
    // What is shown is watched for what the clock changes on it; an event that is over or of
    // another kind stays so.
    const auto passes = [this, at, &shown](const DeskEvent& event) {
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

    QVariantList shelves;
    const auto shelf = [&shelves](const char* title, QVariantList cards, bool dated) {
        shelves.push_back(QVariantMap {{QStringLiteral("title"), QString::fromStdString(StringTable::lookup(title))},
                                       {QStringLiteral("key"), QString::fromLatin1(title)},
                                       {QStringLiteral("dated"), dated},
                                       {QStringLiteral("cards"), cards}});
    };
    QVariantList mine;
    for (const DeskEvent& event : sections.next)
        if (passes(event))
            mine.push_back(card(event, *at, {}, {}));
    if (!mine.isEmpty())
        shelf("Your rides", mine, false);

    QVariantList suggested;
    for (const DeskForYou& entry : sections.forYou) {
        if (!passes(entry.event))
            continue;
        QVariantMap reason;
        // A reason without text is left out, not shown empty.
        if (const auto text = entry.reason.text())
            reason = {{QStringLiteral("text"), QString::fromStdString(*text)},
                      {QStringLiteral("icon"), entry.reason.kind == DeskForYouReason::Kind::usualTime ? QStringLiteral("clock")
                                                                                                     : QStringLiteral("riders")}};
        suggested.push_back(card(entry.event, *at, {}, reason));
    }
    if (!suggested.isEmpty())
        shelf("For you", suggested, false);

    // The soonest events that are still ahead, as many as the shelf shows.
    std::vector<DeskEvent> upcoming;
    for (const DeskEvent& event : sections.upcoming) {
        if (static_cast<int>(upcoming.size()) >= upcomingCards)
            break;
        if (passes(event))
            upcoming.push_back(event);
    }
    QVariantList dated;
    for (const auto& [day, events] : DeskEventsHome::days(upcoming, RideAnalysisLocale::calendar())) {
        const QString dayText = DeskEventFormat::day(day, *at);
        for (std::size_t i = 0; i < events.size(); ++i) {
            QVariantMap one = card(events[i], *at, {}, {});
            one[QStringLiteral("day")] = i == 0 ? dayText : QString();
            one[QStringLiteral("dayEnds")] = i + 1 == events.size();
            dated.push_back(one);
        }
    }
    if (!dated.isEmpty())
        shelf("Upcoming", dated, true);

    QVariantList featured;
    for (const DeskEvent& event : sections.featured)
        if (passes(event))
            featured.push_back(card(event, *at, event.repeats ? DeskEventFormat::repeats(*event.repeats, event.startsAt, true) : QString(), {}));
    if (!featured.isEmpty())
        shelf("Featured", featured, false);

    if (const auto event = openedEvent())
        shown.push_back(*event);
    watched = std::move(shown);
    watchedKey = clockKey(*at);

    const QVariantMap nowSheet = sheetOf();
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

std::optional<DeskEvent> DesktopEventsLogic::openedEvent() const
{
    if (openedID.isEmpty() || !store())
        return std::nullopt;
    const DeskSocial& social = *store();
    std::optional<DeskEvent> event = social.event(openedID.toStdString());
    if (const auto special = social.home().special; !event && special && special->id == openedID.toStdString())
        event = special;
    return event;
}

void DesktopEventsLogic::setSheetClock(DeskEventSheetClock value)
{
    if (value == sheetClockCard)
        return;
    sheetClockCard = std::move(value);
    emit sheetClockChanged();
}

DeskEventSheetClock DesktopEventsLogic::sheetClockOf(Date now) const
{
    const std::optional<DeskEvent> event = openedEvent();
    if (!event)
        return {};
    const auto countdown = DeskEventFormat::countdown(event->startsAt, now);
    const double left = event->startsAt.secondsSince(now);
    const auto joinLine = DeskJoin::line(*event, now);
    return {qs(countdown),
            left < 86400 ? lookup("Starts in") : lookup("Starts"),
            left < 86400,
            joinLine ? QString::fromStdString(*joinLine) : DeskEventFormat::signUpLine(*event),
            action(*event, now, true),
            DeskEventFormat::dateAndTimes(*event, now),
            cancelTitle(*event, now),
            QString::fromStdString(DeskEventLink::shareText(*event, now))};
}

QVariantMap DesktopEventsLogic::sheetOf()
{
    if (openedID.isEmpty() || !store())
        return {};
    const DeskSocial& social = *store();
    const std::optional<DeskEvent> event = openedEvent();
    if (!event) {
        // Gone, or a link that could not be opened: the last failure of loading a linked event.
        const std::optional<std::string>& failure = social.linkedError();
        return {{QStringLiteral("found"), false},
                {QStringLiteral("id"), openedID},
                {QStringLiteral("goneTitle"), failure ? lookup("Couldn't open this ride") : lookup("This ride is gone")},
                {QStringLiteral("goneMessage"), failure ? QString::fromStdString(*failure)
                                                        : lookup("The host cancelled it, or it's no longer shared with you.")}};
    }
    if (event->about != richSource) {
        richSource = event->about;
        richText = event->about ? DeskEventFormat::rich(*event->about) : QString();
    }
    const auto [listed, total] = DeskEventFormat::riders(*event);
    QVariantList riders;
    for (const DeskEventRider& rider : listed) {
        const bool me = rider.id == "me";
        riders.push_back(QVariantMap {
            {QStringLiteral("name"), me ? lookup("You") : QString::fromStdString(rider.name)},
            {QStringLiteral("initials"), QString::fromStdString(rider.initials)},
            {QStringLiteral("power"), rider.wattsPerKg ? QLocale().toString(*rider.wattsPerKg, 'f', 1) + QStringLiteral(" W/kg")
                                                       : QStringLiteral("\u2013")},
            {QStringLiteral("powerHelp"), rider.wattsPerKg ? lookup("FTP per kilogram") : lookup("Doesn't share their power")},
            {QStringLiteral("flag"), qs(DeskEventFormat::flag(rider.country))},
            {QStringLiteral("country"), qs(rider.country)},
        });
    }
    const int more = total - static_cast<int>(listed.size());
    const std::optional<std::string> host = social.hostName(*event);
    const std::optional<Workout> workout = workoutOf(*event);
    QVariantMap workoutCard;
    if (workout)
        workoutCard = {{QStringLiteral("name"), QString::fromStdString(workout->name)},
                       {QStringLiteral("line"), QString::fromStdString(DeskHostWorkoutPick::cardLine(*workout))},
                       {QStringLiteral("zwo"), QString::fromStdString(*event->workoutZWO)}};
    const auto info = RouteCatalog::info(event->routeID);
    return {{QStringLiteral("found"), true},
            {QStringLiteral("hostBadge"), hostBadge(*event, social)},
            {QStringLiteral("workout"), workoutCard},
            {QStringLiteral("linkReach"), QString::fromStdString(DeskEventFormat::linkReach(*event))},
            {QStringLiteral("canManage"), event->canManage},
            {QStringLiteral("cancelMessage"), cancelMessage(*event)},
            {QStringLiteral("copied"), copiedNow},
            {QStringLiteral("courseName"), QString::fromStdString(info ? info->shortName : RouteCatalog::displayName(event->routeID))},
            {QStringLiteral("distanceLabel"), event->laps ? lookup("Lap") : lookup("Distance")},
            {QStringLiteral("id"), openedID},
            {QStringLiteral("title"), QString::fromStdString(event->title)},
            {QStringLiteral("kind"), kindLabel(event->kind)},
            {QStringLiteral("tone"), kindTone(event->kind)},
            {QStringLiteral("special"), event->isSpecial},
            {QStringLiteral("going"), event->isGoing},
            {QStringLiteral("routeID"), QString::fromStdString(event->routeID)},
            {QStringLiteral("lengthAndRepeat"), DeskEventFormat::lengthAndRepeat(*event)},
            {QStringLiteral("about"), qs(event->about)},
            {QStringLiteral("aboutRich"), richText},
            {QStringLiteral("rules"), rules(*event)},
            {QStringLiteral("host"), qs(host)},
            {QStringLiteral("hostIsClub"), event->host.kind == DeskEvent::Host::Kind::club},
            {QStringLiteral("hostInitials"), event->host.kind == DeskEvent::Host::Kind::rider ? QString::fromStdString(event->host.initials) : QString()},
            {QStringLiteral("goingLine"), QString::fromStdString(DeskEventFormat::goingLine(*event))},
            {QStringLiteral("riders"), riders},
            {QStringLiteral("ridersTotal"), total},
            {QStringLiteral("more"), more > 0 ? QString::fromStdString(localizedText("+ %lld more", static_cast<long long>(more))) : QString()},
            {QStringLiteral("nobody"), total < 1 ? lookup("Nobody yet. Be the first.") : lookup("Only riders who are going see who else is.")},
            {QStringLiteral("course"), QString::fromStdString(DeskEventFormat::courseLine(*event))}};
}

void DesktopEventsLogic::press(const QString& eventID)
{
    if (!homeLogic || !homeLogic->shell())
        return;
    const auto at = now();
    DeskSocial* social = store();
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
    const DeskSignUpRow row = DeskSignUpRow::of(event, now, riding, shell.rideUnderway() && !riding, false);
    if (row.press == DeskSignUpRow::Press::signUp || row.press == DeskSignUpRow::Press::leave) {
        social.toggleGoing(event.id);
        // A sign-up checks that reminders can be shown and brings them in step.
        if (row.press == DeskSignUpRow::Press::signUp)
            if (DeskEventReminderCenter* centre = DeskEventReminderCenter::shared())
                centre->askOnSignUp(social);
        return;
    }
    if (row.press != DeskSignUpRow::Press::join || !row.enabled)
        return;
    if (const auto& join = shell.eventRide().join())
        join(event);
}

void DesktopEventsLogic::open(const QString& eventID)
{
    if (openedID == eventID)
        return;
    openedID = eventID;
    copiedNow = false;
    emit openedChanged();
    rebuild();
}

void DesktopEventsLogic::close()
{
    open(QString());
}

void DesktopEventsLogic::openHostClub()
{
    if (!homeLogic)
        return;
    const auto event = store()->event(openedID.toStdString());
    if (!event || event->host.kind != DeskEvent::Host::Kind::club)
        return;
    const QString clubID = QString::fromStdString(event->host.id);
    close();
    homeLogic->openClub(clubID);
}

void DesktopEventsLogic::copyShare()
{
    if (openedID.isEmpty() || !homeLogic)
        return;
    const QString text = sheetClockCard.shareText;
    if (text.isEmpty())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
    setCopied(true);
    // Each press clears the mark two seconds after itself; a later press does not hold off an
    // earlier one.
    if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject())) {
        const QPointer<DesktopEventsLogic> self(this);
        app->scheduler().after(copiedSeconds, [self] {
            if (self)
                self->setCopied(false);
        }).release();
    }
}

void DesktopEventsLogic::share()
{
    const QString text = sheetClockCard.shareText;
    if (text.isEmpty())
        return;
    // The desktop's way to pass a text on: a new mail holding it, under the ride's title. Where
    // no mail program opens it, the window shows the address to copy.
    QUrl mail(QStringLiteral("mailto:"));
    QUrlQuery query;
    const QString subject = sheetCard.value(QStringLiteral("title")).toString();
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), QString::fromUtf8(QUrl::toPercentEncoding(subject)));
    query.addQueryItem(QStringLiteral("body"), QString::fromUtf8(QUrl::toPercentEncoding(text)));
    mail.setQuery(query);
    if (shareOpener)
        shareOpener(mail);
    else
        DesktopLinkOpener::shared().open(mail);
}

void DesktopEventsLogic::edit()
{
    if (!homeLogic)
        return;
    const auto event = store()->event(openedID.toStdString());
    if (!event || !event->canManage)
        return;
    DeskHostDraft draft = DeskHostDraft::forEditing(*event);
    close();
    homeLogic->setHostDraft(std::move(draft));
}

void DesktopEventsLogic::cancelOpened()
{
    if (!homeLogic)
        return;
    const auto event = store()->event(openedID.toStdString());
    if (!event || !event->canManage)
        return;
    store()->cancel(event->id);
    close();
}

void DesktopEventsLogic::setCopied(bool value)
{
    if (copiedNow == value)
        return;
    copiedNow = value;
    rebuild();
}

void DesktopEventsLogic::openCalendar()
{
    if (homeLogic && homeLogic->shell())
        homeLogic->shell()->select(DesktopSection::calendar);
}

void DesktopEventsLogic::host()
{
    const auto at = now();
    if (!homeLogic || !at || store()->isSignedOut())
        return;
    homeLogic->setHostDraft(DeskHostDraft::newRide(*at, RideAnalysisLocale::calendar()));
}

} // namespace tarvik
