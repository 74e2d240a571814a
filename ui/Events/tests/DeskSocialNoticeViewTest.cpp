// The lists' notice on virtual time: it rises from the bottom edge fading in, casts its shadow
// around the capsule, sinks fading out with its text kept until it has gone, and under reduce
// motion comes and goes at once.
#include "Testing/TimedViewTest.h"

#include <QColor>
#include <QQuickWindow>

namespace tarvik::testing {
namespace {

using DeskSocialNoticeViewTest = TimedViewTest;

const QByteArray imports = "import QtQuick\nimport Tarvik.Design\nimport Tarvik.Events\n";
// The lists as the notice reads them: their notice text and its dismissal.
const QByteArray page = "Rectangle {\n"
                        "  color: Desk.bg\n"
                        "  property alias lists: lists\n"
                        "  QtObject { id: lists; property string notice: ''; function dismissNotice() { notice = '' } }\n"
                        "  DeskSocialNotice { objectName: 'notice'; social: lists; anchors.horizontalCenter: parent.horizontalCenter; anchors.bottom: parent.bottom }\n"
                        "}";

TEST_F(DeskSocialNoticeViewTest, TheNoticeRisesFadingInCastsItsShadowAndSinksFadingOut)
{
    ASSERT_NE(load(imports, page), nullptr);
    QObject* lists = view->property("lists").value<QObject*>();
    QQuickItem* notice = find("notice");
    QQuickItem* face = find("socialNoticeFace");
    ASSERT_TRUE(lists && notice && face);
    EXPECT_FALSE(notice->isVisible());
    const auto risen = [&] { return face->mapToScene(QPointF(0, 0)).y(); };

    lists->setProperty("notice", QStringLiteral("This ride has started."));
    run(0.05);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_GT(face->opacity(), 0);
    EXPECT_LT(face->opacity(), 1);
    const double early = risen();
    run(0.6);
    EXPECT_DOUBLE_EQ(face->opacity(), 1);
    EXPECT_GT(early, risen() + 4) << "it came up from below";
    EXPECT_NEAR(notice->mapToScene(QPointF(0, notice->height())).y() - (risen() + face->height()), 24, 0.5) << "24 above the bottom edge";

    // The shadow shows below the capsule: darker than the page under its lower edge.
    const QImage picture = window.grabWindow();
    const QPointF below = face->mapToScene(QPointF(face->width() / 2, face->height() + 3));
    const QPointF away = face->mapToScene(QPointF(face->width() / 2, face->height() + 22));
    EXPECT_LT(QColor(picture.pixel(below.toPoint())).lightness() + 4, QColor(picture.pixel(away.toPoint())).lightness());
    grab(QStringLiteral("social-notice"));

    // Dismissed: the text stays while the capsule sinks and fades, then it is gone.
    lists->setProperty("notice", QString());
    run(0.05);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_LT(face->opacity(), 1);
    EXPECT_EQ(find("socialNoticeText")->property("text").toString(), "This ride has started.");
    run(0.5);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(DeskSocialNoticeViewTest, UnderReduceMotionTheNoticeComesAndGoesAtOnce)
{
    appearance->setReduceMotion(true);
    ASSERT_NE(load(imports, page), nullptr);
    QObject* lists = view->property("lists").value<QObject*>();
    QQuickItem* face = find("socialNoticeFace");
    ASSERT_TRUE(lists && face);
    lists->setProperty("notice", QStringLiteral("Full."));
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(face->opacity(), 1);
    EXPECT_TRUE(find("notice")->isVisible());
    lists->setProperty("notice", QString());
    QCoreApplication::processEvents();
    EXPECT_FALSE(find("notice")->isVisible());
}

} // namespace
} // namespace tarvik::testing
