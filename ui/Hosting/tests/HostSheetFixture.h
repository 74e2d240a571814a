#pragma once

// The host-a-ride sheet alone in a window, as the home presents it: Ana's rider and home logic
// over the local backend (her session adopted there, so it holds as time passes, and the home's
// events and clubs talking to it), the sheet shown while the home holds a draft, virtual time.

#include "Home/DesktopHomeLogic.h"
#include "Hosting/DeskHostRideSheetLogic.h"
#include "Testing/QmlViewHost.h"
#include "Testing/TestAccounts.h"

#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "app/testing/AppEnvironmentTestFixture.h"
#include "events/store/DeskSocial.h"
#include "events/live/DeskSocialClient.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalClubs.h"
#include "localbackend/LocalEvents.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"

#include <QDateTime>
#include <QMetaProperty>
#include <QQuickItem>
#include <QSequentialIterable>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarvik::testing {

// The view host, searched as the rider sees the window: popups in its overlay too, and an item
// counts as shown only when it and every item above it are visible and not transparent (the
// sheet keeps the step it does not show at opacity 0).
struct HostSheetWindow : QmlViewHost {
    QList<QQuickItem*> items(const char* objectName) const
    {
        QList<QQuickItem*> found;
        if (window)
            collect(window->contentItem(), QString::fromLatin1(objectName), found);
        return found;
    }
    QQuickItem* item(const char* objectName) const
    {
        const auto found = items(objectName);
        return found.isEmpty() ? nullptr : found.first();
    }
    QQuickItem* visibleItem(const char* objectName) const
    {
        for (auto* found : items(objectName))
            if (shown(found))
                return found;
        return nullptr;
    }
    QString text(const char* objectName) const
    {
        auto* found = visibleItem(objectName);
        return found ? found->property("text").toString() : QString();
    }
    static bool shown(QQuickItem* item)
    {
        for (auto* at = item; at; at = at->parentItem())
            if (!at->isVisible() || at->opacity() <= 0)
                return false;
        return true;
    }
};

class HostSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The backend's events run on the test's virtual time.
        events().setClock([this] {
            return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(accounts.scheduler->now().unixSeconds()), QTimeZone::utc());
        });
        local.get<localbackend::LocalAccounts>().adopt("token", "ana", "ana@example.com");
        auto client = testing_support::directClient(local);
        accounts.backend = client;
        // An onboarded rider, signed in and ready.
        auto store = std::make_shared<InMemoryKeyValueStore>();
        store->write(AppModel::onboardingCompletedKey, "true");
        accounts.stores["ana"] = store;
        accounts.make({rider("ana", std::nullopt, "Ana Berg")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
        model->setPhase(AppModelPhase::ready);
        home = std::make_unique<DesktopHomeLogic>();
        home->setAccountsObject(accounts.accounts.get());
        home->setAppModelObject(model);
        ASSERT_NE(home->shell(), nullptr);
        const VelmoraSession ana {"token", "ana", "ana@example.com"};
        home->social()->setService(
            std::make_shared<const DeskSocialClient>(*client),
            [ana]() -> std::optional<VelmoraSession> { return ana; }, accounts.scheduler);
        ASSERT_TRUE(view.load(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Hosting
            Rectangle {
                id: root
                required property QtObject home
                color: Desk.bg
                DeskModalPresenter {
                    center: root.home.modal
                    presented: root.home.hasHostDraft
                    onCloseRequested: root.home.closeHostDraft()
                    dialog: Component { DeskHostRideSheet { home: root.home } }
                }
                DeskModalLayer { anchors.fill: parent; center: root.home.modal }
            })",
                              {1280, 860}, {{QStringLiteral("home"), QVariant::fromValue<QObject*>(home.get())}}))
            << view.errors.toStdString();
    }
    void TearDown() override { model->shutdown(); }

    localbackend::LocalEvents& events() { return local.get<localbackend::LocalEvents>(); }
    localbackend::LocalClubs& clubs() { return local.get<localbackend::LocalClubs>(); }
    Date now() const { return accounts.scheduler->now(); }

    // Opens the sheet on a draft, as the events and clubs pages do.
    void open(const DeskHostDraft& draft)
    {
        home->setHostDraft(draft);
        view.settle();
        for (const QString& warning : view.warnings)
            ADD_FAILURE() << warning.toStdString();
        ASSERT_NE(view.visibleItem("hostRideSheet"), nullptr);
    }
    DeskHostDraft newRide() const { return DeskHostDraft::newRide(now(), RideAnalysisLocale::calendar()); }
    DeskHostRideSheetLogic* sheet() const
    {
        auto* item = view.item("hostRideSheet");
        return item ? qobject_cast<DeskHostRideSheetLogic*>(item->property("sheetLogic").value<QObject*>()) : nullptr;
    }
    bool shown(const char* name) const { return view.visibleItem(name) != nullptr; }
    bool enabled(const char* name) const
    {
        auto* item = view.visibleItem(name);
        return item && item->isEnabled();
    }
    void click(const char* name)
    {
        auto* item = view.visibleItem(name);
        ASSERT_NE(item, nullptr) << name;
        view.click(item);
    }
    void type(const QString& text)
    {
        for (const QChar c : text) {
            QTest::keyClick(view.window.get(), c.toLatin1());
            view.settle();
        }
    }
    // Virtual time forward, the window settling after.
    void advance(double seconds)
    {
        accounts.scheduler->advance(seconds);
        view.settle();
    }
    // The segment of a choice with that text.
    QQuickItem* segment(const char* choice, const QString& label) const
    {
        auto* holder = view.visibleItem(choice);
        return holder ? segmentIn(holder, label) : nullptr;
    }
    static QQuickItem* segmentIn(QQuickItem* at, const QString& label)
    {
        if (at->objectName() == QLatin1String("choiceSegment")) {
            auto* content = at->property("contentItem").value<QQuickItem*>();
            if (content && content->property("text").toString() == label)
                return at;
        }
        for (auto* child : at->childItems())
            if (auto* found = segmentIn(child, label))
                return found;
        return nullptr;
    }
    void choose(const char* choice, const QString& label)
    {
        auto* item = segment(choice, label);
        ASSERT_NE(item, nullptr) << choice << " " << label.toStdString();
        view.click(item);
    }
    // The button of a stepper ("stepperLess", "stepperMore") inside the named item.
    QQuickItem* within(const char* holder, const char* name) const
    {
        auto* item = view.visibleItem(holder);
        return item ? QmlViewHost::itemIn(item, name) : nullptr;
    }
    std::string stepStates() const
    {
        std::string out;
        for (const DeskHostStepRow& step : sheet()->steps())
            out += step.state.toStdString() + " ";
        return out;
    }
    std::string hostedIDTitled(const std::string& title)
    {
        for (const Json& event : events().events())
            if (event.value("title", std::string()) == title)
                return event.value("id", std::string());
        return {};
    }
    // The id of the first course the course step offers.
    QString firstCourse() const
    {
        auto* step = view.visibleItem("hostCourseStep");
        auto* rows = step ? step->property("courseList").value<QObject*>() : nullptr;
        // The cards are the course step's own typed rows: read the first one's id by name.
        const QVariant routes = rows ? rows->property("routes") : QVariant();
        if (!routes.canConvert<QSequentialIterable>())
            return {};
        const QSequentialIterable cards = routes.value<QSequentialIterable>();
        if (cards.size() == 0)
            return {};
        const QVariant card = cards.at(0);
        const QMetaObject* meta = card.metaType().metaObject();
        const int id = meta ? meta->indexOfProperty("id") : -1;
        return id < 0 ? QString() : meta->property(id).readOnGadget(card.constData()).toString();
    }

    localbackend::LocalBackend local;
    TestAccounts accounts;
    testing_support::RideStorageFolder storage {accounts.environments};
    AppModel* model = nullptr;
    std::unique_ptr<DesktopHomeLogic> home;
    HostSheetWindow view;
};

} // namespace tarvik::testing
