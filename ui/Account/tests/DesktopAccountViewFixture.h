/*
 * Puts one rider, "ana", into fresh accounts joined to an in-process backend, and shows the
 * account page for her in a window. A test first prepares the model if it needs to, then calls
 * `open`, which compiles the QML, creates the page and fetches its logic object. After that it
 * finds items by object name and drives them with real mouse and key events. The input helpers
 * settle the page after each event, so results can be read straight away. Helpers that look up
 * items or send input need the window, so they work only after `open`.
 */
#pragma once

// The account page alone in a window offscreen, over a real rider model and rider accounts whose
// account calls reach the local backend; the tests of its cards share it.

#include "account/client/testing/DirectBackendLoader.h"

#include "DesktopAccountLogic.h"
#include "Design/Appearance.h"
#include "Testing/TestAccounts.h"
#include "app/RiderAccounts.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "ride/controller/ActiveRideController.h"
#include "training/RiderWeightUnit.h"
#include "training/Workout.h"
#include "account/RiderDetails.h"
#include "training/testing/RiderWeightUnitInternals.h"

#include <QDir>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>

namespace tarvik::testing {

using localbackend::LocalFault;

// Only the status is set; the other fields keep their defaults.
inline LocalFault answering(int status)
{
    LocalFault fault;
    fault.status = status;
    return fault;
}

// A derived fixture that wants different accounts, such as another settings store for ana, must
// set them before calling this `SetUp`, because the rider is made in it.
class DesktopAccountViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        // Weights are expected in kilograms, so the unit is fixed for each test.
        RiderWeightUnitInternals::setImperial(false);
        // `signIn` later presents these same three values, so the two places must change together.
        backend.get<localbackend::LocalAccounts>().adopt("t-ana", "ana", "ana@example.com");
        accounts.backend = testing_support::directClient(backend);
        riders = &accounts.make({rider("ana", std::nullopt, "Ana Berg")});
        // The model is fetched only after the registry has loaded.
        accounts.waitForRegistry();
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        RiderDetails details;
        details.firstName = "Ana";
        details.lastName = "Berg";
        model->saveRiderDetails(details);
        appearance = std::make_unique<Appearance>(std::make_shared<InMemoryKeyValueStore>());
        appearance->setReduceMotion(true);
        // Installs a plain pointer; the fixture stays the owner and has to uninstall it before the
        // object goes.
        Appearance::install(appearance.get());
    }
    void TearDown() override
    {
        // The page goes first: its visual parent, the window's content item, does not own it, and
        // the engine must outlive the objects it created. If `open` never ran, `root` is null and
        // deleting it does nothing.
        delete root;
        root = nullptr;
        window.reset();
        component.reset();
        engine.reset();
        Appearance::install(nullptr);
    }

    void signIn() { model->velmoraSync().acceptSession({"t-ana", "ana", "ana@example.com"}, std::nullopt); }

    // The page as the settings page shows it, with the riding card it hands in.
    static constexpr const char* pageWithRidingCard =
        "import QtQuick\nimport Tarvik.Account\n"
        "DesktopAccountView { id: page; ridingCard: Component { DeskRidingCard { appModel: page.appModel } } }\n";

    void open(bool withRiders = true, const char* qml = "import QtQuick\nimport Tarvik.Account\nDesktopAccountView {}\n")
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        component = std::make_unique<QQmlComponent>(engine.get());
        component->setData(qml, QUrl(QStringLiteral("qrc:/account-view-test.qml")));
        ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(1000, 1500);
        // Passed as initial properties so that the page's bindings see the model from their first
        // evaluation.
        QVariantMap properties {{"appModel", QVariant::fromValue<QObject*>(model)}};
        if (withRiders)
            properties.insert("riders", QVariant::fromValue<QObject*>(riders));
        root = qobject_cast<QQuickItem*>(component->createWithInitialProperties(properties));
        ASSERT_NE(root, nullptr) << component->errorString().toStdString();
        root->setParentItem(window->contentItem());
        // The page does not follow the window by itself; a test that resizes the window and wants
        // a new layout must size `root` too.
        root->setSize(window->size());
        window->show();
        settle();
        logic = root->property("logic").value<DesktopAccountLogic*>();
        ASSERT_NE(logic, nullptr);
    }
    // Lets bindings, deferred deletes and due work run, then draws a frame so that rows and
    // columns have placed what changed before the next click looks for it.
    void settle(int rounds = 4)
    {
        for (int i = 0; i < rounds; ++i) {
            // Deferred deletes are sent explicitly, because `processEvents` called outside a
            // running event loop leaves them waiting. The rounds repeat since work done in one may
            // post more for the next.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            accounts.scheduler->advance(0);
        }
        if (window)
            window->grabWindow();
    }
    // Pumps the backend's answers and due work until `done` holds; the guard only ends a hang.
    void settleUntil(const std::function<bool()>& done)
    {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            accounts.scheduler->advance(0);
        }
        settle();
        // Checked again after the last settling, so the condition must still hold then.
        ASSERT_TRUE(done()) << "gave up waiting";
    }
    QList<QQuickItem*> all(const char* name) const
    {
        QList<QQuickItem*> found;
        // Starts at the window's content item rather than at `root`, so popups placed beside the
        // page are found too. Hidden items are included, and later siblings come before earlier
        // ones.
        std::vector<QQuickItem*> stack {window->contentItem()};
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
    // The first shown item of that name (it and its parents visible), or null.
    QQuickItem* shown(const char* name) const
    {
        // An item that is scrolled away or covered still counts as shown; null is how tests see
        // that something is not on the page.
        for (QQuickItem* item : all(name))
            if (item->isVisible())
                return item;
        return nullptr;
    }
    void type(const QString& text)
    {
        for (const QChar c : text) {
            // The key goes to whatever has the focus. Only Latin-1 characters can be typed this
            // way.
            QTest::keyClick(window.get(), c.toLatin1());
            settle(1);
        }
    }
    QString textOf(QQuickItem* item) const { return item ? item->property("text").toString() : QString(); }
    QQuickItem* child(QQuickItem* under, const char* name) const
    {
        // Accepting null lets calls be nested around `shown`; together with `textOf`, a missing
        // item ends up as an empty text.
        if (!under)
            return nullptr;
        std::vector<QQuickItem*> stack {under};
        while (!stack.empty()) {
            QQuickItem* at = stack.back();
            stack.pop_back();
            if (at->objectName() == QLatin1String(name) && at->isVisible())
                return at;
            for (QQuickItem* c : at->childItems())
                stack.push_back(c);
        }
        return nullptr;
    }
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isEnabled());
        // The click lands on whatever lies topmost at this point, so a target outside the window
        // needs `reach` instead.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }
    // Scrolls the page so `target` lies in the window, then clicks it.
    void reach(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        QQuickItem* flick = nullptr;
        // There is no early exit, so the outermost flickable wins: the page's own scrolling, not
        // that of a list inside it.
        for (QQuickItem* at = target; at; at = at->parentItem())
            if (at->inherits("QQuickFlickable"))
                flick = at;
        const QPointF inWindow = target->mapToScene(QPointF(0, 0));
        if (flick && (inWindow.y() < 0 || inWindow.y() + target->height() > window->height())) {
            // Brings the target to 200 below the window's top: at scroll 0 with the target at
            // 1700, the new position is 1500. Near the start the sum can turn negative and is held
            // at 0.
            const double y = flick->property("contentY").toDouble() + inWindow.y() - 200;
            flick->setProperty("contentY", std::max(0.0, y));
            settle();
        }
        click(target);
    }
    void grab(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        // Saves one picture for each appearance, such as account-removal-light.png and
        // account-removal-dark.png, and then returns to light for the steps that follow.
        for (const char* choice : {"light", "dark"}) {
            appearance->setChoice(QString::fromLatin1(choice));
            settle();
            window->grabWindow().save(folder + QLatin1Char('/') + name + QLatin1Char('-') + QLatin1String(choice) + ".png");
        }
        appearance->setChoice(QStringLiteral("light"));
        settle();
    }
    QString cellValue(const char* cell) const { return textOf(child(shown(cell), "metricValue")); }

    // Members are destroyed in reverse order, so the backend outlives the accounts that talk to
    // it, and `storage`, built from the accounts' environments, goes before them.
    localbackend::LocalBackend backend;
    TestAccounts accounts;
    testing_support::RideStorageFolder storage {accounts.environments};
    RiderAccounts* riders = nullptr;
    AppModel* model = nullptr;
    std::unique_ptr<Appearance> appearance;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQmlComponent> component;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* root = nullptr;
    // Belongs to the page: set by `open` and valid until `TearDown` deletes `root`.
    DesktopAccountLogic* logic = nullptr;
};

} // namespace tarvik::testing
