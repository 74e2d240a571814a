/*
 * Loads the gallery page from the module's resources once per colour scheme, waits until its
 * window is exposed, and fails on an empty grab or on QML warnings. The shot is kept under the
 * scheme's name.
 */
#include "RideScreenFixture.h"

#include <QQuickWindow>
#include <QTest>

namespace tarvik::testing {
namespace {

TEST(RideScreenGallery, RendersInLightAndDark)
{
    for (const char* scheme : {"light", "dark"}) {
        SCOPED_TRACE(scheme);
        RideView view;
        view.appearance().setChoice(QString::fromLatin1(scheme));
        QQmlComponent component(&view.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Tarvik/RideScreen/RideScreenGallery.qml")));
        // Declared after the view, so the gallery is destroyed before the engine that created it.
        std::unique_ptr<QObject> object(component.create());
        ASSERT_TRUE(object) << component.errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        view.settle();
        const QImage shot = window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
        keepPicture(shot, QStringLiteral("ride-screen-gallery-") + QLatin1String(scheme));
    }
}

} // namespace
} // namespace tarvik::testing
