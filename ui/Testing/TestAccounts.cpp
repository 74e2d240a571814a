/*
 * Builds rider accounts over in-memory stores and drives them on virtual time. `make` saves the
 * registry and hands RiderAccounts callbacks that open a rider's storage and build its model from
 * the fixture's current members. Time moves only through `advance`, which also lets Qt deliver its
 * events. The views' timed scripts share the same scheduler from construction until destruction.
 */
#include "TestAccounts.h"

#include "Design/TimedScript.h"
#include "app/RiderRegistry.h"
#include "storage/ScopedSecureStringStore.h"

#include <QCoreApplication>

namespace tarvik::testing {

QApplication& testAccountsApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    // A second application object over a plain one made earlier in the same program leaves the
    // views half set up (the later tests fail only when run after it): every test of a program
    // with views makes this one.
    if (QCoreApplication::instance())
        qFatal("a test made a QCoreApplication before the views' QApplication; call testAccountsApplication()");
    // QApplication keeps referring to argc and argv for its whole life, so they are static. The
    // application itself is never deleted and serves the later tests of the program.
    static int argc = 1;
    static char name[] = "tarvik-tests";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

void setCheckingAccount(AppModel& model, bool checking)
{
    // With no session there is no user to mark as checked, so the checked account stays empty even
    // when `checking` is false.
    const auto& session = model.velmoraSync().session();
    model.setCheckedAccount(checking || !session ? std::nullopt : std::optional(session->userID));
}

TestAccounts::TestAccounts()
{
    testAccountsApplication();
    // The views' timed scripts (the arrivals) run on the test's virtual time too.
    TimedScript::setViewScheduler(scheduler.get());
}

TestAccounts::~TestAccounts()
{
    // The scripts were given a raw pointer, so it is cleared while the scheduler member still
    // exists.
    TimedScript::setViewScheduler(nullptr);
}

RiderAccounts& TestAccounts::make(std::vector<RiderProfile> riders, std::optional<std::shared_future<void>> ready)
{
    // An empty list writes nothing and leaves the keychain as the test set it. The riders go to
    // `keychain` even when `registryStore` is set and is the one read.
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
        // A store the test planted under this id is kept; only a missing or null one is made.
        // Secure values share one keychain, parted by prefix, such as "rider.ana." for the id
        // "ana".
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
        // Keeps a share of the model, so the test can still reach it after the accounts let go of
        // it.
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
    // Gives up after 100 steps of 0.1, ten virtual seconds, so a registry that never loads cannot
    // hang the test; it may still be loading on return.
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
    // The e-mail is built first because the next line moves `id` away.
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

} // namespace tarvik::testing
