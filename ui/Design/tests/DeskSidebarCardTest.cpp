// The titled section of the home cards: its small title above the content, the trailing view at
// the row's end when there is one, and the content filling the width it is offered. Grabbed in
// both looks.

#include "KitFixture.h"

#include <QDir>
#include <QImage>
#include <QQmlExpression>
#include <QQuickItem>

namespace tarvik::testing {
namespace {

// Runs the expression in the item's own QML context, so a name like Desk resolves as it does where
// the item was declared. An expression that fails gives an invalid QVariant.
QVariant evaluate(QQuickItem* item, const char* expression)
{
    return QQmlExpression(qmlContext(item), item, QString::fromLatin1(expression)).evaluate();
}

// The name ends up in both the test's name and the picture's file name, so it must be unique and
// hold only letters, digits or underscores, as GoogleTest asks of parameter names.
struct SectionCase {
    const char* name;
    bool trailing;
};

class DeskSidebarCardView : public ::testing::TestWithParam<SectionCase> {};

TEST_P(DeskSidebarCardView, TheTitleRowSitsAboveTheContentWithTheTrailingViewAtItsEnd)
{
    const SectionCase c = GetParam();
    // Each look gets a fresh view, and the look is chosen before loading, so the items are created
    // in it.
    for (const char* scheme : {"light", "dark"}) {
        KitView view;
        view.appearance().setChoice(QString::fromLatin1(scheme));
        // This text replaces %1 in the QML below. The plain case puts in an empty string, which
        // leaves the trailing property unset.
        const QString trailing = c.trailing ? QStringLiteral("trailing: Component { DeskText { objectName: \"more\"; text: \"See all\" } }")
                                            : QString();
        QQuickItem* root = view.load(QStringLiteral(R"(Rectangle {
            width: 320; height: 140; color: Desk.panel
            DeskSidebarCard {
                objectName: "section"
                x: 16; y: 16; width: 288
                title: "Friends"
                %1
                Rectangle { objectName: "body"; width: parent.width; height: 60; radius: 8; color: Desk.wash }
            }
        })")
                                         .arg(trailing),
                                     {320, 140});
        ASSERT_TRUE(root);
        EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
        QQuickItem* section = view.item("section");
        QQuickItem* title = view.item("sidebarCardTitle");
        QQuickItem* body = view.item("body");
        ASSERT_TRUE(section && title && body);

        // The title is the small upper style in the third ink, as given.
        EXPECT_EQ(title->property("text").toString(), "Friends");
        EXPECT_EQ(title->property("textStyle").toString(), "eyebrow");
        // The expected ink is read from the live palette, so the same check holds in the light and
        // the dark look.
        EXPECT_EQ(title->property("color").value<QColor>().rgba(), evaluate(title, "Desk.ink3").value<QColor>().rgba());
        // The content sits 10 below the title row, from the leading edge, as wide as the section.
        const QRectF titleBox = title->mapRectToItem(section, title->boundingRect());
        // Both boxes are in the section's coordinates, so its own offset of 16 drops out and its
        // edges are 0 and 288.
        const QRectF bodyBox = body->mapRectToItem(section, body->boundingRect());
        EXPECT_DOUBLE_EQ(titleBox.left(), 0.0);
        EXPECT_DOUBLE_EQ(bodyBox.left(), 0.0);
        EXPECT_DOUBLE_EQ(bodyBox.width(), 288.0);
        QQuickItem* titleRow = view.item("sidebarCardTitleRow");
        ASSERT_TRUE(titleRow);
        // Measured from the row's real height, so the check doesn't depend on font metrics: a row
        // 16 high would put the body at 26 and make the section 16 + 10 + 60 = 86 high.
        EXPECT_DOUBLE_EQ(bodyBox.top(), titleRow->height() + 10);
        EXPECT_GT(titleRow->height(), 0.0) << "the title row keeps its place";
        EXPECT_DOUBLE_EQ(section->height(), titleRow->height() + 10 + 60);

        QQuickItem* more = view.item("more");
        if (c.trailing) {
            ASSERT_TRUE(more);
            const QRectF moreBox = more->mapRectToItem(section, more->boundingRect());
            EXPECT_DOUBLE_EQ(moreBox.right(), 288.0) << "at the row's end";
            EXPECT_GE(moreBox.left() - titleBox.right(), 4.0);
            EXPECT_NEAR(moreBox.center().y(), titleBox.center().y(), 0.5) << "centred on the title";
        } else {
            EXPECT_EQ(more, nullptr);
        }

        // Two cases in two looks leave four pictures, such as sidebar-card-plain-dark.png, in the
        // working directory when the variable is unset. Nothing compares them.
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        view.grab().save(folder + QStringLiteral("/sidebar-card-%1-%2.png").arg(QLatin1String(c.name), QLatin1String(scheme)));
    }
}

// At 160 wide the title can't fit beside the trailing view. The title must be cut short, still 4
// clear of that view, which keeps its place at the right edge; the 0.01 allows for rounding in the
// layout.
TEST(DeskSidebarCardView, ALongTitleGivesWayToTheTrailingView)
{
    KitView view;
    QQuickItem* root = view.load(R"(DeskSidebarCard {
        objectName: "section"
        width: 160
        title: "Friends and the riders you met along the way"
        trailing: Component { DeskText { objectName: "more"; text: "Add friend" } }
        Item { width: 10; height: 10 }
    })",
                                 {200, 100});
    ASSERT_TRUE(root);
    QQuickItem* title = view.item("sidebarCardTitle");
    QQuickItem* more = view.item("more");
    ASSERT_TRUE(title && more);
    const QRectF titleBox = title->mapRectToItem(root, title->boundingRect());
    const QRectF moreBox = more->mapRectToItem(root, more->boundingRect());
    EXPECT_DOUBLE_EQ(moreBox.right(), 160.0);
    EXPECT_LE(titleBox.right() + 4, moreBox.left() + 0.01);
    EXPECT_TRUE(title->property("truncated").toBool());
}

// The last argument names each instance after its case, so a failure reads as trailing or plain,
// not as a bare index.
INSTANTIATE_TEST_SUITE_P(Sections, DeskSidebarCardView,
                         ::testing::Values(SectionCase {"trailing", true}, SectionCase {"plain", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik::testing
