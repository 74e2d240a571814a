/*
 * Checks that the light or dark choice, the desktop's preference and reduced motion reach what
 * depends on them. The QML tests load an item in a view, change the view's appearance object and
 * read the singletons back through fresh expressions or a drawn pixel, comparing with the C++
 * tables and springs. The others drive an appearance object over an in-memory store without a view
 * and count its signals, or feed the portal's decoder hand-built values.
 */
#include "KitFixture.h"
#include "design/MotionCurve.h"

#include "ColorSchemePortal.h"
#include "KitColor.h"

#include "design/Desk.h"
#include "design/VelmoraPalette.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QEasingCurve>
#include <QSignalSpy>

#include <cmath>

namespace tarvik::testing {
namespace {

// Reads a singleton's colour property through QML, as views do.
QColor qmlColor(KitView& view, const QString& expression)
{
    // The view must have loaded its root, whose context resolves the singletons' names. An
    // expression that fails gives an invalid colour, not a test failure at this point.
    QQmlExpression read(qmlContext(view.root()), view.root(), expression);
    return read.evaluate().value<QColor>();
}

TEST(AppearanceQml, PaletteSingletonsGiveTheTablesColoursInBothAppearances)
{
    KitView view;
    ASSERT_TRUE(view.load("Item {}"));
    // One view serves both rounds, so the second also shows that the singletons follow a change
    // made after loading.
    for (bool dark : {false, true}) {
        view.appearance().setChoice(dark ? "dark" : "light");
        for (const auto& named : Desk::named()) {
            SCOPED_TRACE(std::string(named.name));
            const QColor color = qmlColor(view, "Desk." + QString::fromUtf8(named.name.data(), named.name.size()));
            const QColor expected = toQColor(named.color, dark);
            EXPECT_EQ(color.rgb(), expected.rgb());
            // rgb() leaves out alpha, so alpha is compared apart. Rounding to 8 bits shifts it by
            // up to 1/510, about 0.00196, which 0.002 just admits.
            EXPECT_NEAR(color.alphaF(), expected.alphaF(), 0.002);
        }
        for (const auto& named : VelmoraPalette::named()) {
            SCOPED_TRACE(std::string(named.name));
            const QColor color = qmlColor(view, "VelmoraPalette." + QString::fromUtf8(named.name.data(), named.name.size()));
            EXPECT_EQ(color.rgb(), toQColor(named.color, dark).rgb());
        }
        EXPECT_EQ(qmlColor(view, "Desk.tone('muted')").rgb(), toQColor(Desk::tone(DesignTone::muted), dark).rgb());
        EXPECT_NEAR(qmlColor(view, "Desk.tone('muted')").alphaF(), 0.5, 0.002);
        // The same literals are expected in both rounds: these zones do not vary with the
        // appearance.
        EXPECT_EQ(qmlColor(view, "Desk.dayZones[6]").rgb(), QColor(0xa457ec).rgb());
        EXPECT_EQ(qmlColor(view, "VelmoraPalette.zones[0]").rgb(), QColor(0x3da35d).rgb());
    }
}

// The rectangle is loaded once, so its colour binding has to be re-evaluated when the choice
// changes. That takes the notify signal, which a fresh read of the property would not test.
TEST(AppearanceQml, RailIsDrawnInTheAppearancesValue)
{
    KitView view;
    QQuickItem* root = view.load("Rectangle { width: 40; height: 40; color: Desk.rail }", {40, 40});
    ASSERT_TRUE(root);
    EXPECT_TRUE(sameColor(view.pixel(root, {20, 20}), QColor(0xebebef), 0));
    view.appearance().setChoice("dark");
    EXPECT_TRUE(sameColor(view.pixel(root, {20, 20}), QColor(0x161618), 0));
}

TEST(AppearanceQml, MotionIsInstantUnderReduceMotion)
{
    KitView view(false);
    ASSERT_TRUE(view.load("Item {}"));
    auto read = [&](const char* expression) {
        return QQmlExpression(qmlContext(view.root()), view.root(), QString::fromLatin1(expression)).evaluate();
    };
    EXPECT_TRUE(read("TarvikMotion.animates").toBool());
    EXPECT_EQ(read("TarvikMotion.hover").toInt(), 120);
    EXPECT_EQ(read("TarvikMotion.press").toInt(), 80);
    EXPECT_EQ(read("TarvikMotion.pulse").toInt(), 550);
    EXPECT_GT(read("TarvikMotion.springDuration").toInt(), 300);
    const QVariantList spring = read("TarvikMotion.springCurve").toList();
    // A spline is a flat list with six numbers to a segment: two control points and the end point,
    // each as x and y. The size check protects the index counted from the end below; the last pair
    // must be (1, 1), where an easing curve ends.
    ASSERT_GE(spring.size(), 6);
    EXPECT_DOUBLE_EQ(spring[spring.size() - 2].toDouble(), 1);
    EXPECT_DOUBLE_EQ(spring.last().toDouble(), 1);
    // The reveal spring settles sooner than the card's focus spring, which overshoots more.
    EXPECT_GT(read("TarvikMotion.revealDuration").toInt(), 120);
    EXPECT_LT(read("TarvikMotion.revealDuration").toInt(), read("TarvikMotion.focusDuration").toInt());
    EXPECT_EQ(read("TarvikMotion.revealFade").toInt(), 120);
    for (const char* curve : {"TarvikMotion.revealCurve", "TarvikMotion.focusCurve"}) {
        const QVariantList points = read(curve).toList();
        ASSERT_GE(points.size(), 6) << curve;
        EXPECT_DOUBLE_EQ(points.last().toDouble(), 1) << curve;
    }
    // Qt's easing follows each spring as the views use it: Qt 6.4 evaluates splines of more than
    // ten segments wrongly, or crashes on them.
    // The rolling digits' spring is the numeric flip's, ended within a hundredth of its travel.
    struct Spring {
        const char* name;
        SpringCurve spring;
        double tolerance;
    };
    // The first and last rows share a spring and differ only in tolerance. Stopping within 0.01
    // instead of 0.001 ends the motion earlier, which is why the roll has to be shorter than the
    // spring duration.
    const Spring springs[] = {{"TarvikMotion.springCurve", SpringCurve(0.3, 0.85), 0.001},
                              {"TarvikMotion.revealCurve", SpringCurve(0.24, 0.85), 0.001},
                              {"TarvikMotion.focusCurve", SpringCurve(0.3, 0.7), 0.001},
                              {"TarvikMotion.rollCurve", SpringCurve(0.3, 0.85), 0.01}};
    // settleDuration gives seconds, while the QML durations are whole milliseconds.
    EXPECT_EQ(read("TarvikMotion.rollDuration").toInt(), std::lround(1000 * SpringCurve(0.3, 0.85).settleDuration(0.01)));
    EXPECT_LT(read("TarvikMotion.rollDuration").toInt(), read("TarvikMotion.springDuration").toInt());
    for (const auto& [name, spring, tolerance] : springs) {
        const QVariantList points = read(name).toList();
        ASSERT_EQ(points.size() % 6, 0) << name;
        QEasingCurve easing(QEasingCurve::BezierSpline);
        // i + 5 is the last number of a segment: a list of 12 gives segments starting at 0 and 6.
        for (qsizetype i = 0; i + 5 < points.size(); i += 6)
            easing.addCubicBezierSegment({points[i].toDouble(), points[i + 1].toDouble()},
                                         {points[i + 2].toDouble(), points[i + 3].toDouble()},
                                         {points[i + 4].toDouble(), points[i + 5].toDouble()});
        // Progress 0 to 1 covers the time until the spring settles: at k = 50 the easing at 0.25
        // is held against the spring at a quarter of that time. The tolerance must be the one the
        // curve was built with, or the two time scales differ.
        const double settle = spring.settleDuration(tolerance);
        for (int k = 0; k <= 200; ++k)
            EXPECT_NEAR(easing.valueForProgress(k / 200.0), spring.value(k / 200.0 * settle), 0.01) << name << " at " << k;
    }
    view.appearance().setReduceMotion(true);
    EXPECT_FALSE(read("TarvikMotion.animates").toBool());
    for (const char* duration : {"TarvikMotion.hover", "TarvikMotion.press", "TarvikMotion.pulse", "TarvikMotion.springDuration",
                                 "TarvikMotion.rollDuration", "TarvikMotion.revealDuration", "TarvikMotion.revealFade", "TarvikMotion.focusDuration"})
        EXPECT_EQ(read(duration).toInt(), 0) << duration;
}

TEST(Appearance, TheChoiceOverridesTheDesktopAndIsKept)
{
    kitApplication();
    auto store = std::make_shared<InMemoryKeyValueStore>();
    Appearance appearance(store);
    QSignalSpy darkSpy(&appearance, &Appearance::darkChanged);
    EXPECT_FALSE(appearance.dark());
    appearance.setDesktopPreference(ColorSchemePreference::preferDark);
    EXPECT_TRUE(appearance.dark());
    appearance.setChoice("light");
    EXPECT_FALSE(appearance.dark());
    // The light choice hides these two preferences, but they are still remembered: the last one is
    // what returning to "system" brings back.
    appearance.setDesktopPreference(ColorSchemePreference::preferLight);
    appearance.setDesktopPreference(ColorSchemePreference::preferDark);
    EXPECT_FALSE(appearance.dark());
    appearance.setChoice("system");
    EXPECT_TRUE(appearance.dark());
    // The three changes are the first dark preference, the light choice and the return to
    // "system". The preferences set under the light choice add none.
    EXPECT_EQ(darkSpy.count(), 3);
    // An unknown text changes nothing.
    appearance.setChoice("sepia");
    EXPECT_EQ(appearance.choice(), "system");

    appearance.setChoice("dark");
    appearance.setReduceMotion(true);
    // It shares the store but has been given no desktop preference, so its dark look can come only
    // from the kept choice.
    Appearance reopened(store);
    EXPECT_EQ(reopened.choice(), "dark");
    EXPECT_TRUE(reopened.dark());
    EXPECT_TRUE(reopened.reduceMotion());
}

TEST(Appearance, NotifiesOnlyOnRealChanges)
{
    kitApplication();
    Appearance appearance(std::make_shared<InMemoryKeyValueStore>());
    QSignalSpy darkSpy(&appearance, &Appearance::darkChanged);
    QSignalSpy choiceSpy(&appearance, &Appearance::choiceChanged);
    QSignalSpy motionSpy(&appearance, &Appearance::reduceMotionChanged);
    // A new object already stands at "system" without reduced motion, so two of these calls change
    // nothing. Choosing "light" changes the choice but not the look, which was light already: one
    // choice signal and no dark signal.
    appearance.setChoice("system");
    appearance.setChoice("light");
    appearance.setReduceMotion(false);
    EXPECT_EQ(darkSpy.count(), 0);
    EXPECT_EQ(choiceSpy.count(), 1);
    EXPECT_EQ(motionSpy.count(), 0);
}

TEST(ColorSchemePortal, ReadsThePreferenceFromNestedVariants)
{
    using P = ColorSchemePreference;
    // The number arrives bare, in one D-Bus variant or in two, and must decode alike at each
    // depth.
    const QVariant plain = QVariant::fromValue(1u);
    const QVariant once = QVariant::fromValue(QDBusVariant(QVariant::fromValue(1u)));
    const QVariant twice = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(2u)))));
    EXPECT_EQ(ColorSchemePortal::preferenceFromValue(plain), P::preferDark);
    EXPECT_EQ(ColorSchemePortal::preferenceFromValue(once), P::preferDark);
    EXPECT_EQ(ColorSchemePortal::preferenceFromValue(twice), P::preferLight);
    // 0 and the unknown 7 still count as an answer, namely no preference; a text or an empty
    // variant is no answer and gives nullopt.
    EXPECT_EQ(ColorSchemePortal::preferenceFromValue(QVariant::fromValue(0u)), P::noPreference);
    EXPECT_EQ(ColorSchemePortal::preferenceFromValue(QVariant::fromValue(7u)), P::noPreference);
    EXPECT_EQ(ColorSchemePortal::preferenceFromValue(QVariant(QStringLiteral("dark"))), std::nullopt);
    EXPECT_EQ(ColorSchemePortal::preferenceFromValue(QVariant()), std::nullopt);
}

} // namespace
} // namespace tarvik::testing
