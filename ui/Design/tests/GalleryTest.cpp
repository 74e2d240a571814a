#include "KitFixture.h"

#include <QDir>
#include <QTest>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

namespace tarvik::testing {
namespace {

// The gallery loads without a warning in both appearances; one picture of each is kept in the
// test output for people to look at (nothing is compared against it).
TEST(KitGallery, RendersInLightAndDark)
{
    for (const char* scheme : {"light", "dark"}) {
        SCOPED_TRACE(scheme);
        KitView view;
        view.appearance().setChoice(QString::fromLatin1(scheme));
        QQmlComponent component(&view.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Tarvik/Design/KitGallery.qml")));
        std::unique_ptr<QObject> object(component.create());
        ASSERT_TRUE(object) << component.errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        view.settle();
        const QImage shot = window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        EXPECT_EQ(shot.pixelColor(2, 2).rgb(), QColor(std::string_view(scheme) == "dark" ? 0x1c1c1f : 0xf5f5f7).rgb());
        EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
        // The logo motion stands still until Play starts it; Leave sends it off.
        auto* logo = window->findChild<QQuickItem*>(QStringLiteral("galleryLogo"));
        ASSERT_TRUE(logo);
        EXPECT_FALSE(logo->property("started").toBool());
        QMetaObject::invokeMethod(window->findChild<QObject*>(QStringLiteral("logoPlay")), "action");
        EXPECT_TRUE(logo->property("started").toBool());
        QMetaObject::invokeMethod(window->findChild<QObject*>(QStringLiteral("logoLeave")), "action");
        EXPECT_TRUE(logo->property("leaving").toBool());
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        shot.save(folder + QStringLiteral("/kit-gallery-") + QLatin1String(scheme) + QStringLiteral(".png"));
    }
}

} // namespace
} // namespace tarvik::testing
