#include "KitFixture.h"

#include "GlyphCache.h"
#include "RideType.h"
#include "VelmoraFont.h"

#include "design/SystemSymbol.h"
#include "design/VelmoraIcon.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace tarvik::testing {
namespace {

TEST(VelmoraFont, EveryFaceIsRegisteredAndSelectedByItsName)
{
    kitApplication();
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
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(info.styleName(), QString::fromLatin1(c.style));
        EXPECT_EQ(font.pixelSize(), 13);
    }
    EXPECT_EQ(VelmoraFont::postScriptName(FontWeight::regular, true), "GeistMono-Medium");
    // A name outside the table still gives a usable font of that size.
    EXPECT_EQ(VelmoraFont::font(QStringLiteral("Nope-Bold"), 20).pixelSize(), 20);
}

TEST(Icons, EveryIconAndSymbolHasADrawing)
{
    kitApplication();
    for (auto icon : allVelmoraIcons()) {
        const QString raw = QString::fromUtf8(toString(icon).data(), static_cast<qsizetype>(toString(icon).size()));
        SCOPED_TRACE(raw.toStdString());
        EXPECT_EQ(GlyphCache::fileForIcon(raw), raw);
        EXPECT_FALSE(GlyphCache::glyph(raw).isEmpty());
        // Every drawing stays in its 24-unit box.
        for (const QPainterPath* path : {&GlyphCache::glyph(raw).stroke, &GlyphCache::glyph(raw).fill}) {
            const QRectF bounds = path->boundingRect();
            EXPECT_TRUE(bounds.left() >= 0 && bounds.top() >= 0 && bounds.right() <= 24 && bounds.bottom() <= 24);
        }
    }
    for (const auto& symbol : SystemSymbol::all()) {
        SCOPED_TRACE(std::string(symbol.name));
        const QString file = GlyphCache::fileForSymbol(QString::fromUtf8(symbol.name.data(), symbol.name.size()));
        EXPECT_FALSE(GlyphCache::glyph(file).isEmpty());
    }
    EXPECT_TRUE(GlyphCache::fileForIcon(QStringLiteral("heartFill")).isEmpty());
    EXPECT_TRUE(GlyphCache::glyph(QStringLiteral("no-such-icon")).isEmpty());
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
    EXPECT_EQ(view.item("unknown")->width(), 24);
    EXPECT_FALSE(view.item("unknown")->property("known").toBool());
    EXPECT_TRUE(view.item("stop")->property("known").toBool());
    // The filled square's middle.
    EXPECT_TRUE(sameColor(view.pixel(view.item("stop"), {12, 12}), QColor(0xd03868)));
    EXPECT_TRUE(sameColor(view.pixel(view.item("unknown"), {12, 12}), Qt::white, 0));
}

TEST(RideType, PiecesSplitNumbersFromTheRest)
{
    kitApplication();
    using P = RideType::Piece;
    EXPECT_EQ(RideType::pieces(QStringLiteral("12:05")),
              (QList<P> {{QStringLiteral("12"), true}, {QStringLiteral(":"), false}, {QStringLiteral("05"), true}}));
    EXPECT_EQ(RideType::pieces(QStringLiteral("3 km")), (QList<P> {{QStringLiteral("3"), true}, {QStringLiteral(" km"), false}}));
    EXPECT_EQ(RideType::pieces(QString::fromUtf8("2\u00bd h")),
              (QList<P> {{QString::fromUtf8("2\u00bd"), true}, {QStringLiteral(" h"), false}}));
    EXPECT_TRUE(RideType::pieces(QString()).isEmpty());

    const auto runs = RideType::numeral(QStringLiteral("3 km"), 14, FontWeight::regular);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(QFontInfo(runs[0].font).family(), "Geist Mono");
    EXPECT_EQ(QFontInfo(runs[0].font).styleName(), "Medium");
    EXPECT_EQ(QFontInfo(runs[1].font).family(), "Geist");
    EXPECT_EQ(QFontInfo(runs[1].font).styleName(), "Regular");
    EXPECT_EQ(runs[1].font.pixelSize(), 14);
}

} // namespace
} // namespace tarvik::testing
