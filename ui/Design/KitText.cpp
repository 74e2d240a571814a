/*
 * Looks up the specification of a desktop text style and turns its parts into Qt fonts, colours
 * and numbers for QML. Every query by style goes through one lookup, so font, tracking and case
 * come from the same entry. Nothing is cached, and colours follow the appearance passed in.
 */
#include "KitText.h"

#include "KitColor.h"
#include "VelmoraFont.h"

#include "design/VelmoraFace.h"
#include "foundation/EnumTable.h"

namespace tarvik {
namespace {

constexpr EnumTable<DeskTextStyle, 12> styleNames {{{
    {DeskTextStyle::pageTitle, "pageTitle"},
    {DeskTextStyle::title, "title"},
    {DeskTextStyle::itemTitle, "itemTitle"},
    {DeskTextStyle::body, "body"},
    {DeskTextStyle::label, "label"},
    {DeskTextStyle::secondary, "secondary"},
    {DeskTextStyle::link, "link"},
    {DeskTextStyle::caption, "caption"},
    {DeskTextStyle::eyebrow, "eyebrow"},
    {DeskTextStyle::statLarge, "statLarge"},
    {DeskTextStyle::stat, "stat"},
    {DeskTextStyle::statSmall, "statSmall"},
}}};
// A style added, dropped or moved in the shared list without the same change here stops the build.
static_assert(styleNames.values() == allDeskTextStyles, "every style has its name, in order");

DeskTextStyleSpec spec(KitText::Style style)
{
    return deskTextStyleSpec(static_cast<DeskTextStyle>(style));
}

} // namespace

KitText::Style KitText::styleNamed(const QString& name) const
{
    return static_cast<Style>(styleNames.find(name.toStdString()).value_or(DeskTextStyle::body));
}

QFont KitText::font(Style style, bool applyCase) const
{
    const auto textStyle = spec(style);
    QFont font = VelmoraFont::font(textStyle.font);
    // AbsoluteSpacing adds the tracking in pixels between letters; a style without tracking keeps
    // the font's default spacing.
    if (textStyle.tracking != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, textStyle.tracking);
    // Capitalization changes only how the text is drawn; the string itself stays as written.
    if (applyCase && textStyle.uppercase)
        font.setCapitalization(QFont::AllUppercase);
    return font;
}

QColor KitText::color(Style style, bool dark) const
{
    return toQColor(spec(style).defaultColor, dark);
}

bool KitText::uppercase(Style style) const
{
    return spec(style).uppercase;
}

qreal KitText::tracking(Style style) const
{
    return spec(style).tracking;
}

QFont KitText::titleFont(qreal size) const
{
    return VelmoraFont::font(FontSpec {std::string(VelmoraFace::displayTitle), size});
}

} // namespace tarvik
