#pragma once

// The backend fixtures first: they name ::testing before the shell's own testing namespace exists.
#include "account/client/testing/DirectBackendLoader.h"
#include "account/sync/testing/VelmoraRideSyncFixture.h"

#include "Design/Appearance.h"
#include "Testing/TestAccounts.h"
#include "localbackend/LocalFriends.h"
#include "social/friends/FriendsStore.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace tarvik::testing {

// A friends view alone in a window, over a friends store that talks to the local backend on
// virtual time, for a signed-in rider (Anna). The test makes `window` and `root`.
class FriendsViewTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        VelmoraRideSyncTest::SetUp();
        sync = make(true);
        store = std::make_unique<FriendsStore>(
            VelmoraClient(backend->baseURL(), std::make_shared<testing_support::DirectBackendLoader>(*backend)), sync,
            scheduler);
        anna = signIn(*sync);
        appearance = std::make_unique<Appearance>(std::make_shared<InMemoryKeyValueStore>());
        appearance->setReduceMotion(true);
        Appearance::install(appearance.get());
    }
    void TearDown() override
    {
        // The view first: its animations must not outlive the engine that runs them.
        delete root;
        root = nullptr;
        window.reset();
        component.reset();
        engine.reset();
        Appearance::install(nullptr);
        store.reset();
        VelmoraRideSyncTest::TearDown();
    }

    localbackend::LocalFriends& friends() const { return backend->get<localbackend::LocalFriends>(); }
    // A rider the backend knows by that name.
    std::string person(const std::string& email, const std::string& name)
    {
        const VelmoraSession other = sessionFor(email);
        friends().setName(other.userID, name);
        return other.userID;
    }
    // Makes the view from QML text into a window of that size.
    void makeView(const char* qml, QSize size, const QVariantMap& properties = {})
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        component = std::make_unique<QQmlComponent>(engine.get());
        component->setData(qml, QUrl(QStringLiteral("qrc:/friends-view-test.qml")));
        ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        root = qobject_cast<QQuickItem*>(component->createWithInitialProperties(properties));
        ASSERT_NE(root, nullptr);
        root->setParentItem(window->contentItem());
    }
    void settleView(int rounds = 3)
    {
        for (int i = 0; i < rounds; ++i) {
            QCoreApplication::processEvents();
            scheduler->advance(0);
        }
    }
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settleView();
    }
    // By name through the item tree, where a Repeater's rows are too.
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
    // Grabs the window in both looks into the test output folder.
    void grab(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        for (const char* choice : {"light", "dark"}) {
            appearance->setChoice(QString::fromLatin1(choice));
            settleView();
            window->grabWindow().save(folder + QLatin1Char('/') + name + QLatin1Char('-') + QLatin1String(choice) + ".png");
        }
        appearance->setChoice(QStringLiteral("light"));
        settleView();
    }

    std::shared_ptr<VelmoraRideSync> sync;
    std::unique_ptr<FriendsStore> store;
    VelmoraSession anna;
    std::unique_ptr<Appearance> appearance;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQmlComponent> component;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* root = nullptr;
};

} // namespace tarvik::testing
