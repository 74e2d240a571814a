/*
 * Answers QML's questions about metric cards by turning its enums and loose values into the shared
 * design types, asking those, and converting the result to Qt types. A name from a component or
 * model first goes through the name tables to become an enum value, which the other calls then
 * take. No state is kept between calls, so each answer depends on its arguments alone.
 */
#include "KitMetricCards.h"

#include "KitColor.h"
#include "VelmoraFont.h"

#include "design/SystemColors.h"
#include "foundation/EnumTable.h"

#include <optional>
#include <string>

namespace tarvik {
namespace {

using K = VelmoraMetricKind;
using P = VelmoraMetricProminence;

constexpr EnumTable<K, 8> kindNames {{{
    {K::duration, "duration"},
    {K::power, "power"},
    {K::heartRate, "heartRate"},
    {K::cadence, "cadence"},
    {K::speed, "speed"},
    {K::distance, "distance"},
    {K::trainingStress, "trainingStress"},
    {K::intensity, "intensity"},
}}};
// The check makes a kind added to the shared list without a name here fail to compile.
static_assert(kindNames.values() == allVelmoraMetricKinds, "every kind has its name, in order");

constexpr EnumTable<P, 3> prominenceNames {{{{P::compact, "compact"}, {P::standard, "standard"}, {P::hero, "hero"}}}};

K metricKind(KitMetricCards::Kind kind)
{
    // The cast holds because each enumerator of Kind is defined from the shared kind's own number;
    // the same goes for Prominence.
    return static_cast<K>(kind);
}

QString text(std::string_view view)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

std::optional<std::string> optionalText(const QVariant& value)
{
    // QML's undefined arrives as an invalid QVariant and its null as a null one; both mean that
    // the card has no such text.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString().toStdString();
}

} // namespace

KitMetricCards::Kind KitMetricCards::kindNamed(const QString& name) const
{
    return static_cast<Kind>(kindNames.find(name.toStdString()).value_or(K::duration));
}

KitMetricCards::Prominence KitMetricCards::prominenceNamed(const QString& name) const
{
    return static_cast<Prominence>(prominenceNames.find(name.toStdString()).value_or(P::standard));
}

QString KitMetricCards::title(Kind kind) const
{
    return text(tarvik::title(metricKind(kind)));
}

QVariant KitMetricCards::unit(Kind kind) const
{
    const auto own = tarvik::unit(metricKind(kind));
    // QML reads an invalid QVariant as undefined.
    return own ? QVariant(text(*own)) : QVariant();
}

QString KitMetricCards::symbol(Kind kind) const
{
    return text(tarvik::symbol(metricKind(kind)));
}

QColor KitMetricCards::tint(Kind kind, const QVariant& color, bool warning, bool dark) const
{
    // The warning is tested first, so it wins even over a colour the caller gave.
    if (warning)
        return toQColor(SystemColors::orange, dark);
    if (color.isValid() && !color.isNull() && color.canConvert<QColor>())
        return color.value<QColor>();
    return toQColor(defaultTint(metricKind(kind)), dark);
}

KitMetricLayout KitMetricCards::layout(Prominence prominence, bool hasDetail) const
{
    // Only these sizes and the value and unit fonts depend on the prominence; the title font and
    // detail symbol size below are the same for all.
    const auto l = VelmoraMetricCard::layout(static_cast<P>(prominence), hasDetail);
    KitMetricLayout out;
    out.spacing = l.spacing;
    out.padding = l.padding;
    out.minimumHeight = l.minimumHeight;
    out.iconTileSize = l.iconTileSize;
    out.valueFont = VelmoraFont::font(l.valueFont);
    out.unitFont = VelmoraFont::font(l.unitFont);
    out.titleFont = VelmoraFont::font(VelmoraMetricCard::titleFont());
    out.detailSymbolSize = VelmoraMetricCard::detailSymbolFont().size;
    return out;
}

QFont KitMetricCards::detailFont(bool warning) const
{
    return VelmoraFont::font(VelmoraMetricCard::detailFont(warning));
}

QString KitMetricCards::label(Kind kind, const QString& value, const QVariant& title, const QVariant& unit,
                              const QVariant& detail, const QVariant& detailSymbol, const QVariant& badge) const
{
    // The card is filled just to have the shared code compose its spoken label, then dropped.
    VelmoraMetricCard card;
    card.kind = metricKind(kind);
    card.value = value.toStdString();
    card.title = optionalText(title);
    card.unit = optionalText(unit);
    card.detail = optionalText(detail);
    card.detailSymbol = optionalText(detailSymbol);
    card.badge = optionalText(badge);
    return QString::fromStdString(card.accessibilityLabel());
}

} // namespace tarvik
