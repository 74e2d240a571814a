/*
 * Turns the coaching insights in a ride page's context into values for QML. Each call resolves the
 * host again and keeps nothing here, so the answer reflects the page as it is at that moment. The
 * content classes supply figures and wording; this code converts strings and points and turns
 * absent texts into empty ones. Hovering runs the other way, writing a claim's ranges to the
 * page's focus.
 */
#include "DeskRideCoachWidgets.h"

#include "ride/page/RideDebriefContent.h"
#include "ride/page/RideFTPSuggestionContent.h"
#include "ride/page/RideGettingFitterContent.h"
#include "ride/page/qt/RidePageFocus.h"
#include "ride/page/qt/RidePageHost.h"

namespace tarvik {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Null for a null object, another type or a page without a context, so one test lets callers use
// ctx(). It does not cover focus(), which needs its own check.
RidePageHost* pageOf(QObject* host)
{
    auto* h = qobject_cast<RidePageHost*>(host);
    return h && h->ctx() ? h : nullptr;
}

RideWidgetSize sizeOf(const RidePageHost& host, const QString& widgetID, const QVariant& columns)
{
    const auto widget = host.widgetRecord(widgetID.toStdString());
    // The span counts only when QML passes something that converts to a number: undefined or a
    // text such as "wide" leaves it empty, and shownSize() then decides without it. A widget
    // without a record is taken as medium.
    bool ok = false;
    const int n = columns.toInt(&ok);
    const auto span = ok && columns.isValid() && !columns.isNull() ? std::optional<int>(n) : std::nullopt;
    return widget ? shownSize(*widget, span) : RideWidgetSize::medium;
}

QList<QPointF> pointList(const std::vector<RideGettingFitterContent::Point>& points)
{
    QList<QPointF> out;
    for (const auto& p : points)
        out.push_back({p.x, p.y});
    return out;
}

const char* sparkName(RideDebriefContent::Spark spark)
{
    switch (spark) {
    case RideDebriefContent::Spark::trend: return "trend";
    case RideDebriefContent::Spark::fade: return "fade";
    case RideDebriefContent::Spark::none: break;
    }
    return "";
}

} // namespace

bool DeskRideCoachWidgets::draws(QObject* host, const QString& kind) const
{
    auto* h = pageOf(host);
    if (!h)
        return false;
    const auto& insights = h->ctx()->insights;
    if (kind == QLatin1String("debrief"))
        return insights.debrief.has_value();
    // A list that is present but empty also counts as nothing to draw.
    if (kind == QLatin1String("gettingFitter"))
        return insights.repeats.has_value() && !insights.repeats->repeats.empty();
    if (kind == QLatin1String("ftpSuggestion"))
        return insights.ftp.has_value();
    return false;
}

DeskRideDebriefText DeskRideCoachWidgets::debrief(QObject* host) const
{
    auto* h = pageOf(host);
    if (!h || !h->ctx()->insights.debrief)
        return {};
    const RideDebrief& debrief = *h->ctx()->insights.debrief;
    const RideDebriefContent content(debrief, h->ctx()->analysis);
    DeskRideDebriefText text {q(content.basis.value_or("")), {}, {}};
    // Each word keeps its claim, whose seconds it lights when hovered.
    for (const auto& c : debrief.claims)
        for (const auto& w : RideDebriefContent::claimWords(c, std::nullopt))
            text.words.push_back({q(w.text), w.linked, c.id, q(w.mark.value_or("")), q(w.suffix.value_or(""))});
    // Cards and claims are paired by index, so content.cards must follow the order of
    // debrief.claims and be no longer, or a card would take another claim's evidence.
    for (std::size_t i = 0; i < content.cards.size(); ++i) {
        const auto& card = content.cards[i];
        const auto& evidence = debrief.claims[i].evidence;
        // The braces fill the members in declaration order; swapping figure and caption in the
        // header would still compile and mix up the texts.
        DeskRideDebriefEvidence e {card.id, q(card.figure), q(card.caption), QString::fromLatin1(sparkName(card.spark)), -1, {}};
        // Evidence holds one alternative at a time, so at most one of these two branches runs; any
        // other kind keeps -1 and no points.
        if (const auto* fade = std::get_if<RideDebrief::Fade>(&evidence))
            e.stepStart = fade->step.start;
        if (const auto* repeats = std::get_if<RideRepeats>(&evidence))
            e.trend = pointList(RideGettingFitterContent::trendSpark(*repeats, 72, 30));
        text.cards.push_back(e);
    }
    return text;
}

void DeskRideCoachWidgets::enterClaim(QObject* host, int claim) const
{
    auto* h = pageOf(host);
    if (!h || !h->focus() || !h->ctx()->insights.debrief)
        return;
    // An id that matches no claim leaves the highlight as it was.
    for (const auto& c : h->ctx()->insights.debrief->claims)
        if (c.id == claim) {
            // The focus notifies only on a real change.
            h->focus()->setHighlight(RideDebriefContent::ranges(c, h->ctx()->analysis));
            return;
        }
}

void DeskRideCoachWidgets::leaveClaim(QObject* host) const
{
    auto* h = pageOf(host);
    // Needs no debrief, so a highlight can still be cleared after the insights have lost theirs.
    if (h && h->focus())
        h->focus()->setHighlight(std::nullopt);
}

DeskRideFitterCard DeskRideCoachWidgets::gettingFitter(QObject* host, const QString& widgetID, const QVariant& columns) const
{
    auto* h = pageOf(host);
    // draws() has already checked that the repeats exist and are not empty, which the dereference
    // below relies on.
    if (!h || !draws(host, QStringLiteral("gettingFitter")))
        return {};
    const RideGettingFitterContent content(*h->ctx()->insights.repeats);
    return {q(content.trailing), q(content.number), q(content.since), q(content.pace.value_or("")),
            RideGettingFitterContent::chartHeight(sizeOf(*h, widgetID, columns))};
}

QList<DeskRideFitterDot> DeskRideCoachWidgets::fitterChart(QObject* host, double width, double height) const
{
    // A width or height of zero, as before the view is laid out, gives no dots.
    auto* h = pageOf(host);
    if (!h || !h->ctx()->insights.repeats || width <= 0 || height <= 0)
        return {};
    QList<DeskRideFitterDot> out;
    for (const auto& d : RideGettingFitterContent::chart(*h->ctx()->insights.repeats, width, height))
        out.push_back({d.at.x, d.at.y, d.bpm, q(d.label), d.latest});
    return out;
}

DeskRideFTPCard DeskRideCoachWidgets::ftpSuggestion(QObject* host, const QString& widgetID, const QVariant& columns) const
{
    auto* h = pageOf(host);
    if (!h || !h->ctx()->insights.ftp)
        return {};
    const RideFTPSuggestion& s = *h->ctx()->insights.ftp;
    const RideFTPSuggestionContent content(s, sizeOf(*h, widgetID, columns));
    // The suggested FTP goes out twice, as display text and as the plain value.
    return {q(content.current), q(content.suggested), s.suggested, q(content.heartRate), q(content.decoupling.value_or("")),
            q(content.accept), q(content.closing.value_or(""))};
}

} // namespace tarvik
