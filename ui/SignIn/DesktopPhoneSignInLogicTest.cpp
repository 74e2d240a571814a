// The backend fixtures first: they name ::testing before the shell's own testing namespace exists.
#include "account/sync/testing/VelmoraRideSyncFixture.h"

#include "DesktopPhoneSignInLogic.h"
#include "Testing/TestAccounts.h"

#include "localbackend/LocalAccounts.h"

#include <QSignalSpy>

namespace tarvik::testing {
namespace {

// The phone sign-in block over a signed-out account model talking to the local backend.
class DesktopPhoneSignInLogicTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        VelmoraRideSyncTest::SetUp();
        sync = make();
    }
    void TearDown() override
    {
        // The block goes first, because its destructor cancels the sign-in while the session still
        // exists; the session goes before the base fixture does.
        block.reset();
        sync.reset();
        VelmoraRideSyncTest::TearDown();
    }
    // The block as QML makes it: its account model first, then on screen.
    DesktopPhoneSignInLogic& show(VelmoraRideSync* over)
    {
        block = std::make_unique<DesktopPhoneSignInLogic>();
        block->classBegin();
        // Goes through the meta-object because the setter is private. Nothing starts here, as the
        // component is not complete yet; the next call starts the sign-in.
        block->setProperty("sync", QVariant::fromValue<QObject*>(over));
        block->componentComplete();
        return *block;
    }
    QString shown(const char* property) const { return block->property(property).toString(); }
    std::vector<localbackend::LocalRequest> starts() const { return backend->requestsTo("POST", QStringLiteral("v1/mobile-auth/qr")); }
    // The part of the link's path after the last slash: a path of /phone/q-12 gives q-12, the id
    // the local backend needs to approve this attempt.
    std::string phoneID() const { return QUrl(shown("link")).path().section(u'/', -1).toStdString(); }

    std::shared_ptr<VelmoraRideSync> sync;
    std::unique_ptr<DesktopPhoneSignInLogic> block;
};

TEST_F(DesktopPhoneSignInLogicTest, OnScreenTheCodeForThisComputerIsShown)
{
    show(sync.get());
    // No events have run since show(), so link and error are both still empty, which tileFor()
    // answers with the spinner.
    EXPECT_EQ(shown("tile"), QStringLiteral("spinner")) << "until the backend answers";
    pumpUntil([this] { return !shown("link").isEmpty(); });
    EXPECT_EQ(shown("tile"), QStringLiteral("code"));
    EXPECT_TRUE(shown("error").isEmpty());
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(QString::fromStdString(starts().front().json().value("device", std::string())),
              DesktopPhoneSignInLogic::deviceName());
    // The comparison above falls back to an empty string when the request has no device field, so
    // it would also pass if deviceName() were empty. This rules that out.
    EXPECT_FALSE(DesktopPhoneSignInLogic::deviceName().isEmpty());

    // Approved on the phone: signed in, and the code goes.
    accounts().approvePhone(phoneID(), "phone@example.com");
    advanceUntil(1, [this] { return sync->session().has_value(); });
    EXPECT_EQ(sync->session()->email, "phone@example.com");
    pumpUntil([this] { return shown("link").isEmpty(); });
}

TEST_F(DesktopPhoneSignInLogicTest, ABackendFailureShowsItsTextInsteadOfTheCode)
{
    show(sync.get());
    pumpUntil([this] { return !shown("link").isEmpty(); });
    // The spy starts after the first link has arrived, so it counts changes from the failure
    // onwards and not the ones that brought the code up.
    QSignalSpy state(block.get(), &DesktopPhoneSignInLogic::stateChanged);
    // One poll fails and later ones succeed, so the end of the test can see a new link without a
    // second start() from the block.
    backend->fail("POST", QStringLiteral("v1/mobile-auth/qr/poll"), localbackend::LocalFault {.status = 500, .times = 1});
    advanceUntil(1, [this] { return !shown("error").isEmpty(); });
    EXPECT_EQ(shown("error"),
              QString::fromUtf8("Phone sign-in isn\u2019t available right now. Use another option, or try again later."));
    EXPECT_TRUE(shown("link").isEmpty());
    EXPECT_EQ(shown("tile"), QStringLiteral("placeholder"));
    // A lower bound, since link and error have separate change signals on the session and both are
    // forwarded as stateChanged.
    EXPECT_GE(state.count(), 1) << "the view hears of it";

    // A fresh code comes back by itself.
    advanceUntil(1, [this] { return !shown("link").isEmpty(); });
    EXPECT_EQ(shown("tile"), QStringLiteral("code"));
}

TEST_F(DesktopPhoneSignInLogicTest, NothingStartsBeforeTheBlockIsOnScreen)
{
    // Made by hand instead of with show(), which would also complete the component. The session is
    // set while complete is still false, so setSyncObject() skips start().
    DesktopPhoneSignInLogic early;
    early.classBegin();
    early.setProperty("sync", QVariant::fromValue<QObject*>(sync.get()));
    // Time and events both move on, so that a sign-in started too early would have had its chance
    // to reach the backend before the check.
    scheduler->advance(5);
    QCoreApplication::processEvents();
    EXPECT_TRUE(starts().empty());
    EXPECT_EQ(early.property("tile").toString(), QStringLiteral("spinner"));
}

TEST_F(DesktopPhoneSignInLogicTest, LeavingTheScreenEndsTheSignIn)
{
    show(sync.get());
    pumpUntil([this] { return sync->phoneSignInURL().has_value(); });
    block.reset();
    pumpUntil([this] { return !sync->phoneSignInURL().has_value(); });
    // Counted after the link has gone, so polls made before the cancel took effect are part of the
    // baseline. Any poll in the 30 s that follow would raise the number.
    const size_t polls = backend->requestsTo("POST", QStringLiteral("v1/mobile-auth/qr/poll")).size();
    scheduler->advance(30);
    QCoreApplication::processEvents();
    EXPECT_EQ(backend->requestsTo("POST", QStringLiteral("v1/mobile-auth/qr/poll")).size(), polls) << "no more polling";
}

TEST_F(DesktopPhoneSignInLogicTest, AnotherAccountModelEndsTheFirstSignInAndStartsItsOwn)
{
    show(sync.get());
    pumpUntil([this] { return sync->phoneSignInURL().has_value(); });
    const auto other = make();
    block->setProperty("sync", QVariant::fromValue<QObject*>(other.get()));
    pumpUntil([&] { return !sync->phoneSignInURL().has_value() && other->phoneSignInURL().has_value(); });
    // One start from each session: the switch neither restarts the first sign-in nor begins the
    // second twice.
    EXPECT_EQ(starts().size(), 2u);
    EXPECT_EQ(shown("link"), other->phoneSignInURL()->toString(QUrl::FullyEncoded));
    // The second session lives only to the end of this test body, before TearDown() runs, so the
    // block is ended here and the cancelled sign-in is seen through first.
    block.reset();
    pumpUntil([&] { return !other->phoneSignInURL().has_value(); });
}

TEST(DesktopPhoneSignInTile, TheTileShowsACodeOnlyForALinkThatEncodes)
{
    const QString link = QStringLiteral("https://tarvik.example/phone/q-123456789");
    const QString failure = QStringLiteral("Phone sign-in isn\u2019t available right now.");
    // More characters than the largest QR code can hold, so the link is not empty and yet has no
    // code to draw.
    const QString unencodable(8000, QLatin1Char('x'));
    EXPECT_EQ(DesktopPhoneSignInLogic::tileFor(link, {}), QStringLiteral("code"));
    EXPECT_EQ(DesktopPhoneSignInLogic::tileFor(link, failure), QStringLiteral("code"));
    EXPECT_EQ(DesktopPhoneSignInLogic::tileFor({}, {}), QStringLiteral("spinner"));
    EXPECT_EQ(DesktopPhoneSignInLogic::tileFor({}, failure), QStringLiteral("placeholder"));
    // A link that cannot be drawn falls through to the error test: spinner without an error,
    // placeholder with one.
    EXPECT_EQ(DesktopPhoneSignInLogic::tileFor(unencodable, {}), QStringLiteral("spinner"));
    EXPECT_EQ(DesktopPhoneSignInLogic::tileFor(unencodable, failure), QStringLiteral("placeholder"));
}

} // namespace
} // namespace tarvik::testing
