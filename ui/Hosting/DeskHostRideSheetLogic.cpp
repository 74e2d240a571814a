#include "DeskHostRideSheetLogic.h"

#include "account/client/DesktopLinkOpener.h"
#include "Home/DesktopHomeLogic.h"
#include "app/AppModel.h"
#include "events/DeskClubsFormat.h"
#include "events/DeskEventFormat.h"
#include "events/DeskEventRequest.h"
#include "events/store/DeskSocial.h"
#include "foundation/Scheduler.h"
#include "foundation/StringTable.h"
#include "hosting/DeskHostLength.h"
#include "hosting/DeskRepeatEditor.h"
#include "ride/analysis/RideFormat.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"

#include <QColor>
#include <QUrl>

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

const char* kindName(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return "workoutTogether";
    case DeskEvent::Kind::race: return "race";
    case DeskEvent::Kind::groupRide: break;
    }
    return "groupRide";
}

QString kindTitle(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return text(DeskEventFormat::kind("workout_together"));
    case DeskEvent::Kind::race: return text(DeskEventFormat::kind("race"));
    case DeskEvent::Kind::groupRide: break;
    }
    return text(DeskEventFormat::kind("group_ride"));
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

struct KindFacts {
    DeskEvent::Kind kind;
    const char* icon;
    const char* pitch;
};

constexpr KindFacts kindFacts[] = {
    {DeskEvent::Kind::groupRide, "riders", "Ride a course together, each at their own power."},
    {DeskEvent::Kind::workoutTogether, "power", "One ERG workout, each at their own FTP."},
    {DeskEvent::Kind::race, "flag", "Gears only. First over the line wins."},
};

constexpr std::size_t aboutLimit = 2000;

} // namespace

DeskHostRideSheetLogic::DeskHostRideSheetLogic(QObject* parent) : QObject(parent) {}

DeskHostRideSheetLogic::~DeskHostRideSheetLogic() = default;

void DeskHostRideSheetLogic::componentComplete()
{
    completed = true;
    if (homeLogic && homeLogic->hostDraft())
        setDraft(*homeLogic->hostDraft());
}

void DeskHostRideSheetLogic::setHome(DesktopHomeLogic* home)
{
    if (homeLogic == home)
        return;
    if (homeLogic)
        disconnect(homeLogic, nullptr, this, nullptr);
    homeLogic = home;
    if (homeLogic) {
        // A new draft handed to the home while the sheet is open starts the sheet over with it.
        connect(homeLogic, &DesktopHomeLogic::hostDraftChanged, this, [this] {
            if (!completed || !homeLogic || !homeLogic->hostDraft())
                return;
            previewing = false;
            shown = DeskHostStep::ride;
            setDraft(*homeLogic->hostDraft());
            emit changed();
        });
    }
    emit homeChanged();
    if (completed && homeLogic && homeLogic->hostDraft())
        setDraft(*homeLogic->hostDraft());
}

void DeskHostRideSheetLogic::setDraft(DeskHostDraft draft)
{
    if (value == draft)
        return;
    value = std::move(draft);
    watchStart();
    emit changed();
}

void DeskHostRideSheetLogic::change(const std::function<void(DeskHostDraft&)>& edit)
{
    DeskHostDraft next = value;
    edit(next);
    setDraft(std::move(next));
}

Date DeskHostRideSheetLogic::now() const
{
    if (homeLogic)
        if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
            return app->scheduler().now();
    return {};
}

DeskSocial* DeskHostRideSheetLogic::social() const
{
    return homeLogic ? homeLogic->social() : nullptr;
}

void DeskHostRideSheetLogic::watchStart()
{
    startWatch.cancel();
    if (!homeLogic)
        return;
    auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject());
    if (!app)
        return;
    const double left = value.start.secondsSince(app->scheduler().now());
    if (left <= 0)
        return;
    startWatch = app->scheduler().after(left, [this] { emit changed(); });
}

void DeskHostRideSheetLogic::setShown(DeskHostStep step)
{
    if (shown == step)
        return;
    shown = step;
    emit changed();
}

// --- Sheet and navigation.

QString DeskHostRideSheetLogic::title() const
{
    return editing() ? lookup("Edit ride") : lookup("Host a ride");
}

QVariantList DeskHostRideSheetLogic::steps() const
{
    static const char* titles[] = {"Ride", "When", "Course"};
    QVariantList out;
    for (DeskHostStep step : allHostSteps) {
        const int number = static_cast<int>(step) + 1;
        const std::string title = StringTable::lookup(titles[number - 1]);
        const char* state = step == shown ? "current" : static_cast<int>(step) < static_cast<int>(shown) ? "done" : "later";
        out.append(QVariantMap {{QStringLiteral("number"), number},
                                {QStringLiteral("title"), text(title)},
                                {QStringLiteral("state"), QString::fromLatin1(state)},
                                {QStringLiteral("accessibleName"), text(DeskHostDraft::stepLabel(number, 3, title))}});
    }
    return out;
}

bool DeskHostRideSheetLogic::canLeave() const
{
    return value.canLeave(shown, now());
}

QString DeskHostRideSheetLogic::saveTitle() const
{
    return editing() ? lookup("Save changes") : lookup("Create ride");
}

void DeskHostRideSheetLogic::goTo(int raw)
{
    const std::optional<DeskHostStep> step = hostStep(raw);
    if (step && value.canReach(*step, now()))
        setShown(*step);
}

void DeskHostRideSheetLogic::next()
{
    if (shown == DeskHostStep::course || !canLeave())
        return;
    setShown(*hostStep(static_cast<int>(shown) + 1));
}

void DeskHostRideSheetLogic::back()
{
    if (shown != DeskHostStep::ride)
        setShown(*hostStep(static_cast<int>(shown) - 1));
}

void DeskHostRideSheetLogic::close()
{
    startWatch.cancel();
    if (homeLogic)
        homeLogic->closeHostDraft();
}

bool DeskHostRideSheetLogic::save()
{
    DeskSocial* store = social();
    if (!store || !canSave())
        return false;
    if (editing()) {
        if (!store->saveEdit(value))
            return false;
    } else {
        const std::optional<DeskEvent> hosted = store->host(value);
        if (!hosted)
            return false;
        if (hosted->host.kind == DeskEvent::Host::Kind::club)
            store->setSelectedClubID(hosted->host.id);
    }
    close();
    return true;
}

// --- Ride step.

QString DeskHostRideSheetLogic::kind() const
{
    return QString::fromLatin1(kindName(value.kind));
}

QVariantList DeskHostRideSheetLogic::kindCards() const
{
    QVariantList out;
    for (const KindFacts& facts : kindFacts) {
        const bool race = facts.kind == DeskEvent::Kind::race;
        const bool lockedOut = value.kindLocked && facts.kind != value.kind;
        const QString title = kindTitle(facts.kind);
        const QString pitch = lookup(facts.pitch);
        out.append(QVariantMap {
            {QStringLiteral("kind"), QString::fromLatin1(kindName(facts.kind))},
            {QStringLiteral("title"), title},
            {QStringLiteral("pitch"), pitch},
            {QStringLiteral("icon"), QString::fromLatin1(facts.icon)},
            {QStringLiteral("tone"), kindTone(facts.kind)},
            {QStringLiteral("selected"), facts.kind == value.kind},
            {QStringLiteral("enabled"), !race && !lockedOut},
            {QStringLiteral("help"), lockedOut ? text(localizedText("Riders signed up for a %@, so it stays one.",
                                                                    kindTitle(value.kind).toLower().toStdString()))
                                               : QString()},
            {QStringLiteral("accessibleName"), text(localizedText("%@. %@", title.toStdString(), pitch.toStdString()))},
            {QStringLiteral("soon"), race},
        });
    }
    return out;
}

QString DeskHostRideSheetLogic::togetherLine() const
{
    switch (value.kind) {
    case DeskEvent::Kind::race: return lookup("Real positions: nobody is held back or pulled along.");
    case DeskEvent::Kind::workoutTogether: return {};
    case DeskEvent::Kind::groupRide: break;
    }
    return value.keepTogether ? lookup("Strong riders can't ride away. The group stays together, except on the big climbs.")
                              : lookup("Everyone rides at their real speed, so the group can split.");
}

QString DeskHostRideSheetLogic::namePrompt() const
{
    if (value.kind == DeskEvent::Kind::workoutTogether && value.workout)
        return text(value.workout->name);
    return kindTitle(value.kind);
}

QString DeskHostRideSheetLogic::aboutCount() const
{
    return text(localizedText("%lld / %lld", static_cast<long long>(QString::fromStdString(value.about).size()),
                              static_cast<long long>(aboutLimit)));
}

void DeskHostRideSheetLogic::setAboutPreview(bool on)
{
    if (previewing == on)
        return;
    previewing = on;
    emit changed();
}

QString DeskHostRideSheetLogic::aboutRich() const
{
    return DeskEventFormat::rich(value.about);
}

void DeskHostRideSheetLogic::chooseKind(const QString& raw)
{
    for (const KindFacts& facts : kindFacts) {
        if (raw != QLatin1String(kindName(facts.kind)))
            continue;
        // The race is shown but cannot be hosted yet; a locked kind stays.
        if (facts.kind == DeskEvent::Kind::race || (value.kindLocked && facts.kind != value.kind))
            return;
        change([&](DeskHostDraft& d) { d.kind = facts.kind; });
    }
}

void DeskHostRideSheetLogic::setKeepTogether(bool on)
{
    change([on](DeskHostDraft& d) { d.keepTogether = on; });
}

void DeskHostRideSheetLogic::setName(const QString& name)
{
    change([&](DeskHostDraft& d) { d.title = name.toStdString(); });
}

void DeskHostRideSheetLogic::setAbout(const QString& about)
{
    const std::string cut = DeskEventRequest::prefixUtf16(about.toStdString(), aboutLimit);
    change([&](DeskHostDraft& d) { d.about = cut; });
    // The box keeps what the rider pasted until it hears the cut text back.
    if (cut == value.about && QString::fromStdString(cut) != about)
        emit changed();
}

bool DeskHostRideSheetLogic::openLink(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The preview draws web and mail links, as the event's page does: each of those opens.
    const bool web = (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto") && !url.path().isEmpty();
    if (!url.isValid() || (!web && !mail))
        return false;
    if (linkOpener)
        linkOpener(url.toString());
    else
        DesktopLinkOpener::shared().open(url);
    return true;
}

// --- When step.

QString DeskHostRideSheetLogic::dateText() const
{
    return DeskEventFormat::date(value.start, now());
}

QString DeskHostRideSheetLogic::timeText() const
{
    return DeskEventFormat::time(value.start);
}

bool DeskHostRideSheetLogic::startPassed() const
{
    return DeskRepeatEditor::startPassed(value.start, now());
}

QString DeskHostRideSheetLogic::lengthText() const
{
    if (value.lengthIsWorkouts())
        return text(durationLabel(value.workout->totalDuration()));
    return text(DeskEventFormat::length(value.minutes));
}

bool DeskHostRideSheetLogic::canShorten() const
{
    return DeskHostLength::canShorten(value.minutes);
}

bool DeskHostRideSheetLogic::canLengthen() const
{
    return DeskHostLength::canLengthen(value.minutes);
}

QString DeskHostRideSheetLogic::unit() const
{
    return value.repeats && value.repeats->unit == DeskRepeat::Unit::month ? QStringLiteral("month") : QStringLiteral("week");
}

QString DeskHostRideSheetLogic::weekLabel() const
{
    return every() == 1 ? text(StringTable::lookup("week", "repeat unit")) : text(StringTable::lookup("weeks", "repeat unit"));
}

QString DeskHostRideSheetLogic::monthLabel() const
{
    return every() == 1 ? text(StringTable::lookup("month", "repeat unit")) : text(StringTable::lookup("months", "repeat unit"));
}

bool DeskHostRideSheetLogic::canDecrease() const
{
    return DeskRepeatEditor::canDecrease(value.repeats);
}

bool DeskHostRideSheetLogic::canIncrease() const
{
    return DeskRepeatEditor::canIncrease(value.repeats);
}

bool DeskHostRideSheetLogic::showsSummary() const
{
    return DeskRepeatEditor::showsSummary(value.repeats, value.start, now());
}

QString DeskHostRideSheetLogic::repeatLine() const
{
    return value.repeats ? DeskEventFormat::repeats(*value.repeats, value.start, false) : QString();
}

QStringList DeskHostRideSheetLogic::repeatDates() const
{
    QStringList out;
    if (!value.repeats)
        return out;
    const Date at = now();
    for (const Date& date : value.repeats->first(3, value.start, RideAnalysisLocale::calendar()))
        out.append(DeskEventFormat::date(date, at));
    return out;
}

void DeskHostRideSheetLogic::setStart(double unixSeconds)
{
    change([unixSeconds](DeskHostDraft& d) { d.start = Date::fromUnix(unixSeconds); });
}

bool DeskHostRideSheetLogic::setTimeText(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    const QLocale locale = QLocale::system();
    QTime time;
    for (const QString& format : {locale.timeFormat(QLocale::ShortFormat), QStringLiteral("H:mm"), QStringLiteral("H.mm"),
                                  QStringLiteral("h:mm AP"), QStringLiteral("h:mmAP"), QStringLiteral("h AP"), QStringLiteral("HHmm")}) {
        time = locale.toTime(trimmed, format);
        if (!time.isValid())
            time = QLocale::c().toTime(trimmed.toUpper(), format);
        if (time.isValid())
            break;
    }
    if (!time.isValid())
        return false;
    const Calendar calendar = RideAnalysisLocale::calendar();
    const auto day = calendar.civil(value.start);
    if (!day)
        return false;
    const auto moved = calendar.date(day->year, day->month, day->day, time.hour(), time.minute());
    if (!moved)
        return false;
    change([&](DeskHostDraft& d) { d.start = *moved; });
    return true;
}

void DeskHostRideSheetLogic::shorter()
{
    if (!value.lengthIsWorkouts())
        change([](DeskHostDraft& d) { d.minutes = DeskHostLength::shorter(d.minutes); });
}

void DeskHostRideSheetLogic::longer()
{
    if (!value.lengthIsWorkouts())
        change([](DeskHostDraft& d) { d.minutes = DeskHostLength::longer(d.minutes); });
}

void DeskHostRideSheetLogic::setRegularly(bool on)
{
    if (editing())
        return;
    change([on](DeskHostDraft& d) { d.repeats = DeskRepeatEditor::regularly(d.repeats, on); });
}

void DeskHostRideSheetLogic::stepEvery(int delta)
{
    change([delta](DeskHostDraft& d) { d.repeats = DeskRepeatEditor::stepped(d.repeats, delta); });
}

void DeskHostRideSheetLogic::setUnit(const QString& unitName)
{
    const DeskRepeat::Unit unit = unitName == QLatin1String("month") ? DeskRepeat::Unit::month : DeskRepeat::Unit::week;
    change([unit](DeskHostDraft& d) { d.repeats = DeskRepeatEditor::withUnit(d.repeats, unit); });
}

// --- Who row.

QVariantList DeskHostRideSheetLogic::hostClubs() const
{
    QVariantList out;
    if (!social())
        return out;
    for (const DeskClubOverview& overview : social()->clubs()) {
        const DeskClub& club = overview.club;
        if (!club.canManage())
            continue;
        out.append(QVariantMap {
            {QStringLiteral("id"), text(club.id)},
            {QStringLiteral("name"), text(club.name)},
            {QStringLiteral("initials"), text(DeskClub::initials(club.name))},
            {QStringLiteral("color"), QColor::fromRgb(club.color)},
            {QStringLiteral("logo"), club.logoURL ? text(*club.logoURL) : QString()},
            {QStringLiteral("members"), text(DeskClubsFormat::members(club.memberCount))},
            {QStringLiteral("selected"), value.clubID == club.id},
        });
    }
    return out;
}

QVariantMap DeskHostRideSheetLogic::hostClub() const
{
    for (const QVariant& row : hostClubs())
        if (row.toMap().value(QStringLiteral("selected")).toBool())
            return row.toMap();
    return {};
}

QString DeskHostRideSheetLogic::hostName() const
{
    const QVariantMap club = hostClub();
    return club.isEmpty() ? lookup("Me") : club.value(QStringLiteral("name")).toString();
}

QString DeskHostRideSheetLogic::privacyLine() const
{
    return text(DeskEventFormat::privacyLine(value));
}

bool DeskHostRideSheetLogic::canFewer() const
{
    return !(value.spots && *value.spots == DeskEventFormat::spots().front());
}

void DeskHostRideSheetLogic::setRouteID(const QString& id)
{
    change([&](DeskHostDraft& d) { d.routeID = id.isEmpty() ? std::nullopt : std::optional(id.toStdString()); });
}

int DeskHostRideSheetLogic::ftp() const
{
    if (homeLogic)
        if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
            if (const auto& entries = app->ftpHistory().entries; !entries.empty() && entries.back().watts > 0)
                return entries.back().watts;
    return 200;
}

void DeskHostRideSheetLogic::setQuery(const QString& text)
{
    if (searchText == text)
        return;
    searchText = text;
    emit changed();
}

void DeskHostRideSheetLogic::setChoosingWorkout(bool on)
{
    if (picking == on)
        return;
    picking = on;
    emit changed();
}

void DeskHostRideSheetLogic::setHostClub(const QString& clubID)
{
    change([&](DeskHostDraft& d) { d.clubID = clubID.isEmpty() ? std::nullopt : std::optional(clubID.toStdString()); });
}

void DeskHostRideSheetLogic::setEveryone(bool on)
{
    change([on](DeskHostDraft& d) { d.everyone = on; });
}

void DeskHostRideSheetLogic::fewer()
{
    if (canFewer())
        change([](DeskHostDraft& d) { d.spots = DeskEventFormat::stepSpots(d.spots, -1); });
}

void DeskHostRideSheetLogic::more()
{
    if (canMore())
        change([](DeskHostDraft& d) { d.spots = DeskEventFormat::stepSpots(d.spots, 1); });
}

void DeskHostRideSheetLogic::setTypedSpots(int n)
{
    change([n](DeskHostDraft& d) { d.spots = n <= 49 ? std::optional(n) : std::nullopt; });
}

void DeskHostRideSheetLogic::stepSpotsFrom(int shownValue, int delta)
{
    change([&](DeskHostDraft& d) { d.spots = DeskEventFormat::stepSpots(shownValue, delta); });
}

} // namespace tarvik
