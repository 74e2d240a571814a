/*
 * Checks the path from a name to what is drawn. A font name must reach the registered face, and an
 * icon or symbol name must reach a drawing file and then a glyph that isn't empty. Rendered icons
 * are then sampled pixel by pixel, to show that marks are cut out and colours applied. The last
 * test covers text split into numbers and the rest, each set in its own face.
 */
#include "KitFixture.h"

#include "GlyphCache.h"
#include "RideType.h"
#include "VelmoraFont.h"

#include "design/SystemSymbol.h"
#include "design/VelmoraIcon.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>

namespace tarvik::testing {
namespace {

TEST(VelmoraFont, EveryFaceIsRegisteredAndSelectedByItsName)
{
    kitApplication();
    // Both registrations come before the first lookup. Qt silently substitutes another family for
    // one it can't find, and the checks below would then see that one.
    VelmoraFont::registerOnce();
    VelmoraFont::registerDisplayOnce();
    struct Case {
        const char* name;
        const char* family;
        const char* style;
    };
    const Case cases[] = {
        {"Geist-Regular", "Geist", "Regular"},
        {"Geist-Medium", "Geist", "Medium"},
        {"Geist-SemiBold", "Geist", "SemiBold"},
        {"Geist-Bold", "Geist", "Bold"},
        {"GeistMono-Medium", "Geist Mono", "Medium"},
        {"GeistMono-SemiBold", "Geist Mono", "SemiBold"},
        {"GeistMono-Bold", "Geist Mono", "Bold"},
        {"BricolageGrotesque-ExtraBold", "Bricolage Grotesque", "ExtraBold"},
        {"BarlowCondensed-ExtraBoldItalic", "Barlow Condensed", "ExtraBold Italic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QFont font = VelmoraFont::font(QString::fromLatin1(c.name), 13);
        // QFont only repeats what was asked for. QFontInfo tells which face Qt really matched, so
        // a substitute shows up here.
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(info.styleName(), QString::fromLatin1(c.style));
        EXPECT_EQ(font.pixelSize(), 13);
    }
    // The monospaced family starts at Medium in the table above, so a regular weight maps to that
    // face.
    EXPECT_EQ(VelmoraFont::postScriptName(FontWeight::regular, true), "GeistMono-Medium");
    // A name outside the table still gives a usable font of that size.
    EXPECT_EQ(VelmoraFont::font(QStringLiteral("Nope-Bold"), 20).pixelSize(), 20);
}

TEST(Icons, EveryIconAndSymbolHasADrawing)
{
    kitApplication();
    for (auto icon : allVelmoraIcons()) {
        // The characters are taken with their length, so the name needs no terminating zero.
        const QString raw = QString::fromUtf8(toString(icon).data(), static_cast<qsizetype>(toString(icon).size()));
        SCOPED_TRACE(raw.toStdString());
        EXPECT_EQ(GlyphCache::fileForIcon(raw), raw);
        EXPECT_FALSE(GlyphCache::glyph(raw).isEmpty());
        // Every drawing stays in its 24-unit box.
        for (const QPainterPath* path : {&GlyphCache::glyph(raw).stroke, &GlyphCache::glyph(raw).fill}) {
            // A drawing may use only a stroke or only a fill: the empty path's bounds are a zero
            // rectangle at the origin, which passes. The bounds are the path's own, without any
            // pen width.
            const QRectF bounds = path->boundingRect();
            EXPECT_TRUE(bounds.left() >= 0 && bounds.top() >= 0 && bounds.right() <= 24 && bounds.bottom() <= 24);
        }
    }
    for (const auto& symbol : SystemSymbol::all()) {
        SCOPED_TRACE(std::string(symbol.name));
        const QString file = GlyphCache::fileForSymbol(QString::fromUtf8(symbol.name.data(), symbol.name.size()));
        EXPECT_FALSE(GlyphCache::glyph(file).isEmpty());
    }
    // A lookup that finds nothing gives an empty file name or an empty glyph, not some default
    // drawing.
    EXPECT_TRUE(GlyphCache::fileForIcon(QStringLiteral("heartFill")).isEmpty());
    EXPECT_TRUE(GlyphCache::glyph(QStringLiteral("no-such-icon")).isEmpty());
}

TEST(Icons, EverySymbolThePagesNameIsDrawnAsItselfNotAsAStandIn)
{
    struct Case {
        const char* symbol;
        const char* file;
    };
    // The file name isn't always the symbol with its dots turned to dashes: arrow.clockwise draws
    // retry, and two arrow symbols share arrow-up-right.
    const Case cases[] = {
        {"checkmark.circle.fill", "checkmark-circle-fill"},
        {"exclamationmark.circle.fill", "exclamationmark-circle-fill"},
        {"exclamationmark.triangle.fill", "exclamationmark-triangle-fill"},
        {"arrow.up.right", "arrow-up-right"},
        {"arrow.up.forward", "arrow-up-right"},
        {"arrow.clockwise", "retry"},
        {"waveform.path", "waveform-path"},
        {"testtube.2", "testtube"},
        {"sensor.tag.radiowaves.forward", "sensor-tag-radiowaves"},
        {"clock.badge.xmark", "clock-badge-xmark"},
        {"flag.checkered", "flag-checkered"},
        {"gamecontroller.fill", "gamecontroller-fill"},
        {"scalemass.fill", "scalemass-fill"},
        {"envelope", "envelope"},
        {"flame.fill", "flame-fill"},
        {"stopwatch", "stopwatch"},
        {"cube", "cube"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(GlyphCache::fileForSymbol(QString::fromLatin1(c.symbol)), QString::fromLatin1(c.file));
        EXPECT_FALSE(GlyphCache::glyph(QString::fromLatin1(c.file)).isEmpty());
    }
    // A sheet of them for people to look at.
    QStringList names;
    // Each name is quoted because the joined list becomes a JavaScript array inside the QML text.
    for (const auto& c : cases)
        names << QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.symbol));
    KitView view;
    // The window fits the row exactly: 17 icons of 32 with 16 gaps of 8 and a padding of 8 at both
    // ends make 688, which is 17 × 40 + 8. The height is 32 + 2 × 8 = 48.
    ASSERT_TRUE(view.load(QStringLiteral("Row { spacing: 8; padding: 8; Repeater { model: [%1]; "
                                         "Icon { required property string modelData; symbol: modelData; size: 32 } } }")
                              .arg(names.join(u',')),
                          {int(std::size(cases)) * 40 + 8, 48}));
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    view.grab().save(folder + QStringLiteral("/kit-symbols.png"));
}

TEST(Icons, AFilledSymbolCutsItsMarkOutOfItsShape)
{
    KitView view;
    QQuickItem* root = view.load(R"(Row {
        Icon { objectName: "check"; symbol: "checkmark.circle.fill"; size: 48; color: "#d03868" }
        Icon { objectName: "circle"; symbol: "exclamationmark.circle.fill"; size: 48; color: "#d03868" }
        Icon { objectName: "triangle"; symbol: "exclamationmark.triangle.fill"; size: 48; color: "#d03868" }
    })",
                                 {150, 50});
    ASSERT_TRUE(root);
    struct Case {
        const char* item;
        QPointF mark;  // inside the cut-out mark, in the 24-unit box
        QPointF shape; // inside the filled shape
    };
    const Case cases[] = {
        {"check", {10.6, 15.6}, {12, 4.5}},
        {"check", {13.5, 12.3}, {6, 8}},
        {"circle", {12, 10}, {7, 12}},
        {"circle", {12, 17}, {16, 17}},
        {"triangle", {12, 12}, {7, 18.5}},
        {"triangle", {12, 18.1}, {17, 18.5}},
    };
    // Points are given in the 24-unit box but the icons are 48 wide, hence the doubling: {12, 10}
    // is sampled at {24, 20}. A cut-out point must show the white behind the icon, and a shape
    // point the icon's colour.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        QQuickItem* icon = view.item(c.item);
        EXPECT_TRUE(icon->property("known").toBool());
        EXPECT_TRUE(sameColor(view.pixel(icon, c.mark * 2), Qt::white)) << view.pixel(icon, c.mark * 2).name().toStdString();
        EXPECT_TRUE(sameColor(view.pixel(icon, c.shape * 2), QColor(0xd03868)));
    }
}

TEST(Icons, AnIconDrawsInItsColourAndAnUnknownOneDrawsNothingInItsSpace)
{
    KitView view;
    QQuickItem* root = view.load(R"(Row {
        Icon { objectName: "stop"; name: "stop"; size: 24; color: "#d03868" }
        Icon { objectName: "unknown"; name: "no-such-icon"; size: 24; color: "#d03868" }
    })",
                                 {60, 30});
    ASSERT_TRUE(root);
    // An unknown name still takes up its 24 points, so its neighbours in a row don't move.
    EXPECT_EQ(view.item("unknown")->width(), 24);
    EXPECT_FALSE(view.item("unknown")->property("known").toBool());
    EXPECT_TRUE(view.item("stop")->property("known").toBool());
    // The filled square's middle.
    EXPECT_TRUE(sameColor(view.pixel(view.item("stop"), {12, 12}), QColor(0xd03868)));
    EXPECT_TRUE(sameColor(view.pixel(view.item("unknown"), {12, 12}), Qt::white, 0));
}

// A piece is a run of characters of one kind, flagged true for numbers. The space in "3 km" stays
// with the unit, and the ½ in "2½ h" joins the digit before it.
TEST(RideType, PiecesSplitNumbersFromTheRest)
{
    kitApplication();
    using P = RideType::Piece;
    EXPECT_EQ(RideType::pieces(QStringLiteral("12:05")),
              (QList<P> {{QStringLiteral("12"), true}, {QStringLiteral(":"), false}, {QStringLiteral("05"), true}}));
    EXPECT_EQ(RideType::pieces(QStringLiteral("3 km")), (QList<P> {{QStringLiteral("3"), true}, {QStringLiteral(" km"), false}}));
    EXPECT_EQ(RideType::pieces(QString::fromUtf8("2\u00bd h")),
              (QList<P> {{QString::fromUtf8("2\u00bd"), true}, {QStringLiteral(" h"), false}}));
    // Empty text gives no pieces at all, not one empty piece.
    EXPECT_TRUE(RideType::pieces(QString()).isEmpty());

    // Each piece becomes a run with its own font. The regular weight asked for gives the number
    // Geist Mono Medium, the same mapping as in the font test, while the unit gets Geist Regular.
    const auto runs = RideType::numeral(QStringLiteral("3 km"), 14, FontWeight::regular);
    // A wrong count must stop the test here, since the lines below index both runs.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(QFontInfo(runs[0].font).family(), "Geist Mono");
    EXPECT_EQ(QFontInfo(runs[0].font).styleName(), "Medium");
    EXPECT_EQ(QFontInfo(runs[1].font).family(), "Geist");
    EXPECT_EQ(QFontInfo(runs[1].font).styleName(), "Regular");
    EXPECT_EQ(runs[1].font.pixelSize(), 14);
}

} // namespace
} // namespace tarvik::testing
