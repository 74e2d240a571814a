/*
 * Runs a view made from QML text in a real window, over a full app model whose client answers from
 * an in-process backend. SetUp builds the account, the model and the appearance; a test then signs
 * in, shapes the account through user() and calls makeView. After that it finds items by object
 * name, clicks them and reads their text. Time is virtual, so queued events and due work move on
 * only when settleView, pumpUntil or a helper that calls them runs. TearDown takes the view apart
 * before the models it reads.
 */
#pragma once

// The backend fixtures first: they name ::testing before the shell's own testing namespace exists.
#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/testing/ServicePageBrowser.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "Design/Appearance.h"
#include "Testing/TestAccounts.h"
#include "Testing/WindowFrame.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "integrations/intervals/ServerIntervalsIcuService.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/testing/KeptRide.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tarvik::testing {

// A service page's view alone in a window, over one opened rider whose account is Anna's at the
// local backend, on virtual time. The test makes the view with `makeView`.
class IntegrationPagesViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        // Each test has a folder named after itself. It is emptied first, because an interrupted
        // run may have left files behind.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("pages-view-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        backend.get<localbackend::LocalAccounts>().adopt("t", "anna", "anna@example.com");
        space.store->write(AppModel::onboardingCompletedKey, "1");
        AppEnvironment environment = environments(space, client);
        // The environment, the ride sync and addRide share this one history, so a ride added by a
        // test is seen by all of them.
        environment.rideHistory = history;
        environment.velmoraSync = std::make_shared<VelmoraRideSync>(space.secure, space.store, history, client, scheduler);
        // The session callback holds the sync weakly, so the service does not keep it alive. Once
        // the sync is gone the callback answers that nobody is signed in.
        std::weak_ptr<VelmoraRideSync> weak = environment.velmoraSync;
        environment.intervalsService = std::make_shared<ServerIntervalsIcuService>(
            client, [weak]() -> std::optional<VelmoraSession> {
                const auto held = weak.lock();
                return held ? held->session() : std::nullopt;
            },
            environment.intervalsRepository, space.store);
        model = AppModel::make(environment, client);
        appearance = std::make_unique<Appearance>(std::make_shared<InMemoryKeyValueStore>());
        appearance->setReduceMotion(true);
        // Only a plain pointer is handed over and the fixture keeps ownership, so TearDown
        // installs null before the object is destroyed.
        Appearance::install(appearance.get());
        settleView();
    }
    void TearDown() override
    {
        // The view first: its bindings must not outlive the models they read.
        delete root;
        root = nullptr;
        window.reset();
        // The component refers to the engine, so the engine goes last.
        component.reset();
        engine.reset();
        Appearance::install(nullptr);
        model->shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void signIn()
    {
        model->velmoraSync().acceptSession({"t", "anna", "anna@example.com"}, std::nullopt);
        // Fifty rounds give the work that a new session starts more turns than the usual four. It
        // is still a fixed count, so a test that needs a certain result waits with pumpUntil.
        settleView(50);
    }
    Json& user() { return backend.get<localbackend::LocalAccounts>().user("anna"); }
    // Each round handles Qt's events and then the work already due. Advancing by 0 leaves the
    // clock where it is, so delayed work needs a real advance.
    void settleView(int rounds = 4)
    {
        for (int i = 0; i < rounds; ++i) {
            QCoreApplication::processEvents();
            scheduler->advance(0);
        }
        // The polish pass places what the positioners lay out.
        if (window)
            WindowFrame::draw(*window);
    }
    void pumpUntil(const std::function<bool()>& done) { ASSERT_TRUE(testing_support::pumpUntil(*scheduler, done, 5)) << "gave up waiting"; }
    template<typename T>
    void run(QCoro::Task<T> task)
    {
        auto handle = TaskHandle<T>(std::move(task));
        pumpUntil([&] { return handle.isFinished(); });
        settleView();
    }
    // Makes the view from QML text into a window of that size.
    void makeView(const char* qml, QSize size, const QVariantMap& properties = {})
    {
        // Call this once per test: root is freed only in TearDown, and a second call would replace
        // the engine it runs in.
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        component = std::make_unique<QQmlComponent>(engine.get());
        component->setData(qml, QUrl(QStringLiteral("qrc:/integration-pages-view-test.qml")));
        ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        // Initial properties are set before the bindings first run, so the view never sees its
        // models missing. A root that is not an Item gives null and fails below.
        root = qobject_cast<QQuickItem*>(component->createWithInitialProperties(properties));
        ASSERT_NE(root, nullptr) << component->errorString().toStdString();
        // This sets the visual parent only. The fixture still owns root and deletes it itself.
        root->setParentItem(window->contentItem());
        window->show();
        settleView();
    }
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        // The click lands on the middle of the item in scene coordinates: an unscaled item of 40
        // by 20 at (100, 60) is clicked at (120, 70).
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settleView();
    }
    // Walks the visual tree from the given item, itself included, and returns hidden items too.
    // The stack visits the last child first, so the result is not in reading order.
    static QList<QQuickItem*> findAll(QQuickItem* under, const char* name)
    {
        QList<QQuickItem*> found;
        std::vector<QQuickItem*> stack {under};
        while (!stack.empty()) {
            QQuickItem* at = stack.back();
            stack.pop_back();
            if (at->objectName() == QLatin1String(name))
                found.push_back(at);
            for (QQuickItem* child : at->childItems())
                stack.push_back(child);
        }
        return found;
    }
    // Shown: it and every item above it visible.
    static bool reallyVisible(QQuickItem* item)
    {
        for (QQuickItem* at = item; at; at = at->parentItem())
            if (!at->isVisible())
                return false;
        return true;
    }
    QList<QQuickItem*> shownAll(const char* name) const
    {
        QList<QQuickItem*> out;
        for (QQuickItem* i : findAll(root, name))
            if (reallyVisible(i))
                out.push_back(i);
        // Top to bottom and left to right, as the rider reads them.
        std::stable_sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) {
            // Heights are compared exactly, so an item at (200, 40) comes before one at (10,
            // 40.5). Items at the same spot keep the order they were found in.
            const QPointF pa = a->mapToScene(QPointF());
            const QPointF pb = b->mapToScene(QPointF());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return out;
    }
    QQuickItem* shown(const char* name) const
    {
        const auto found = shownAll(name);
        return found.isEmpty() ? nullptr : found.first();
    }
    int count(const char* name) const { return static_cast<int>(shownAll(name).size()); }
    // Prefers a title and falls back to the text property when the title is missing or empty. An
    // item that is not shown also gives an empty string.
    QString text(const char* name) const
    {
        QQuickItem* found = shown(name);
        if (!found)
            return {};
        const QVariant title = found->property("title");
        return title.isValid() && !title.toString().isEmpty() ? title.toString() : found->property("text").toString();
    }
    bool enabled(const char* name) const
    {
        QQuickItem* found = shown(name);
        return found && found->isEnabled();
    }
    // Grabs the window in both looks into the test output folder; the window grows to the view.
    void grab(const QString& name)
    {
        const QString out = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(out);
        for (const char* choice : {"light", "dark"}) {
            appearance->setChoice(QString::fromLatin1(choice));
            settleView();
            window->grabWindow().save(out + QLatin1Char('/') + name + QLatin1Char('-') + QLatin1String(choice) + ".png");
        }
        // Ends in the light look whatever was set before the grab.
        appearance->setChoice(QStringLiteral("light"));
        settleView();
    }
    // A ride finished and kept as the app keeps one, `minutes` long, `daysAgo` before the clock.
    void addRide(const std::string& id, const std::string& name, int daysAgo = 0, int minutes = 1)
    {
        RecordingRide row;
        row.id = id;
        row.name = name;
        row.ftp = 250;
        // For daysAgo 2 the time passed is 2 × 86400 + 3600 = 176400 seconds before the clock, and
        // 5 minutes are passed as 300 seconds.
        tarvik::testing::keepSteadyRide(*history, folder, row, scheduler->now().addingSeconds(-86400.0 * daysAgo - 3600), minutes * 60);
        history->setPendingReview(id, false);
    }

    // Declared first because the client and the browser are built on it. Members are destroyed in
    // reverse order, so it outlives both.
    localbackend::LocalBackend backend;
    std::shared_ptr<VelmoraClient> client = testing_support::directClient(backend);
    // The clock starts at a fixed moment, so dates shown in a view do not change from run to run.
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
    std::shared_ptr<testing_support::ServicePageBrowser> browser = std::make_shared<testing_support::ServicePageBrowser>(backend);
    std::filesystem::path folder;
    std::shared_ptr<AppModel> model;
    std::unique_ptr<Appearance> appearance;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQmlComponent> component;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* root = nullptr;
};

} // namespace tarvik::testing
