// The accounts' message over a rider's home, through the real main window over the real rider
// accounts and models, on virtual time: a rider picked while the keychain refuses to keep the
// change is told once, near the bottom edge clear of the top bar, never over the quit question,
// and the message goes by itself six seconds after it showed or at "Dismiss"; a later message
// takes its place with six seconds of its own.

#include "Home/DesktopHomeLogic.h"
#include "MainWindowQuit.h"
#include "RiderRootLogic.h"
#include "ShellFixture.h"

#include "app/DesktopAppDelegate.h"
#include "app/RiderRegistry.h"
#include "foundation/SecureStoreError.h"
#include "training/UserDefaultsFTPRepository.h"

#include <QTest>

namespace tarvik::testing {
namespace {

// The riders' keychain, which refuses writes with that status while `refusal` is set.
class RefusingKeychain final : public SecureStringStore {
public:
    std::optional<std::string> read(std::string_view key) override { return kept.read(key); }
    void write(std::string_view key, std::string_view value) override
    {
        if (refusal)
            throw SecureStoreError::keychain(*refusal);
        kept.write(key, value);
    }
    void remove(std::string_view key) override { kept.remove(key); }

    InMemorySecureStringStore kept;
    std::optional<int> refusal;
};

class RiderNoticeJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        accounts.registryStore = keychain;
        for (const char* id : {"ana", "ben"}) {
            auto store = std::make_shared<InMemoryKeyValueStore>();
            store->write(AppModel::onboardingCompletedKey, "true");
            // Onboarded riders have an FTP: each opens on the home, with no first-ride warm-up.
            UserDefaultsFTPRepository(store).replace(FTPHistory::empty.recording(230, Date(790000000)));
            accounts.stores[id] = store;
        }
        RiderRegistry {{rider("ana", std::nullopt, "Ana Berg"), rider("ben", std::nullopt, "Ben Ortiz")}, std::nullopt}.save(*keychain);
        DesktopAppDelegate::Seams seams;
        seams.terminate = [] {};
        seams.clock = accounts.scheduler;
        delegate = std::make_unique<DesktopAppDelegate>(seams);
        riders = &accounts.make({});
        delegate->setAccounts(riders);
        main = std::make_unique<ShellWindow>(*riders, delegate.get());
        quitOnClose = std::make_unique<MainWindowQuit>(*delegate, main->window());
        main->settle();
        ASSERT_NE(main->visibleItem("riderTile_ana"), nullptr);
    }
    void TearDown() override
    {
        quitOnClose.reset();
        main.reset();
    }

    QQuickItem* notice() const { return main->visibleItem("accountsError"); }
    void wait(double seconds)
    {
        for (double left = seconds; left > 1e-9; left -= 0.25) {
            accounts.advance(std::min(left, 0.25));
            main->settle();
        }
    }
    // The rider picks `id` on the picker while the keychain refuses to keep the change with
    // `status`: the rider opens, the accounts say the riders were not kept.
    void pickUnkept(const char* id, int status)
    {
        keychain->refusal = status;
        const std::string tile = std::string("riderTile_") + id;
        QQuickItem* found = main->visibleItem(tile.c_str());
        ASSERT_NE(found, nullptr) << tile;
        main->click(found);
        // Signed in and ready, the rider opens on the home.
        AppModel* model = accounts.model();
        ASSERT_NE(model, nullptr);
        model->velmoraSync().acceptSession({"token", id, std::string(id) + "@example.com"}, std::nullopt);
        setCheckingAccount(*model, false);
        // The rider's arrival plays; the notice waits for it.
        for (int i = 0; i < 200 && riders->arriving().has_value(); ++i)
            wait(0.25);
        ASSERT_FALSE(riders->arriving().has_value());
        // The launch steps of the rider's model ran meanwhile; its home is ready.
        model->setPhase(AppModelPhase::ready);
        main->settle();
        ASSERT_NE(main->visibleItem("homeView"), nullptr);
        ASSERT_TRUE(riders->error().has_value());
    }
    // Back to the picker with "Switch Profile…" (Ctrl+Shift+R).
    void switchProfile()
    {
        keychain->refusal.reset();
        QTest::keyClick(main->window(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        wait(0.5);
        ASSERT_NE(main->visibleItem("riderTile_ben"), nullptr);
    }

    TestAccounts accounts;
    std::shared_ptr<RefusingKeychain> keychain = std::make_shared<RefusingKeychain>();
    std::unique_ptr<DesktopAppDelegate> delegate;
    RiderAccounts* riders = nullptr;
    std::unique_ptr<ShellWindow> main;
    std::unique_ptr<MainWindowQuit> quitOnClose;
};

TEST_F(RiderNoticeJourney, AMessageShowsClearOfTheTopBarNeverOverTheQuitQuestionAndGoesBySixSecondsLater)
{
    pickUnkept("ana", -25308);
    QQuickItem* shown = notice();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(main->text("accountsErrorText").startsWith(QString::fromUtf8(RiderAccounts::notSavedPrefix)))
        << main->text("accountsErrorText").toStdString();
    // Near the bottom edge, nowhere near the top bar's navigation.
    QQuickItem* topBar = main->visibleItem("desktopTopBar");
    ASSERT_NE(topBar, nullptr);
    const double top = shown->mapToScene(QPointF(0, 0)).y();
    EXPECT_GT(top, topBar->mapToScene(QPointF(0, topBar->height())).y());
    EXPECT_GT(top, main->window()->height() / 2.0);

    // The quit question lies over everything: the notice is not over it.
    QTest::keyClick(main->window(), Qt::Key_Q, Qt::ControlModifier);
    main->settle();
    ASSERT_NE(main->visibleItem("quitDialog"), nullptr);
    EXPECT_EQ(notice(), nullptr);
    main->key(Qt::Key_Escape);
    ASSERT_EQ(main->visibleItem("quitDialog"), nullptr);

    wait(RiderRootLogic::noticeSeconds - 0.5);
    EXPECT_NE(notice(), nullptr);
    main->saveImage(QStringLiteral("rider-notice-light.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("rider-notice-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();
    wait(0.75);
    EXPECT_EQ(notice(), nullptr);
    // And it stays gone.
    wait(30);
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(RiderNoticeJourney, ALaterMessageTakesThePlaceWithItsOwnTimeAndDismissRemovesItAtOnce)
{
    pickUnkept("ana", -25308);
    ASSERT_NE(notice(), nullptr);
    const QString first = main->text("accountsErrorText");
    wait(2);

    // Another rider, another refusal: its message takes the place of the first, one at a time,
    // with six seconds of its own from when it shows.
    switchProfile();
    pickUnkept("ben", -25293);
    ASSERT_NE(notice(), nullptr);
    EXPECT_NE(main->text("accountsErrorText"), first);
    EXPECT_EQ(main->items("accountsError").size(), 1);
    wait(RiderRootLogic::noticeSeconds - 0.5);
    EXPECT_NE(notice(), nullptr);
    wait(0.75);
    EXPECT_EQ(notice(), nullptr);

    // "Dismiss" takes the next one away at once, and nothing comes back when its time runs out.
    switchProfile();
    pickUnkept("ana", -25300);
    ASSERT_NE(notice(), nullptr);
    main->click(main->visibleItem("accountsErrorDismiss"));
    EXPECT_EQ(notice(), nullptr);
    wait(RiderRootLogic::noticeSeconds + 1);
    EXPECT_EQ(notice(), nullptr);
}

} // namespace
} // namespace tarvik::testing
