#include "DesktopClubsLogic.h"

#include "Events/DesktopEventsLogic.h"
#include "Home/DesktopHomeLogic.h"

#include "app/AppModel.h"
#include "desktop/DesktopShellModel.h"
#include "diagnostics/AppLocale.h"
#include "events/DeskClubCalendar.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "foundation/FailureNote.h"
#include "social/FriendInvite.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"
#include "ride/courses/RouteCatalog.h"
#include "events/DeskClubOverview.h"
#include "events/DeskClubTemplate.h"
#include "events/DeskClubsFormat.h"
#include "events/DeskEventFormat.h"
#include "events/DeskHostDraft.h"
#include "events/DeskPenPhase.h"
#include "events/store/DeskSocial.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QString lookup(const char* key)
{
    return text(StringTable::lookup(key));
}

QDateTime local(Date at)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(at.unixSeconds() * 1000)));
}

QColor colorOf(uint32_t rgb)
{
    return QColor::fromRgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
}

// The locale's short time, never with seconds (some locales' short form has them).
QString timeText(Date at)
{
    const QLocale locale = AppLocale::display();
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("[:.]ss")));
    return locale.toString(local(at).time(), format);
}

QString kindLabel(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return text(DeskEventFormat::kind("workout_together"));
    case DeskEvent::Kind::race: return text(DeskEventFormat::kind("race"));
    case DeskEvent::Kind::groupRide: break;
    }
    return text(DeskEventFormat::kind("group_ride"));
}

// The palette tone of an event kind.
QString kindTone(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return QStringLiteral("success");
    case DeskEvent::Kind::race: return QStringLiteral("danger");
    case DeskEvent::Kind::groupRide: break;
    }
    return QStringLiteral("brand");
}

QString roleLabel(DeskClubRole role)
{
    switch (role) {
    case DeskClubRole::owner: return lookup("Owner");
    case DeskClubRole::admin: return lookup("Admin");
    case DeskClubRole::member: break;
    }
    return {};
}

// The popover's name of an action, and back.
QString actionName(DeskClubMember::Action action)
{
    switch (action) {
    case DeskClubMember::Action::makeAdmin: return QStringLiteral("makeAdmin");
    case DeskClubMember::Action::removeAdmin: return QStringLiteral("removeAdmin");
    case DeskClubMember::Action::transferOwnership: return QStringLiteral("transferOwnership");
    case DeskClubMember::Action::remove: return QStringLiteral("remove");
    case DeskClubMember::Action::leave: break;
    }
    return QStringLiteral("leave");
}

std::optional<DeskClubMember::Action> actionNamed(const QString& name)
{
    for (const auto action : {DeskClubMember::Action::makeAdmin, DeskClubMember::Action::removeAdmin,
                              DeskClubMember::Action::transferOwnership, DeskClubMember::Action::remove, DeskClubMember::Action::leave})
        if (actionName(action) == name)
            return action;
    return std::nullopt;
}

QString actionIcon(DeskClubMember::Action action)
{
    switch (action) {
    case DeskClubMember::Action::makeAdmin: return QStringLiteral("user");
    case DeskClubMember::Action::removeAdmin: return QStringLiteral("minus");
    case DeskClubMember::Action::transferOwnership: return QStringLiteral("key");
    case DeskClubMember::Action::remove: return QStringLiteral("trash");
    case DeskClubMember::Action::leave: break;
    }
    return QStringLiteral("arrow-right");
}

const DeskClubMember* memberOf(const DeskClubOverview& overview, const QString& memberID)
{
    const std::string id = memberID.toStdString();
    for (const auto& member : overview.members)
        if (member.id == id)
            return &member;
    return nullptr;
}

} // namespace

DesktopClubsLogic::DesktopClubsLogic(QObject* parent) : QObject(parent) {}

DesktopClubsLogic::~DesktopClubsLogic()
{
    fresh.cancel();
}

void DesktopClubsLogic::componentComplete()
{
    complete = true;
    start();
}

DeskSocial* DesktopClubsLogic::store() const
{
    if (storeOverride)
        return storeOverride.data();
    return homeLogic ? homeLogic->social() : nullptr;
}

void DesktopClubsLogic::setSocial(DeskSocial* value)
{
    if (storeOverride == value)
        return;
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
    if (DeskSocial* old = store())
        disconnect(old, nullptr, this, nullptr);
    homeLogic = value;
    emit homeChanged();
    start();
}

void DesktopClubsLogic::start()
{
    fresh.cancel();
    fresh = CancelSource();
    if (!complete || !homeLogic)
        return;
    DeskSocial* social = store();
    // The overview draws its rides' courses and, when nothing is planned, the events home's
    // featured rides.
    if (DesktopShellModel* shell = homeLogic->shell())
        shell->loadCourses();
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
    if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
        ticking = app->scheduler().every(tickSeconds, [this] { rebuild(); });
    // The page keeps the lists fresh while it shows; the lists outlive it.
    social->keepFresh(fresh.token());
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
    if (currentSheet == value)
        return;
    currentSheet = value;
    // Every sheet opens afresh.
    isCreating = false;
    problem.clear();
    isSending = false;
    outcome.clear();
    emit sheetChanged();
    emit sheetStateChanged();
}

QVariantList DesktopClubsLogic::swatches()
{
    QVariantList out;
    for (const uint32_t rgb : {0xC8303Au, 0x1E2B4Du, 0x1C8C8Cu, 0x2E8A4Fu, 0x7A2335u, 0x2F5FB8u, 0xB4581Fu, 0x3B3B42u})
        out.push_back(colorOf(rgb));
    return out;
}

QString DesktopClubsLogic::typing(const QString& code)
{
    return text(FriendInvite::typing(code.toStdString()));
}

bool DesktopClubsLogic::completeCode(const QString& code)
{
    return FriendInvite::normalize(code.toStdString()).size() == 8;
}

QString DesktopClubsLogic::limited(const QString& value, int limit)
{
    if (value.size() <= limit)
        return value;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, value);
    qsizetype cut = 0;
    for (qsizetype next = characters.toNextBoundary(); next != -1 && next <= limit; next = characters.toNextBoundary())
        cut = next;
    return value.left(cut);
}

int DesktopClubsLogic::nameLength(const QString& name)
{
    const QString trimmed = name.trimmed();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, trimmed);
    int count = 0;
    while (characters.toNextBoundary() != -1)
        ++count;
    return count;
}

QString DesktopClubsLogic::initials(const QString& name)
{
    return text(DeskClub::initials(name.toStdString()));
}

void DesktopClubsLogic::create(const QString& name, const QString& place, const QString& about, const QColor& color)
{
    if (isCreating || nameLength(name) < 2 || !homeLogic)
        return;
    isCreating = true;
    problem.clear();
    emit sheetStateChanged();
    const QPointer<DesktopClubsLogic> self(this);
    const QPointer<DeskSocial> social(store());
    const uint32_t rgb = static_cast<uint32_t>(color.rgb()) & 0xFFFFFF;
    [](QPointer<DesktopClubsLogic> self, QPointer<DeskSocial> social, std::string name, std::string place, std::string about,
       uint32_t rgb) -> QCoro::Task<> {
        std::optional<std::string> failure;
        try {
            if (social)
                co_await social->createClub(std::move(name), std::move(place), std::move(about), rgb);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!self)
            co_return;
        if (!failure) {
            self->setSheet(QString());
            co_return;
        }
        self->isCreating = false;
        self->problem = text(*failure);
        emit self->sheetStateChanged();
    }(self, social, name.toStdString(), place.toStdString(), about.toStdString(), rgb);
}

void DesktopClubsLogic::join(const QString& code)
{
    if (isSending || !completeCode(code) || !homeLogic)
        return;
    isSending = true;
    emit sheetStateChanged();
    [](QPointer<DesktopClubsLogic> self, QPointer<DeskSocial> social, std::string code) -> QCoro::Task<> {
        DeskSocial::JoinOutcome result;
        if (social)
            result = co_await social->join(std::move(code));
        if (!self)
            co_return;
        self->isSending = false;
        self->outcome = {{QStringLiteral("requested"), result.requested}, {QStringLiteral("text"), text(result.text)}};
        emit self->sheetStateChanged();
    }(QPointer<DesktopClubsLogic>(this), QPointer<DeskSocial>(store()), code.toStdString());
}

bool DesktopClubsLogic::signedOut() const
{
    return !homeLogic || store()->isSignedOut();
}

void DesktopClubsLogic::select(const QString& clubID)
{
    if (homeLogic)
        store()->setSelectedClubID(clubID.toStdString());
}

void DesktopClubsLogic::selectionChanged()
{
    // Another choice starts on its overview.
    setTab(QStringLiteral("overview"));
    rebuild();
}

void DesktopClubsLogic::noteMonths()
{
    ++monthsSeen;
    emit monthsChanged();
}

void DesktopClubsLogic::openShown(const DeskClubOverview* shown)
{
    DeskSocial* social = homeLogic ? store() : nullptr;
    if (!social || !shown || social->isSignedOut()) {
        openedKey.reset();
        return;
    }
    auto key = std::make_pair(shown->club.id, social->accountGeneration());
    if (openedKey == key)
        return;
    openedKey = key;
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
    const auto templates = DeskClubTemplate::all(app->scheduler().now(), RideAnalysisLocale::calendar());
    if (index < 0 || index >= static_cast<int>(templates.size()))
        return;
    homeLogic->setHostDraft(templates[static_cast<size_t>(index)].draft(shown->club.id));
}

QVariantMap DesktopClubsLogic::memberMenu(const QString& memberID) const
{
    if (!homeLogic)
        return {};
    const DeskClubOverview* shown = store()->selectedClub();
    const DeskClubMember* member = shown ? memberOf(*shown, memberID) : nullptr;
    if (!member)
        return {};
    QVariantList actions;
    for (const auto action : member->actions(shown->club.role))
        actions.push_back(QVariantMap {{QStringLiteral("action"), actionName(action)},
                                       {QStringLiteral("title"), text(DeskClubMember::title(action))},
                                       {QStringLiteral("icon"), actionIcon(action)},
                                       {QStringLiteral("destructive"),
                                        action == DeskClubMember::Action::remove || action == DeskClubMember::Action::leave}});
    const auto role = member->role == DeskClubRole::member ? lookup("Member") : roleLabel(member->role);
    return {{QStringLiteral("name"), member->id == "me" ? lookup("You") : text(member->name)},
            {QStringLiteral("initials"), text(member->initials)},
            {QStringLiteral("role"), role},
            {QStringLiteral("riding"), text(member->ridingLine().value_or(std::string()))},
            {QStringLiteral("actions"), actions},
            {QStringLiteral("note"), actions.isEmpty() ? text(member->note(shown->club).value_or(std::string())) : QString()}};
}

QVariantMap DesktopClubsLogic::confirmation(const QString& memberID, const QString& action) const
{
    if (!homeLogic)
        return {};
    const DeskClubOverview* shown = store()->selectedClub();
    const DeskClubMember* member = shown ? memberOf(*shown, memberID) : nullptr;
    const auto chosen = actionNamed(action);
    if (!member || !chosen)
        return {};
    const auto asked = member->confirmation(*chosen, shown->club);
    return {{QStringLiteral("title"), text(asked.title)},
            {QStringLiteral("body"), text(asked.body)},
            {QStringLiteral("button"), text(asked.button)},
            {QStringLiteral("kind"), *chosen == DeskClubMember::Action::transferOwnership ? QStringLiteral("primary") : QStringLiteral("danger")}};
}

void DesktopClubsLogic::act(const QString& memberID, const QString& action)
{
    if (!homeLogic)
        return;
    const DeskClubOverview* shown = store()->selectedClub();
    const DeskClubMember* member = shown ? memberOf(*shown, memberID) : nullptr;
    const auto chosen = actionNamed(action);
    if (!member || !chosen)
        return;
    // Copies: the store changes the club it was handed.
    const DeskClubMember who = *member;
    const DeskClub club = shown->club;
    store()->perform(*chosen, who, club);
}

bool DesktopClubsLogic::saveLogo(std::optional<QByteArray> png)
{
    if (!homeLogic)
        return false;
    const DeskClubOverview* shown = store()->selectedClub();
    if (!shown || !shown->club.canManage())
        return false;
    try {
        store()->setLogo(shown->club.id, std::move(png));
    } catch (const std::exception&) {
        FailureNote::caught("set club logo");
        return false;
    }
    return true;
}

void DesktopClubsLogic::answer(const QString& memberID, bool accept)
{
    if (!homeLogic)
        return;
    if (const DeskClubOverview* shown = store()->selectedClub())
        store()->answerRequest(shown->club.id, memberID.toStdString(), accept);
}

QVariantMap DesktopClubsLogic::eventRow(const DeskEvent& event) const
{
    const Date now = qobject_cast<AppModel*>(homeLogic->appModelObject())->scheduler().now();
    std::optional<std::string> length;
    if (event.minutes)
        length = DeskEventFormat::length(*event.minutes);
    const QString going = event.going ? text(formatText(StringTable::lookup("%lld going"), static_cast<long long>(*event.going)))
                                      : QString();
    return {{QStringLiteral("id"), text(event.id)},
            {QStringLiteral("title"), text(event.title)},
            {QStringLiteral("kind"), kindLabel(event.kind)},
            {QStringLiteral("tone"), kindTone(event.kind)},
            {QStringLiteral("when"), DeskEventFormat::badge(event.startsAt, now)},
            {QStringLiteral("details"), DeskEventFormat::joined({text(RouteCatalog::displayName(event.routeID)), length ? text(*length) : QString(), going})},
            {QStringLiteral("isGoing"), event.isGoing},
            {QStringLiteral("routeID"), text(event.routeID)},
            {QStringLiteral("join"), joinTitle(event, now)}};
}

QString DesktopClubsLogic::joinTitle(const DeskEvent& event, Date now) const
{
    DesktopShellModel* shell = homeLogic->shell();
    if (!shell)
        return {};
    if (shell->eventRide().isRiding(event))
        return lookup("Back to the ride");
    if (!event.isGoing || shell->rideUnderway())
        return {};
    const DeskPenPhase phase(event.startsAt, now);
    if (phase.kind == DeskPenPhase::Kind::warmUp || phase.kind == DeskPenPhase::Kind::callUp)
        return lookup("Join the pen");
    if (phase.kind == DeskPenPhase::Kind::started && event.kind == DeskEvent::Kind::groupRide && DeskEventFormat::left(event, now))
        return lookup("Join the ride");
    return {};
}

QVariantMap DesktopClubsLogic::month(int offset) const
{
    auto* app = homeLogic ? qobject_cast<AppModel*>(homeLogic->appModelObject()) : nullptr;
    const DeskSocial* social = homeLogic ? store() : nullptr;
    const DeskClubOverview* shown = social ? social->selectedClub() : nullptr;
    if (!app || !shown)
        return {};
    const Date now = app->scheduler().now();
    // Monday first, whatever the locale prefers.
    const Calendar calendar = Calendar::systemLocal(2);
    const Date month = calendar.adding(Calendar::Unit::month, offset, now).value_or(now);
    const Date today = calendar.startOfDay(now);
    QVariantList weekdays;
    for (const auto& symbol : DeskClubCalendar::weekdaySymbols())
        weekdays.push_back(text(symbol));
    // A preview marks its own sample rides; a live club the month the backend sent.
    std::map<int, DeskClubCalendar::Day> marks;
    if (social->isPreview())
        marks = DeskClubCalendar::days(month, shown->upcoming, shown->recent, calendar);
    else if (const auto cached = social->month(shown->club.id, month, calendar))
        marks = DeskClubCalendar::days(month, cached->upcoming, cached->ridden, calendar);
    QVariantList cells;
    for (const auto& date : DeskClubCalendar::grid(month, calendar)) {
        if (!date) {
            cells.push_back(QVariantMap {{QStringLiteral("empty"), true}});
            continue;
        }
        const int dayNumber = calendar.civil(*date).value_or(Calendar::Civil {}).day;
        const auto found = marks.find(dayNumber);
        const DeskClubCalendar::Day day = found == marks.end() ? DeskClubCalendar::Day {} : found->second;
        QStringList tip;
        for (const auto& line : day.ridden)
            tip << text(line);
        for (const auto& line : day.upcoming)
            tip << text(line);
        cells.push_back(QVariantMap {{QStringLiteral("empty"), false},
                                     {QStringLiteral("day"), dayNumber},
                                     {QStringLiteral("today"), *date == today},
                                     {QStringLiteral("past"), *date < today},
                                     {QStringLiteral("ridden"), !day.ridden.empty()},
                                     {QStringLiteral("upcoming"), !day.upcoming.empty()},
                                     {QStringLiteral("going"), day.going},
                                     {QStringLiteral("tip"), tip.join(QLatin1Char('\n'))}});
    }
    return {{QStringLiteral("title"), AppLocale::display().toString(local(month).date(), QStringLiteral("MMMM yyyy"))},
            {QStringLiteral("weekdays"), weekdays},
            {QStringLiteral("cells"), cells}};
}

void DesktopClubsLogic::loadMonth(int offset)
{
    auto* app = homeLogic ? qobject_cast<AppModel*>(homeLogic->appModelObject()) : nullptr;
    DeskSocial* social = homeLogic ? store() : nullptr;
    const DeskClubOverview* shown = social ? social->selectedClub() : nullptr;
    if (!app || !shown || social->isPreview())
        return;
    const Calendar calendar = Calendar::systemLocal(2);
    const Date month = calendar.adding(Calendar::Unit::month, offset, app->scheduler().now()).value_or(app->scheduler().now());
    monthLoading = TaskHandle<>::start([store = QPointer<DeskSocial>(social), id = shown->club.id, month, calendar]() -> QCoro::Task<> {
        if (store)
            co_await store->loadMonth(id, month, calendar);
    });
}

void DesktopClubsLogic::press(const QString& eventID)
{
    if (!homeLogic || !homeLogic->shell())
        return;
    const DeskClubOverview* shown = store()->selectedClub();
    const auto& join = homeLogic->shell()->eventRide().join();
    if (!shown || !join)
        return;
    for (const DeskEvent& event : shown->upcoming)
        if (event.id == eventID.toStdString())
            join(event);
}

void DesktopClubsLogic::signUp(const QString& eventID)
{
    if (!homeLogic || !homeLogic->shell())
        return;
    auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject());
    for (const DeskEvent& event : store()->home().meanwhile())
        if (event.id == eventID.toStdString()) {
            DesktopEventsLogic::pressSignUp(*homeLogic->shell(), *store(), event, app->scheduler().now());
            return;
        }
}

QVariantMap DesktopClubsLogic::rideCard(const DeskClubRide& ride) const
{
    const QLocale locale = AppLocale::display();
    QVariantList riders;
    for (const auto& initials : ride.riders)
        riders.push_back(text(initials));
    return {{QStringLiteral("id"), text(ride.id)},
            {QStringLiteral("title"), text(ride.title)},
            {QStringLiteral("kind"), kindLabel(ride.kind)},
            {QStringLiteral("tone"), kindTone(ride.kind)},
            {QStringLiteral("when"), locale.toString(local(ride.date).date(), QStringLiteral("ddd d MMM"))},
            {QStringLiteral("details"),
             DeskEventFormat::joined({text(RouteCatalog::displayName(ride.routeID)), text(DeskEventFormat::length(ride.minutes)),
                     text(formatText(StringTable::lookup("%lld rode"), static_cast<long long>(ride.signedUp)))})},
            {QStringLiteral("riders"), riders}};
}

QVariantMap DesktopClubsLogic::overviewOf(const DeskClubOverview& overview) const
{
    auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject());
    const Date now = app->scheduler().now();
    const Calendar calendar = RideAnalysisLocale::calendar();
    const DeskClub& club = overview.club;
    QVariantMap page;
    // The lead card: what the club rides next, else what to do about it.
    QString lead;
    if (!overview.upcoming.empty())
        lead = QStringLiteral("next");
    else if (!club.canManage())
        lead = QStringLiteral("nothingPlanned");
    else if (!overview.recent.empty())
        lead = QStringLiteral("lapsed");
    else
        lead = QStringLiteral("gettingStarted");
    page[QStringLiteral("lead")] = lead;
    if (!overview.upcoming.empty())
        page[QStringLiteral("next")] = eventRow(overview.upcoming.front());
    QVariantList upcoming;
    for (std::size_t i = 1; i < overview.upcoming.size(); ++i)
        upcoming.push_back(eventRow(overview.upcoming[i]));
    page[QStringLiteral("upcoming")] = upcoming;
    QVariantList recent;
    for (const auto& ride : overview.recentShown())
        recent.push_back(rideCard(ride));
    page[QStringLiteral("recent")] = recent;
    // Other rides to ride meanwhile, under the cards that say nothing is planned.
    QVariantList meanwhile;
    if (overview.upcoming.empty() && (!club.canManage() || !overview.recent.empty())) {
        DesktopShellModel* shell = homeLogic->shell();
        for (const DeskEvent& event : store()->home().meanwhile()) {
            const bool riding = shell && shell->eventRide().isRiding(event);
            const bool busy = shell && shell->rideUnderway() && !riding;
            meanwhile.push_back(QVariantMap {{QStringLiteral("id"), text(event.id)},
                                             {QStringLiteral("title"), text(event.title)},
                                             {QStringLiteral("kind"), kindLabel(event.kind)},
                                             {QStringLiteral("tone"), kindTone(event.kind)},
                                             {QStringLiteral("when"), DeskEventFormat::when(event.startsAt, now)},
                                             {QStringLiteral("routeID"), text(event.routeID)},
                                             {QStringLiteral("action"), DesktopEventsLogic::signUpRow(event, now, riding, busy, false)}});
        }
    }
    page[QStringLiteral("meanwhile")] = meanwhile;
    const auto admins = overview.adminNames();
    page[QStringLiteral("nothingLine")] =
        admins ? text(formatText(StringTable::lookup("When %@ host one, it shows up here."), *admins))
               : lookup("When an admin hosts a ride, it shows up here.");
    if (!overview.recent.empty()) {
        const DeskClubRide& last = overview.recent.front();
        const int days = calendar.days(calendar.startOfDay(last.date), calendar.startOfDay(now)).value_or(0);
        page[QStringLiteral("lapsedLine")] =
            text(formatText(StringTable::lookup("The last club ride was %lld days ago."), static_cast<long long>(days)));
        page[QStringLiteral("repeatTitle")] = lookup("Repeat ") + text(last.title);
        // The start the store's repeat gives it.
        const Date next = DeskSocial::nextRepeatDate(last, now, calendar);
        page[QStringLiteral("repeatDate")] =
            AppLocale::display().toString(local(next).date(), QStringLiteral("ddd d MMM")) + QStringLiteral(" · ") + timeText(next);
    }
    // The first steps of a new club: made, riders invited, a first ride hosted.
    const bool invited = club.memberCount > 1;
    page[QStringLiteral("doneLine")] =
        text(formatText(StringTable::lookup("%lld of 3 done"), static_cast<long long>(invited ? 2 : 1)));
    page[QStringLiteral("steps")] = QVariantList {
        QVariantMap {{QStringLiteral("title"), lookup("Create the club")}, {QStringLiteral("subtitle"), QString()}, {QStringLiteral("done"), true}},
        QVariantMap {{QStringLiteral("title"), lookup("Invite riders")},
                     {QStringLiteral("subtitle"), lookup("Share the code or a link.")},
                     {QStringLiteral("done"), invited}},
        QVariantMap {{QStringLiteral("title"), lookup("Host your first ride")},
                     {QStringLiteral("subtitle"), lookup("Pick a day and time.")},
                     {QStringLiteral("done"), false}}};
    QVariantList templates;
    for (const auto& idea : DeskClubTemplate::all(now, calendar))
        templates.push_back(QVariantMap {{QStringLiteral("title"), text(idea.title)},
                                         {QStringLiteral("kind"), kindLabel(idea.kind)},
                                         {QStringLiteral("tone"), kindTone(idea.kind)},
                                         {QStringLiteral("line"), text(idea.line())}});
    page[QStringLiteral("templates")] = templates;
    page[QStringLiteral("about")] = club.about ? text(*club.about) : QString();
    page[QStringLiteral("addAbout")] = !club.about && club.canManage();
    page[QStringLiteral("memberCount")] = club.memberCount;
    QVariantList riding, faces;
    for (const auto& member : overview.ridingNow())
        riding.push_back(QVariantMap {{QStringLiteral("id"), text(member.id)},
                                      {QStringLiteral("name"), text(member.name)},
                                      {QStringLiteral("initials"), text(member.initials)},
                                      {QStringLiteral("line"), text(member.ridingLine().value_or(std::string()))}});
    for (const auto& member : overview.faces())
        faces.push_back(text(member.initials));
    page[QStringLiteral("riding")] = riding;
    page[QStringLiteral("faces")] = faces;
    page[QStringLiteral("more")] = std::max(0, club.memberCount - static_cast<int>(riding.size() + faces.size()));
    page[QStringLiteral("alone")] = !(overview.members.size() > 1 || club.memberCount > 1);
    QString me;
    for (const auto& member : overview.members)
        if (member.id == "me")
            me = text(member.initials);
    page[QStringLiteral("meInitials")] = me;
    return page;
}

void DesktopClubsLogic::rebuild()
{
    if (!homeLogic || !qobject_cast<AppModel*>(homeLogic->appModelObject()))
        return;
    const DeskSocial& social = *store();
    const DeskClubOverview* shown = social.selectedClub();
    openShown(shown);
    QVariantList rows;
    for (const auto& overview : social.clubs()) {
        const DeskClub& club = overview.club;
        rows.push_back(QVariantMap {{QStringLiteral("id"), text(club.id)},
                                    {QStringLiteral("name"), text(club.name)},
                                    {QStringLiteral("initials"), text(DeskClub::initials(club.name))},
                                    {QStringLiteral("color"), colorOf(club.color)},
                                    {QStringLiteral("logo"), club.logoURL ? text(*club.logoURL) : QString()},
                                    {QStringLiteral("line"), text(DeskClubsFormat::members(club.memberCount))},
                                    {QStringLiteral("online"), overview.online()},
                                    {QStringLiteral("on"), shown && shown->club.id == club.id}});
    }
    QVariantMap head, overviewMap, eventsMap, membersMap;
    if (shown) {
        const DeskClub& club = shown->club;
        head = {{QStringLiteral("id"), text(club.id)},
                {QStringLiteral("name"), text(club.name)},
                {QStringLiteral("initials"), text(DeskClub::initials(club.name))},
                {QStringLiteral("color"), colorOf(club.color)},
                {QStringLiteral("logo"), club.logoURL ? text(*club.logoURL) : QString()},
                {QStringLiteral("line"), DeskEventFormat::joined({text(club.place), text(DeskClubsFormat::members(club.memberCount))})},
                {QStringLiteral("canManage"), club.canManage()},
                {QStringLiteral("code"), text(club.code)},
                {QStringLiteral("requests"), club.canManage() ? static_cast<int>(club.requests.size()) : 0},
                {QStringLiteral("loaded"), shown->loaded}};
        overviewMap = overviewOf(*shown);
        QVariantList upcoming, past, people, asking;
        for (const auto& event : shown->upcoming)
            upcoming.push_back(eventRow(event));
        for (const auto& ride : shown->recent)
            past.push_back(rideCard(ride));
        eventsMap = {{QStringLiteral("upcoming"), upcoming}, {QStringLiteral("past"), past}};
        for (const auto& member : shown->members)
            people.push_back(QVariantMap {{QStringLiteral("id"), text(member.id)},
                                          {QStringLiteral("name"), member.id == "me" ? lookup("You") : text(member.name)},
                                          {QStringLiteral("initials"), text(member.initials)},
                                          {QStringLiteral("role"), roleLabel(member.role)},
                                          {QStringLiteral("riding"), text(member.ridingLine().value_or(std::string()))}});
        if (club.canManage())
            for (const auto& member : club.requests)
                asking.push_back(QVariantMap {{QStringLiteral("id"), text(member.id)},
                                              {QStringLiteral("name"), text(member.name)},
                                              {QStringLiteral("initials"), text(member.initials)}});
        membersMap = {{QStringLiteral("members"), people}, {QStringLiteral("requests"), asking}};
    }
    const bool out = social.isSignedOut();
    if (rows == clubRows && head == header && overviewMap == overviewPage && eventsMap == eventsPage && membersMap == membersPage &&
        out == wasSignedOut)
        return;
    wasSignedOut = out;
    clubRows = rows;
    header = head;
    overviewPage = overviewMap;
    eventsPage = eventsMap;
    membersPage = membersMap;
    emit changed();
}

} // namespace tarvik
