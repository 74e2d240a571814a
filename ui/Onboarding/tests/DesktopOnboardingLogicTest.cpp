#include "DesktopOnboardingLogic.h"

#include "Testing/TestAccounts.h"

#include "app/AppModel.h"
#include "onboarding/RideWarmUp.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// The onboarding window's logic over a rider's model and the warm-up ride behind it, on the
// accounts' virtual time.
class DesktopOnboardingLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        accounts.make({rider("ana")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        warmUp = RideWarmUp::make(75, std::shared_ptr<const Clock>(accounts.scheduler, &accounts.scheduler->clock()));
        ASSERT_NE(warmUp, nullptr) << "the first-ride course loads";
    }
    // As QML makes it: the properties, then on screen.
    DesktopOnboardingLogic& show(bool withWarmUp = true)
    {
        logic = std::make_unique<DesktopOnboardingLogic>();
        logic->classBegin();
        logic->setProperty("appModel", QVariant::fromValue<QObject*>(model));
        if (withWarmUp)
            logic->setProperty("warmUp", QVariant::fromValue<QObject*>(warmUp.get()));
        logic->componentComplete();
        return *logic;
    }
    // What a binding on the property hears.
    std::unique_ptr<QSignalSpy> notices(const char* property) const
    {
        const QMetaObject* meta = logic->metaObject();
        const QMetaProperty p = meta->property(meta->indexOfProperty(property));
        return std::make_unique<QSignalSpy>(logic.get(), p.notifySignal());
    }

    TestAccounts accounts;
    AppModel* model = nullptr;
    std::unique_ptr<RideWarmUp> warmUp;
    std::unique_ptr<DesktopOnboardingLogic> logic;
};

// The step panel stands 238 points in from the window's right edge, centred in its height, and
// leaves 68 points above and below; a window too short for it gives it no height.
TEST(DesktopOnboardingPanel, StandsBesideTheRightEdgeCentredInTheWindow)
{
    EXPECT_EQ(DesktopOnboardingLogic::panel(1440, 900), (OnboardingPanelPlace {1202, 450, 764}));
    EXPECT_EQ(DesktopOnboardingLogic::panel(800, 100), (OnboardingPanelPlace {562, 50, 0}));
}

// The ride step offers the services onboarding connects, Strava first.
TEST(DesktopOnboardingIntegrations, TheRideStepOffersStravaAndIntervals)
{
    EXPECT_EQ(DesktopOnboardingLogic::integrations(), (QList<QString> {"strava", "intervals"}));
}

TEST_F(DesktopOnboardingLogicTest, TheAnswersAndDevicesExistOnlyOnScreen)
{
    DesktopOnboardingLogic early;
    early.classBegin();
    early.setProperty("appModel", QVariant::fromValue<QObject*>(model));
    EXPECT_EQ(early.setup(), nullptr);
    EXPECT_EQ(early.devices(), nullptr);

    DesktopOnboardingLogic& shown = show();
    ASSERT_NE(shown.setup(), nullptr);
    ASSERT_NE(shown.devices(), nullptr);
    FirstRideSetup* first = shown.setup();
    // Setting the model again keeps the answers given so far.
    shown.setProperty("appModel", QVariant::fromValue<QObject*>(model));
    EXPECT_EQ(shown.setup(), first);
}

TEST_F(DesktopOnboardingLogicTest, TheWarmUpRidesWhatTheRiderChose)
{
    DesktopOnboardingLogic& shown = show();
    shown.setup()->setFreeRide(true);
    EXPECT_TRUE(warmUp->freeRide());
    shown.setup()->setFreeRide(false);
    EXPECT_FALSE(warmUp->freeRide());
}

TEST_F(DesktopOnboardingLogicTest, TheWarmUpRollsOnceASecondWhileOnScreen)
{
    show();
    warmUp->roller().place(0, 10);
    accounts.advance(0.5);
    const double before = warmUp->roller().distanceMeters();
    accounts.advance(3);
    const double rolled = warmUp->roller().distanceMeters() - before;
    EXPECT_GT(rolled, 20);
    EXPECT_LT(rolled, 40);

    logic.reset();
    const double left = warmUp->roller().distanceMeters();
    accounts.advance(5);
    EXPECT_EQ(warmUp->roller().distanceMeters(), left) << "the warm-up stops with the window";
}

// The first ride starts only through the ride screen's start flow, with its checks: onboarding
// installs no start of its own and leaves the screen's in place.
TEST_F(DesktopOnboardingLogicTest, TheFirstRideStartsOnlyThroughTheRideScreensStart)
{
    show();
    EXPECT_FALSE(warmUp->startRide) << "no start of onboarding's own, past the flow";

    int screens = 0;
    auto other = RideWarmUp::make(75, std::shared_ptr<const Clock>(accounts.scheduler, &accounts.scheduler->clock()));
    ASSERT_NE(other, nullptr);
    other->startRide = [&](const CatalogWorkout&, int, const Route&) { ++screens; };
    logic->setProperty("warmUp", QVariant::fromValue<QObject*>(other.get()));
    ASSERT_TRUE(other->startRide);
    other->startRide(FirstRideSetup::workout(), 200, other->roller().route());
    EXPECT_EQ(screens, 1) << "the ride screens' own start stays";
    logic.reset();
}

TEST_F(DesktopOnboardingLogicTest, TheNameTagFollowsTheRidersDetails)
{
    RiderDetails details = model->riderDetails();
    details.firstName = "  Ana ";
    model->setRiderDetails(details);
    DesktopOnboardingLogic& shown = show();
    EXPECT_EQ(shown.property("firstName").toString(), QStringLiteral("Ana"));

    // The profile sync the onboarding starts brings a name: the tag shows it.
    const auto heard = notices("firstName");
    details.firstName = "Anna";
    details.country = "SE";
    model->setRiderDetails(details);
    EXPECT_GE(heard->count(), 1) << "the view hears of the new name";
    EXPECT_EQ(shown.property("firstName").toString(), QStringLiteral("Anna"));
    EXPECT_EQ(shown.property("country").toString(), QStringLiteral("SE"));
}

} // namespace
} // namespace tarvik::testing
