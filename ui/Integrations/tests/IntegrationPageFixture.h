#pragma once

// The backend fixtures first: they name ::testing before the shell's own testing namespace exists.
#include "account/client/testing/ServicePageBrowser.h"
#include "account/sync/testing/VelmoraRideSyncFixture.h"

#include "DeskIntegrationBrowser.h"
#include "account/client/BrowserCallback.h"
#include "Testing/QmlViewHost.h"
#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "localbackend/LocalAccounts.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvik::testing {

// A service page alone in a window over a rider's app model whose account session and backend
// client talk to the local backend (its authorisation pages stand in for the browser), on
// virtual time. The test signs in, shapes the account at the backend and loads its page.
class IntegrationPageTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        VelmoraRideSyncTest::SetUp();
        browser = std::make_shared<testing_support::ServicePageBrowser>(*backend);
        DeskIntegrationBrowser::use(browser);
        AppEnvironment environment = environments(testing_support::TestEnvironment::memorySpace(), client);
        environment.standardSettings = standard;
        app = AppModel::make(std::move(environment), client);
        host = std::make_unique<QmlViewHost>();
    }
    void TearDown() override
    {
        host.reset();
        app.reset();
        DeskIntegrationBrowser::use(nullptr);
        VelmoraRideSyncTest::TearDown();
    }

    VelmoraSession signIn(const std::string& email = "anna@example.com")
    {
        session = sessionFor(email);
        app->velmoraSync().acceptSession(session, std::nullopt);
        return session;
    }
    Json& user() { return accounts().user(session.userID); }
    // `state` of the signed-in account's connection of `provider`, with extra members.
    void keep(const std::string& provider, const std::string& state, Json extra = Json::object())
    {
        Json record {{"state", state}};
        for (const auto& [key, value] : extra.items())
            record[key] = value;
        user()["integrations"][provider] = record;
    }
    // Loads `type` with the app model into a window of that size.
    void load(const char* type, QSize size = {760, 900}, const char* extra = "")
    {
        const QByteArray qml = QByteArray("import QtQuick\nimport Tarvik.Integrations\n") + type + " { " + extra + " }";
        ASSERT_TRUE(host->load(qml, size, {{"appModel", QVariant::fromValue<QObject*>(app.get())}})) << host->errors.toStdString();
    }
    // Pumps the network, the view and due virtual work until `done` holds.
    void waitFor(const std::function<bool()>& done)
    {
        pumpUntil([&] {
            host->settle();
            return done();
        });
    }
    // A fault that answers `status`, or that holds the real answer back for a minute.
    static localbackend::LocalFault answering(int status)
    {
        localbackend::LocalFault fault;
        fault.status = status;
        return fault;
    }
    static localbackend::LocalFault heldBack()
    {
        localbackend::LocalFault fault;
        fault.delayMilliseconds = 60000;
        fault.afterHandling = true;
        return fault;
    }
    // The address the "Authorize tarvik" link of the authorisation page at `page` goes to, as the
    // rider's browser would follow it; invalid when the page has none.
    QUrl authorized(const QUrl& page) const
    {
        const QByteArray target = page.path(QUrl::FullyEncoded).toLatin1() + "?" + page.query(QUrl::FullyEncoded).toLatin1();
        const auto shown = backend->respond(localbackend::LocalBackend::request("GET", target, {}, {}));
        if (!shown || shown->status != 200)
            return {};
        const auto link = QRegularExpression(QStringLiteral("<a id=\"authorize\" href=\"([^\"]*)\""))
                              .match(QString::fromUtf8(shown->body));
        return link.hasMatch() ? QUrl(link.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"))) : QUrl();
    }
    // Connects from `page` with the browser's opened addresses collected in `opened`, then leaves
    // the page while the service's authorisation page is still open: the wait ends, and the answer
    // the browser still sends is refused without a call to the backend. `settled` waits for the
    // page's first status.
    void leaveWhileTheBrowserIsOpen(const char* page, const char* connectButton, std::vector<QUrl>& opened,
                                    const std::function<void()>& settled)
    {
        DeskIntegrationBrowser::use(nullptr);
        BrowserCallback::setOpener([&opened](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        signIn();
        load(page);
        settled();
        host->click(host->visibleItem(connectButton));
        waitFor([&opened] { return !opened.empty(); });
        ASSERT_TRUE(BrowserCallback::isPending());
        const QUrl answer = authorized(opened.front());
        ASSERT_TRUE(answer.isValid());

        host.reset();
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
            scheduler->runDue();
        }
        EXPECT_FALSE(BrowserCallback::isPending());
        EXPECT_FALSE(BrowserCallback::deliver(answer));
        scheduler->runDue();
        EXPECT_TRUE(backend->requestsTo("POST", QStringLiteral("v1/integrations/{provider}/complete")).empty());
    }
    bool shows(const char* objectName) const { return host->visibleItem(objectName) != nullptr; }
    QString textOf(const char* objectName) const { return host->text(objectName); }
    QString textIn(const char* container, const char* objectName) const
    {
        auto* outer = host->visibleItem(container);
        auto* inner = outer ? QmlViewHost::itemIn(outer, objectName) : nullptr;
        return inner ? inner->property("text").toString() : QString();
    }
    QObject* logic() const { return host->root->property("logic").value<QObject*>(); }

    testing_support::TestEnvironment environments {scheduler};
    std::shared_ptr<InMemoryKeyValueStore> standard = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<testing_support::ServicePageBrowser> browser;
    std::shared_ptr<AppModel> app;
    std::unique_ptr<QmlViewHost> host;
    VelmoraSession session;
};

} // namespace tarvik::testing
