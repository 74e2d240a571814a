#include "ShellFixture.h"

#include "RiderRootLogic.h"
#include "Design/TimedScript.h"

#include "app/RiderRegistry.h"
#include "storage/ScopedSecureStringStore.h"

#include <QDir>
#include <QQmlContext>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "ShellPlugins.h"

namespace tarvik::testing {

QApplication& shellApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "tarvik_ui_shell_tests";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

void setCheckingAccount(AppModel& model, bool checking)
{
    const auto& session = model.velmoraSync().session();
    model.setCheckedAccount(checking || !session ? std::nullopt : std::optional(session->userID));
}

TestAccounts::TestAccounts()
{
    shellApplication();
    // The views' timed scripts (the arrivals) run on the test's virtual time too.
    TimedScript::setViewScheduler(scheduler.get());
}

TestAccounts::~TestAccounts()
{
    TimedScript::setViewScheduler(nullptr);
}

RiderAccounts& TestAccounts::make(std::vector<RiderProfile> riders, std::optional<std::shared_future<void>> ready)
{
    if (!riders.empty())
        RiderRegistry {riders, std::nullopt}.save(*keychain);
    RiderAccounts::Seams seams;
    seams.keychainWork = keychainWork;
    seams.space = [this](const RiderProfile* profile) {
        RiderSpace space;
        if (!profile || profile->usesLegacyStorage) {
            space.store = shared;
            space.secure = keychain;
            return space;
        }
        auto& store = stores[profile->id];
        if (!store)
            store = std::make_shared<InMemoryKeyValueStore>();
        space.store = store;
        space.secure = std::make_shared<ScopedSecureStringStore>(keychain, "rider." + profile->id + ".");
        return space;
    };
    seams.makeModel = [this](const RiderSpace& space) {
        AppEnvironment environment = environments(space, backend);
        if (adjustEnvironment)
            adjustEnvironment(environment);
        auto model = AppModel::make(std::move(environment), backend);
        models.push_back(model);
        return model;
    };
    // No rider has stored rides here.
    seams.history = [](const auto&, const auto&) { return std::vector<RideSummary> {}; };
    seams.scheduler = scheduler;
    seams.clock = scheduler;
    accounts = std::make_unique<RiderAccounts>(registryStore ? registryStore : keychain, std::move(ready), nullptr,
                                               InstallIdentity {keychain}, seams);
    return *accounts;
}

AppModel* TestAccounts::model() const
{
    return accounts ? accounts->model() : nullptr;
}

void TestAccounts::waitForRegistry()
{
    for (int i = 0; i < 100 && accounts && accounts->loading(); ++i)
        advance(0.1);
}

void TestAccounts::advance(double seconds)
{
    scheduler->advance(seconds);
    QCoreApplication::processEvents();
}

RiderProfile rider(std::string id, std::optional<std::string> pin, std::string name)
{
    RiderProfile row;
    row.email = id + "@example.com";
    row.id = std::move(id);
    if (!name.empty())
        row.name = std::move(name);
    row.lastActive = Date(800000000 - 7200);
    row.signedIn = false;
    if (pin)
        row.pin = RiderPIN::make(*pin);
    return row;
}

ShellWindow::ShellWindow(RiderAccounts& accounts, QObject* appDelegate)
    : store(std::make_shared<InMemoryKeyValueStore>())
{
    shellApplication();
    RiderRootLogic::resetLaunchSplashForTests();
    appearance = std::make_unique<Appearance>(store);
    appearance->setReduceMotion(true);
    Appearance::install(appearance.get());
    engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(engine.get(), &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
        for (const auto& warning : list)
            warnings.append(warning.toString());
    });
    engine->setInitialProperties({{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(&accounts)}});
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
    engine.reset();
    Appearance::install(nullptr);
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
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    if (window())
        window()->grabWindow();
}

void ShellWindow::click(QQuickItem* target)
{
    ASSERT_NE(target, nullptr);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
}

void ShellWindow::type(const QString& text)
{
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
