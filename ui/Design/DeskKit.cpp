/*
 * Gives QML the fonts, colours and measures of buttons, cards, key caps and chart readouts by
 * calling the design code and converting its results to Qt types. Style names arrive as text;
 * lookup tables turn them into enums with a default, so a misspelt name shows up as an ordinary
 * style and not as an error. Structures leave as maps, whose keys are a contract with the pages.
 * No state is kept between calls: where light or dark matters it is mostly an argument, and a
 * binding that passes the live value follows a flip.
 */
#include "DeskKit.h"

#include "KitColor.h"
#include "RideType.h"
#include "VelmoraFont.h"

#include "design/ChartScrub.h"
#include "design/DeskButtonLabel.h"
#include "design/DeskButtonStyle.h"
#include "design/DeskKeysLogic.h"
#include "design/DeskTextStyle.h"
#include "design/SystemColors.h"
#include "design/TextStyle.h"
#include "design/VelmoraButtonStyle.h"
#include "design/VelmoraMetricCard.h"
#include "design/VelmoraPalette.h"
#include "design/WorkoutLengthAndLoad.h"

#include <QTextBoundaryFinder>

#include <array>
#include <limits>
#include <utility>

namespace tarvik {
namespace {

// A linear search by exact, case-sensitive match; the first hit wins. An empty or unknown name
// gives the fallback, which each caller chooses.
template<class E, std::size_t N>
E byName(const std::array<std::pair<const char*, E>, N>& table, const QString& name, E fallback)
{
    for (const auto& [text, value] : table) {
        if (name == QLatin1String(text))
            return value;
    }
    return fallback;
}

DeskTextStyle deskStyle(const QString& name)
{
    // The size has to match the number of rows. With a larger one, the spare slot would hold a
    // null key, which compares equal to an empty name and would win over the fallback.
    static constexpr std::array<std::pair<const char*, DeskTextStyle>, 12> table{{
        {"pageTitle", DeskTextStyle::pageTitle}, {"title", DeskTextStyle::title},
        {"itemTitle", DeskTextStyle::itemTitle}, {"body", DeskTextStyle::body},
        {"label", DeskTextStyle::label},         {"secondary", DeskTextStyle::secondary},
        {"link", DeskTextStyle::link},           {"caption", DeskTextStyle::caption},
        {"eyebrow", DeskTextStyle::eyebrow},     {"statLarge", DeskTextStyle::statLarge},
        {"stat", DeskTextStyle::stat},           {"statSmall", DeskTextStyle::statSmall},
    }};
    return byName(table, name, DeskTextStyle::body);
}

// A separate set from deskStyle(): "title", "body" and "caption" exist in both but lead to
// different types, so which table applies depends on the method called.
TextStyle textStyle(const QString& name)
{
    static constexpr std::array<std::pair<const char*, TextStyle>, 11> table{{
        {"largeTitle", TextStyle::largeTitle}, {"title", TextStyle::title},       {"title2", TextStyle::title2},
        {"title3", TextStyle::title3},         {"headline", TextStyle::headline}, {"subheadline", TextStyle::subheadline},
        {"body", TextStyle::body},             {"callout", TextStyle::callout},   {"footnote", TextStyle::footnote},
        {"caption", TextStyle::caption},       {"caption2", TextStyle::caption2},
    }};
    return byName(table, name, TextStyle::body);
}

DeskButtonStyle::Kind buttonKind(const QString& name)
{
    using K = DeskButtonStyle::Kind;
    static constexpr std::array<std::pair<const char*, K>, 7> table{{
        {"primary", K::primary}, {"glass", K::glass}, {"hot", K::hot},      {"plain", K::plain},
        {"ghost", K::ghost},     {"liquid", K::liquid}, {"danger", K::danger},
    }};
    return byName(table, name, K::primary);
}

VelmoraMetricKind metricKind(const QString& name)
{
    using K = VelmoraMetricKind;
    static constexpr std::array<std::pair<const char*, K>, 8> table{{
        {"duration", K::duration}, {"power", K::power},   {"heartRate", K::heartRate},
        {"cadence", K::cadence},   {"speed", K::speed},   {"distance", K::distance},
        {"trainingStress", K::trainingStress}, {"intensity", K::intensity},
    }};
    return byName(table, name, K::duration);
}

VelmoraMetricProminence prominence(const QString& name)
{
    using P = VelmoraMetricProminence;
    static constexpr std::array<std::pair<const char*, P>, 3> table{{
        {"compact", P::compact}, {"standard", P::standard}, {"hero", P::hero},
    }};
    return byName(table, name, P::standard);
}

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// Separates "not given" from "given but empty": a missing key, undefined or null gives none, while
// an empty text is kept as a value.
std::optional<std::string> optionalText(const QVariantMap& map, const char* key)
{
    const QVariant value = map.value(QLatin1String(key));
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString().toStdString();
}

} // namespace

// With applyCase false the font leaves the letters alone, and the caller can ask textUppercase()
// and change the text itself.
QFont DeskKit::textFont(const QString& style, bool applyCase) const
{
    const auto textStyle = deskTextStyleSpec(deskStyle(style));
    QFont font = VelmoraFont::font(textStyle.font);
    // Spacing is set in absolute units, not as a percentage. Zero tracking leaves the font's
    // spacing untouched.
    if (textStyle.tracking != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, textStyle.tracking);
    // This changes only how the letters are drawn; the string itself keeps its case.
    if (applyCase && textStyle.uppercase)
        font.setCapitalization(QFont::AllUppercase);
    return font;
}

// The style's default colour only; a page that wants another tone sets its own.
QColor DeskKit::textColor(const QString& style, bool dark) const
{
    return toQColor(deskTextStyleSpec(deskStyle(style)).defaultColor, dark);
}

bool DeskKit::textUppercase(const QString& style) const
{
    return deskTextStyleSpec(deskStyle(style)).uppercase;
}

qreal DeskKit::textTracking(const QString& style) const
{
    return deskTextStyleSpec(deskStyle(style)).tracking;
}

QFont DeskKit::geist(const QString& style, int weight) const
{
    // A negative weight means none was given and leaves the choice to geistFont(); 0 and above is
    // passed on as a FontWeight.
    return VelmoraFont::font(geistFont(textStyle(style), weight < 0 ? std::nullopt : std::optional(static_cast<FontWeight>(weight))));
}

QFont DeskKit::heading(const QString& style) const
{
    return VelmoraFont::font(velmoraHeadingFont(textStyle(style)));
}

qreal DeskKit::headingTracking(const QString& style) const
{
    return velmoraHeadingTracking(textStyle(style));
}

QFont DeskKit::titleFont(qreal size) const
{
    return VelmoraFont::font(FontSpec{std::string(VelmoraFace::displayTitle), size});
}

// The label font follows the resulting height, not the requested size, so it agrees with
// buttonLabelFont() called with that same height.
QVariantMap DeskKit::buttonMetrics(qreal size, bool titled) const
{
    const auto m = titled ? DeskButtonMetrics::titled(size) : DeskButtonMetrics::iconOnly(size);
    return {
        {QStringLiteral("height"), m.height},
        {QStringLiteral("width"), m.width},
        {QStringLiteral("padding"), m.horizontalPadding},
        {QStringLiteral("iconSize"), m.iconSize},
        {QStringLiteral("radius"), m.cornerRadius},
        {QStringLiteral("font"), VelmoraFont::font(DeskButtonLabel::font(m.height))},
    };
}

QFont DeskKit::buttonLabelFont(qreal height) const
{
    return VelmoraFont::font(DeskButtonLabel::font(height));
}

// The look is worked out in one call from kind and interaction flags, so a page has to pass all of
// them again whenever one changes.
QVariantMap DeskKit::buttonState(const QString& kind, bool hover, bool pressed, bool enabled, bool dark) const
{
    const auto k = buttonKind(kind);
    const auto s = DeskButtonStyle::state(k, hover, pressed, enabled);
    // Anything that is neither flat nor layered is reported as glass, so a new surface would need
    // its own branch here.
    const auto surface = s.surface == DeskButtonStyle::Surface::flat      ? QStringLiteral("flat")
                         : s.surface == DeskButtonStyle::Surface::layered ? QStringLiteral("layered")
                                                                          : QStringLiteral("glass");
    // Ink, fill and stroke already include the brightness; applying the reported number to them
    // again would count it twice. The namespace is spelled out because the member brightened()
    // would otherwise hide the free function.
    return {
        {QStringLiteral("ink"), tarvik::brightened(toQColor(s.ink, dark), s.brightness)},
        {QStringLiteral("fill"), tarvik::brightened(toQColor(s.fill, dark), s.brightness)},
        {QStringLiteral("stroke"), tarvik::brightened(toQColor(s.stroke, dark), s.brightness)},
        {QStringLiteral("strokeWidth"), s.strokeWidth},
        {QStringLiteral("brightness"), s.brightness},
        {QStringLiteral("opacity"), s.opacity},
        {QStringLiteral("scale"), s.scale},
        {QStringLiteral("surface"), surface},
        {QStringLiteral("primaryTarget"), DeskButtonStyle::isPrimaryTarget(k)},
    };
}

QColor DeskKit::layeredShadow(bool dark) const
{
    return toQColor(DeskButtonStyle::layeredShadowColor(), dark);
}

QColor DeskKit::material(bool dark) const
{
    return toQColor(DeskButtonStyle::ultraThinMaterial, dark);
}

// This takes no dark argument: the pair is resolved to its light side in both appearances.
QColor DeskKit::glassBacking() const
{
    return toQColor(DeskButtonStyle::glassBacking, false);
}

// The radius matters only for the rounded outline, which is also the answer for an unknown name;
// circle and capsule ignore it.
qreal DeskKit::controllerCornerRadius(const QString& outline, qreal radius) const
{
    if (outline == QLatin1String("circle"))
        return DeskButtonStyle::Outline::circle().controllerCornerRadius();
    if (outline == QLatin1String("capsule"))
        return DeskButtonStyle::Outline::capsule().controllerCornerRadius();
    return DeskButtonStyle::Outline::rounded(radius).controllerCornerRadius();
}

QFont DeskKit::velmoraButtonFont() const
{
    return VelmoraFont::font(VelmoraButtonStyle::font());
}

qreal DeskKit::velmoraButtonOpacity(bool enabled, bool pressed) const
{
    return VelmoraButtonStyle::opacity(enabled, pressed);
}

// Counts characters as a reader sees them, not UTF-16 units: an "e" followed by a combining accent
// is two units but counts as one.
int DeskKit::characterCount(const QString& value) const
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, value);
    int count = 0;
    // The finder starts at 0 and returns each following boundary, then -1. "ab" yields 1, 2, -1
    // and so counts 2; an empty text yields -1 at once and counts 0.
    while (graphemes.toNextBoundary() != -1)
        ++count;
    return count;
}

QVariantMap DeskKit::keyCap(bool compact) const
{
    const auto m = DeskKeysLogic::metrics(compact);
    return {
        {QStringLiteral("fontSize"), m.fontSize},
        {QStringLiteral("height"), m.height},
        {QStringLiteral("radius"), m.cornerRadius},
        {QStringLiteral("spacing"), DeskKeysLogic::spacing},
    };
}

// Padding depends on the visible length of the cap, so pass the text that is actually drawn, as
// returned by keyCaps(), and not the raw key name.
qreal DeskKit::keyCapPadding(const QString& value, bool compact) const
{
    return DeskKeysLogic::padding(static_cast<std::size_t>(characterCount(value)), compact);
}

// The rules work on UTF-8 strings, hence the conversion in both directions. The caps keep the
// order in which the rules return them.
QStringList DeskKit::keyCaps(const QStringList& keys, bool compact) const
{
    std::vector<std::string> in;
    for (const auto& key : keys)
        in.push_back(key.toStdString());
    QStringList out;
    for (const auto& cap : DeskKeysLogic::caps(in, compact))
        out.append(QString::fromStdString(cap));
    return out;
}

// Joins the names as given, not the drawn caps: "Ctrl" and "K" become "Ctrl K". An empty list
// gives an empty text.
QString DeskKit::keysLabel(const QStringList& keys) const
{
    return keys.join(QLatin1Char(' '));
}

QString DeskKit::metricTitle(const QString& kind) const
{
    return text(title(metricKind(kind)));
}

// A kind without a unit gives an invalid variant, which QML sees as undefined and can tell from an
// empty text.
QVariant DeskKit::metricUnit(const QString& kind) const
{
    const auto own = unit(metricKind(kind));
    return own ? QVariant(text(*own)) : QVariant();
}

QString DeskKit::metricSymbol(const QString& kind) const
{
    return text(symbol(metricKind(kind)));
}

// The order sets the priority: a warning beats the card's own colour, and that beats the kind's
// default tint.
QColor DeskKit::metricTint(const QString& kind, const QVariant& color, bool warning, bool dark) const
{
    if (warning)
        return toQColor(SystemColors::orange, dark);
    // A colour from the caller is returned unchanged, whatever dark says, so the caller has to
    // pick the right side itself.
    if (color.isValid() && !color.isNull() && color.canConvert<QColor>())
        return color.value<QColor>();
    return toQColor(defaultTint(metricKind(kind)), dark);
}

// The detail line influences the layout, so hasDetail has to match what the card shows. The title
// font and the detail symbol size do not depend on prominence.
QVariantMap DeskKit::metricLayout(const QString& name, bool hasDetail) const
{
    const auto l = VelmoraMetricCard::layout(prominence(name), hasDetail);
    return {
        {QStringLiteral("spacing"), l.spacing},
        {QStringLiteral("padding"), l.padding},
        {QStringLiteral("minimumHeight"), l.minimumHeight},
        {QStringLiteral("iconTileSize"), l.iconTileSize},
        {QStringLiteral("valueFont"), VelmoraFont::font(l.valueFont)},
        {QStringLiteral("unitFont"), VelmoraFont::font(l.unitFont)},
        {QStringLiteral("titleFont"), VelmoraFont::font(VelmoraMetricCard::titleFont())},
        {QStringLiteral("detailSymbolSize"), VelmoraMetricCard::detailSymbolFont().size},
    };
}

QFont DeskKit::metricDetailFont(bool warning) const
{
    return VelmoraFont::font(VelmoraMetricCard::detailFont(warning));
}

// Rebuilds the card from the map so that the spoken label comes from the same rules as the design
// code. A missing kind falls back to duration and a missing value becomes empty text.
QString DeskKit::metricLabel(const QVariantMap& card) const
{
    VelmoraMetricCard c;
    c.kind = metricKind(card.value(QStringLiteral("kind")).toString());
    c.value = card.value(QStringLiteral("value")).toString().toStdString();
    c.title = optionalText(card, "title");
    c.unit = optionalText(card, "unit");
    c.detail = optionalText(card, "detail");
    c.detailSymbol = optionalText(card, "detailSymbol");
    c.badge = optionalText(card, "badge");
    return QString::fromStdString(c.accessibilityLabel());
}

qreal DeskKit::cardRadius(qreal requested) const
{
    return VelmoraCardStyle::cornerRadius(requested);
}

QColor DeskKit::cardHairline(bool dark) const
{
    return toQColor(VelmoraCardStyle::hairline(), dark);
}

QColor DeskKit::cardShadow(bool dark) const
{
    return toQColor(VelmoraCardStyle::shadow(), dark);
}

QColor DeskKit::chartMarker(bool dark) const
{
    return toQColor(VelmoraChartDash::marker, dark);
}

QColor DeskKit::chartFtp(bool dark) const
{
    return toQColor(VelmoraChartDash::ftp, dark);
}

qreal DeskKit::ruleX(qreal x, qreal width) const
{
    return ChartScrub::ruleX(x, width);
}

QColor DeskKit::ringColor(bool dark) const
{
    return toQColor(ChartScrub::ringColor, dark);
}

// Undefined or null leaves the sizes to the design code. A size of 0 still counts as given, since
// the test looks at presence and not at the number.
QVariantMap DeskKit::readout(const QVariant& fixedSize) const
{
    const bool fixed = fixedSize.isValid() && !fixedSize.isNull();
    const auto r = ChartScrub::readout(fixed ? std::optional<double>(fixedSize.toDouble()) : std::nullopt);
    return {
        {QStringLiteral("spacing"), r.spacing},
        {QStringLiteral("dotDiameter"), r.dotDiameter},
        {QStringLiteral("itemSpacing"), ChartScrub::Readout::itemSpacing},
        {QStringLiteral("minimumScale"), ChartScrub::Readout::minimumScale},
        {QStringLiteral("timeFont"), VelmoraFont::font(r.timeFont)},
        {QStringLiteral("valueFont"), VelmoraFont::font(r.valueFont)},
    };
}

bool DeskKit::pinchChanged(qreal scale) const
{
    return ChartScrub::pinchChanged(scale);
}

qreal DeskKit::pulseOpacity(bool beat, bool reduceMotion) const
{
    return AttentionPulse::outlineOpacity(beat, reduceMotion);
}

qreal DeskKit::pulseGlow(bool beat, bool reduceMotion) const
{
    return AttentionPulse::glow(beat, reduceMotion);
}

// Splits a value into runs that each carry their own font. A view has to draw them in list order
// for the value to read correctly.
QVariantList DeskKit::numeral(const QString& value, qreal size, int weight) const
{
    QVariantList out;
    for (const auto& run : RideType::numeral(value, size, static_cast<FontWeight>(weight)))
        out.append(QVariantMap{{QStringLiteral("text"), run.text}, {QStringLiteral("font"), run.font}});
    return out;
}

QString DeskKit::workoutLengthAndLoad(qreal durationSeconds, qreal tss) const
{
    // Without the namespace this name would find the member itself, which takes the same
    // arguments, and recurse.
    return QString::fromStdString(tarvik::workoutLengthAndLoad(durationSeconds, tss));
}

// An unknown name gives red here, while DarkDesk::standard() gives orange and knows only three of
// these six names; the two are not interchangeable.
QColor DeskKit::standardColor(const QString& name, bool dark) const
{
    static const std::array<std::pair<const char*, DynamicColor>, 6> table{{
        {"red", SystemColors::red},   {"orange", SystemColors::orange}, {"pink", SystemColors::pink},
        {"blue", SystemColors::blue}, {"cyan", SystemColors::cyan},     {"green", SystemColors::green},
    }};
    return toQColor(byName(table, name, SystemColors::red), dark);
}

QColor DeskKit::brightened(const QColor& color, qreal amount) const
{
    return tarvik::brightened(color, amount);
}

QColor DeskKit::withOpacity(const QColor& color, qreal opacity) const
{
    QColor out = color;
    // The opacity scales the alpha the colour already has: alpha 0.5 with opacity 0.5 becomes
    // 0.25. Setting it outright would make a translucent colour more solid.
    out.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return out;
}

} // namespace tarvik
