/*
 * Builds the values behind the hero, details, verdict, climbs and event cards from the page's
 * context, and carries their hover and click actions to the page. Every call that takes a host
 * goes through pageOf and returns an empty value, or does nothing, when the page is not ready.
 * Facts and climbs are found again by id on each action, so QML holds only texts and numbers.
 * Highlight, pinned second and selection belong to the host's focus, while opening an event and
 * reporting a problem go through shared request objects.
 */
#include "DeskRideSummaryWidgets.h"

#include "ride/analysis/RideVerdict.h"
#include "ride/courses/ClimbCategory.h"
#include "ride/hud/live/RouteVariant.h"
#include "ride/page/DeskRideClimbTable.h"
#include "ride/page/RideHeroContent.h"
#include "ride/page/qt/RidePageFocus.h"
#include "ride/page/qt/RidePageHost.h"
#include "diagnostics/AppLocale.h"
#include "events/DeskEventFormat.h"
#include "diagnostics/live/FeedbackWindowRequest.h"
#include "foundation/StringTable.h"
#include "events/DeskEvent.h"
#include "events/store/DeskEventLink.h"

#include <cmath>

namespace tarvik {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// A non-null result has a context, so callers read ctx() without a further test; focus() may still
// be null and is tested separately.
RidePageHost* pageOf(QObject* host)
{
    auto* h = qobject_cast<RidePageHost*>(host);
    return h && h->ctx() ? h : nullptr;
}

// Gives no value when QML passes undefined, null or something that is no number. The `ok` flag is
// needed because toInt also returns 0 on failure; a text such as "3" converts and counts as 3.
std::optional<int> columnsOf(const QVariant& columns)
{
    bool ok = false;
    const int n = columns.toInt(&ok);
    return ok && columns.isValid() && !columns.isNull() ? std::optional<int>(n) : std::nullopt;
}

// Without a reading the number and unit are empty, but the field, its titles and its metric kind
// are still filled, so the cell keeps its label. A reading may also come without a unit.
DeskRideNumber number(const RideDetailsContent::Number& n)
{
    return {q(std::string(toString(n.field))),
            q(RideFields::shortTitle(n.field)),
            q(RideFields::title(n.field)),
            n.reading ? q(n.reading->number) : QString(),
            n.reading && n.reading->unit ? q(*n.reading->unit) : QString(),
            q(std::string(RideHeroContent::metricKind(n.field)))};
}

const char* toneName(RideVerdict::Tone tone)
{
    switch (tone) {
    case RideVerdict::Tone::warning: return "warning";
    case RideVerdict::Tone::heartRate: return "heartRate";
    case RideVerdict::Tone::ok: break;
    }
    // Serves the ok tone and a value outside the enumerators.
    return "ok";
}

} // namespace

DeskRideHeroCard DeskRideSummaryWidgets::hero(QObject* host, const QString& widgetID, bool editing) const
{
    auto* h = pageOf(host);
    if (!h)
        return {};
    const auto widget = h->widgetRecord(widgetID.toStdString());
    if (!widget)
        return {};
    // The app ships no course stills, so the art is always the course's outline.
    const RideHeroContent content = RideHeroContent::make(*h->ctx(), *widget, editing, false);
    QStringList pills;
    for (const auto& p : content.pills)
        pills.push_back(q(p));
    QList<DeskRideNumber> numbers;
    for (const auto& n : content.numbers)
        numbers.push_back(number(n));
    const char* art = content.art == RideHeroContent::Art::still     ? "still"
                      : content.art == RideHeroContent::Art::outline ? "outline"
                                                                     : "none";
    // Name and date come ready-made from the host; the rest comes from the content made for this
    // widget. The order must follow the members of DeskRideHeroCard.
    return {h->rideName(), h->heroDate(), content.course ? q(*content.course) : QString(), pills, QString::fromLatin1(art), numbers};
}

DeskRideDetailsCard DeskRideSummaryWidgets::details(QObject* host, const QString& widgetID, const QVariant& columns, bool editing) const
{
    auto* h = pageOf(host);
    if (!h)
        return {};
    const auto widget = h->widgetRecord(widgetID.toStdString());
    if (!widget)
        return {};
    QList<DeskRideNumber> cells;
    for (const auto& n : RideDetailsContent::readings(*h->ctx(), widget->fields, editing))
        cells.push_back(number(n));
    // The column count is settled from the widget's record and the optional number asked for by
    // QML, which may be absent.
    return {q(RideWidgetKinds::title(widget->kind)), RideHeroContent::detailsColumns(*widget, columnsOf(columns)), cells};
}

DeskRideVerdict DeskRideSummaryWidgets::verdict(QObject* host) const
{
    auto* h = pageOf(host);
    if (!h || !h->ctx()->verdict)
        return {};
    const RideVerdict& v = *h->ctx()->verdict;
    QList<DeskRideVerdictFact> facts;
    for (const auto& f : v.facts)
        facts.push_back({q(f.id), QString::fromLatin1(toneName(f.tone)), q(f.lead), q(f.figure), q(f.trail)});
    return {true, v.allOnTarget, q(v.sentence), facts};
}

// Highlights the evidence of the fact and pins its focus second. Both are overwritten, so moving
// from one fact to another needs no leave in between; an unknown id changes nothing.
void DeskRideSummaryWidgets::enterFact(QObject* host, const QString& factID) const
{
    auto* h = pageOf(host);
    if (!h || !h->ctx()->verdict || !h->focus())
        return;
    for (const auto& f : h->ctx()->verdict->facts) {
        if (q(f.id) != factID)
            continue;
        h->focus()->setHighlight(f.evidence);
        // The pin is written only when it differs from the one in place.
        if (h->focus()->pinnedSecond() != f.focus)
            h->focus()->setPinnedSecond(f.focus);
        return;
    }
}

// Takes no fact id and clears whatever highlight and pin the focus holds, even ones set by another
// widget. When the pointer moves between facts it therefore has to run before enterFact of the
// next one.
void DeskRideSummaryWidgets::leaveFact(QObject* host) const
{
    auto* h = pageOf(host);
    if (!h || !h->focus())
        return;
    h->focus()->setHighlight(std::nullopt);
    if (h->focus()->pinnedSecond())
        h->focus()->setPinnedSecond(std::nullopt);
}

namespace {

double climbWeight(std::optional<double> weight)
{
    // Tested before the clamp because NaN would pass through std::clamp unchanged. Only a missing
    // or non-finite weight becomes 75; finite ones are pulled to the nearest bound, so 20 gives
    // 35, 0 also gives 35 and 300 gives 250.
    if (!weight || !std::isfinite(*weight))
        return 75;
    return std::clamp(*weight, 35.0, 250.0);
}

// Uses the record indices of foot and top as seconds and makes the range at least one second long:
// foot 100 and top 100 give 100 to 101, while foot 120 and top 480 stay as they are.
RideSecondRange stretch(const ClimbEffort& e)
{
    const int foot = static_cast<int>(e.footRecordIndex);
    return {foot, std::max(static_cast<int>(e.topRecordIndex), foot + 1)};
}

} // namespace

DeskRideClimbTableCard DeskRideSummaryWidgets::climbs(QObject* host) const
{
    auto* h = pageOf(host);
    if (!h)
        return {};
    // The climb weight is bounded first, so the table is made with a finite weight even for a ride
    // that has none.
    const auto table = DeskRideClimbTable::make(h->ctx()->climbs, climbWeight(h->ctx()->analysis.weightKG));
    if (!table)
        return {};
    DeskRideClimbTableCard card;
    for (const auto& c : table->columns)
        card.columns.push_back(q(c));
    for (const auto& r : table->rows) {
        QStringList values;
        for (const auto& v : r.values)
            values.push_back(q(v));
        // These bounds go out with the row so that QML can give them back to enterRange and
        // leaveRange unchanged.
        const auto range = stretch(r.effort);
        card.rows.push_back({q(r.id()), range.start, range.end,
                             static_cast<int>(r.effort.climb.category) - 1, // 0 for Cat 4 up to 4 for HC
                             q(std::string(label(r.effort.climb.category))), q(r.effort.climb.title()), q(r.details), values});
    }
    return card;
}

void DeskRideSummaryWidgets::enterRange(QObject* host, int start, int end) const
{
    auto* h = pageOf(host);
    // Does nothing when exactly this range is lit already.
    if (h && h->focus() && !h->focus()->isHighlight(start, end))
        h->focus()->lightRange(start, end);
}

void DeskRideSummaryWidgets::leaveRange(QObject* host, int start, int end) const
{
    auto* h = pageOf(host);
    // The range is passed along so that a late leave does not clear a highlight that has since
    // moved to another row.
    if (h && h->focus())
        h->focus()->unlightRange(start, end);
}

// Selects the climb whose key equals the id, or clears the selection when its range is selected
// already. The ids given out by climbs() must therefore match e.key(); an id without a match
// leaves the selection alone.
void DeskRideSummaryWidgets::toggleClimb(QObject* host, const QString& id) const
{
    auto* h = pageOf(host);
    if (!h || !h->focus())
        return;
    for (const auto& e : h->ctx()->climbs) {
        if (q(e.key()) != id)
            continue;
        // Built before the comparison so that the range tested is the very one that would be
        // selected, not the one from stretch.
        const auto chosen = RidePageSelection::climb(e);
        const auto& current = h->focus()->selection();
        if (current && current->range == chosen.range)
            h->focus()->setSelection(std::nullopt);
        else
            h->focus()->setSelection(chosen);
        return;
    }
}

DeskRideEventCardValues DeskRideSummaryWidgets::eventCard(QObject* host) const
{
    auto* h = pageOf(host);
    if (!h || !h->riddenEvent())
        return {};
    const DeskRiddenEvent& e = *h->riddenEvent();
    // These two stand for every kind other than the two tested below.
    const char* icon = "riders";
    const char* tone = "success";
    if (e.kind == "workout_together") {
        icon = "power";
        tone = "brand";
    } else if (e.kind == "race") {
        icon = "flag";
        tone = "warning";
    }
    const QLocale locale = AppLocale::display();
    // The parts keep this order and are joined by a middle dot, with the first present only for a
    // banded ride. Date and time form one part, separated by a space.
    QStringList meta;
    if (h->ctx()->ride.summary.banded)
        meta << q(StringTable::lookup("Kept together"));
    meta << q(DeskEventFormat::kind(e.kind));
    meta << DeskEventFormat::date(e.startsAt, Date::systemNow(), locale) + QLatin1Char(' ') + DeskEventFormat::time(e.startsAt, locale);
    return {q(e.id),
            QString::fromLatin1(icon),
            QString::fromLatin1(tone),
            meta.join(QStringLiteral(" \u00b7 ")),
            q(e.title),
            q(StringTable::lookup("Hosted by ")) + q(e.host)};
}

void DeskRideSummaryWidgets::openEvent(const QString& eventID) const
{
    // A card without an event has an empty id, so its click is ignored. Otherwise the id is only
    // left as pending on the shared link; nothing is opened here.
    if (!eventID.isEmpty())
        DeskEventLink::shared().setPending(eventID.toStdString());
}

void DeskRideSummaryWidgets::reportProblem() const
{
    FeedbackWindowRequest::shared().request(FeedbackOrigin {FeedbackOrigin::Kind::rideSummary, {}});
}

QVariant DeskRideSummaryWidgets::heroCourse(QObject* host) const
{
    auto* h = pageOf(host);
    if (!h)
        return {};
    auto course = RideHeroContent::outlineCourse(*h->ctx());
    // Without an outline the result is an invalid QVariant, which QML sees as undefined. `course`
    // is not const so that it can be moved into the QVariant instead of copied.
    return course ? QVariant::fromValue(std::move(*course)) : QVariant();
}

} // namespace tarvik
