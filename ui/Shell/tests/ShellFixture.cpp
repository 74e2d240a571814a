/*
 * Loads the real main QML window over the given accounts and lets tests find, read and operate its
 * items by object name. Lookups walk the visual item tree afresh on each call, so a pointer from
 * an earlier call may be gone once the window has settled. Input methods send the event and then
 * settle, which runs pending events and draws a frame. QML warnings are gathered from before the
 * load until after the engine is gone, and the destructor checks them against the expected ones.
 */
#include "ShellFixture.h"

#include "RiderRootLogic.h"
#include "Testing/WindowFrame.h"

#include <QDir>
#include <QQmlContext>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "Shell/ShellPlugins.h"
#include "Shell/testing/RiderRootLogicInternals.h"

namespace tarvik::testing {

QApplication& shellApplication()
{
    return testAccountsApplication();
}

ShellWindow::ShellWindow(RiderAccounts& accounts, QObject* appDelegate)
    : store(std::make_shared<InMemoryKeyValueStore>())
{
    shellApplication();
    // The logo's claim is static and outlives a window, so without the reset a second window in
    // this process would start as if it had played.
    RiderRootLogicInternals::resetLaunchSplash();
    appearance = std::make_unique<Appearance>(store);
    appearance->setReduceMotion(true);
    // Installed before the QML loads, so that its first bindings already see the reduced motion.
    Appearance::install(appearance.get());
    engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(engine.get(), &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
        for (const auto& warning : list)
            warnings.append(warning.toString());
    });
    engine->setInitialProperties({{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(&accounts)}});
    // Set before the load, since pages look the name up as their bindings are first evaluated.
    if (appDelegate)
        engine->rootContext()->setContextProperty(QStringLiteral("appDelegate"), appDelegate);
    engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Tarvik/Shell/Main.qml")));
    if (!window()) {
        ADD_FAILURE() << "the main window did not load: " << warnings.join('\n').toStdString();
        return;
    }
    window()->show();
    window()->requestActivate();
    if (!QTest::qWaitForWindowExposed(window()))
        ADD_FAILURE() << "window not exposed";
    settle();
}

ShellWindow::~ShellWindow()
{
    // The engine goes first: its pages may still use the appearance, and warnings from their
    // teardown must reach the list before it is checked.
    engine.reset();
    Appearance::install(nullptr);
    // Whatever the window printed, its teardown included, that the test did not expect.
    std::vector<std::string> printed;
    for (const QString& warning : warnings)
        printed.push_back(warning.toStdString());
    expected.check(printed);
}

QQuickWindow* ShellWindow::window() const
{
    return !engine || engine->rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine->rootObjects().first());
}

namespace {

// Every item of that name in the item tree below `under` (delegates of repeaters and loaders
// have no object parent, so the object tree would miss them), in tree order.
void collect(QQuickItem* under, const QString& name, QList<QQuickItem*>& found)
{
    for (auto* child : under->childItems()) {
        if (child->objectName() == name)
            found << child;
        collect(child, name, found);
    }
}

bool shown(QQuickItem* item)
{
    // An item keeps its own opacity of 1 inside a parent faded to 0, so the whole chain of parents
    // is checked.
    for (auto* at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
    }
    return true;
}

} // namespace

QList<QQuickItem*> ShellWindow::items(const char* objectName) const
{
    QList<QQuickItem*> found;
    if (window())
        collect(window()->contentItem(), QString::fromLatin1(objectName), found);
    return found;
}

QQuickItem* ShellWindow::item(const char* objectName) const
{
    const auto found = items(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QQuickItem* ShellWindow::visibleItem(const char* objectName) const
{
    for (auto* found : items(objectName)) {
        if (shown(found))
            return found;
    }
    return nullptr;
}

QString ShellWindow::text(const char* objectName) const
{
    auto* found = visibleItem(objectName);
    return found ? found->property("text").toString() : QString();
}

void ShellWindow::settle()
{
    // Handling one event may post another, hence several rounds. Deferred deletes are sent
    // explicitly because processEvents alone can leave them waiting when no event loop is running.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    if (window())
        WindowFrame::draw(*window());
}

void ShellWindow::click(QQuickItem* target)
{
    ASSERT_NE(target, nullptr);
    // The mouse event needs window coordinates: the middle of a 100 by 40 item is (50, 20) in its
    // own, then mapped to the scene.
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
}

void ShellWindow::type(const QString& text)
{
    // Takes Latin-1 text, one key click per character, settling after each so that the focus and
    // bindings keep up.
    for (const QChar c : text) {
        QTest::keyClick(window(), c.toLatin1());
        settle();
    }
}

void ShellWindow::key(int key)
{
    QTest::keyClick(window(), static_cast<Qt::Key>(key));
    settle();
}

void ShellWindow::saveImage(const QString& name)
{
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    const QImage shot = window()->grabWindow();
    EXPECT_FALSE(shot.isNull());
    shot.save(folder + QLatin1Char('/') + name);
}

} // namespace tarvik::testing
