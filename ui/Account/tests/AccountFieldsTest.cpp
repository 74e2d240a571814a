// The account editors over a real rider model: what each typed or picked value stores, what is
// refused without a save, how a failed save is reported, and where an FTP change goes next.

#include "AccountFields.h"

#include "Testing/TestAccounts.h"
#include "account/RiderDetails.h"
#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "foundation/KeyValueStoreJson.h"
#include "ride/engine/RidePlanReadout.h"
#include "ride/history/RidePageServices.h"
#include "testing/ScriptedKeyValueStore.h"
#include "training/RiderDetailsStore.h"
#include "training/RiderWeightUnit.h"
#include "training/TrainingZones.h"
#include "training/UserDefaultsFTPRepository.h"
#include "training/Workout.h"
#include "training/WorkoutSchedule.h"
#include "training/testing/RiderWeightUnitInternals.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <cmath>

namespace tarvik::testing {
namespace {

// Each test gets its own store, model and editor, starting from an FTP of 240 and metric units.
// Tests drive the editor and then read the model or the store, so they check what was really kept
// and not only the return value.
class AccountFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        // The unit setting is static and outlives a test, so it is set here and again on the way
        // out.
        RiderWeightUnitInternals::setImperial(false);
        // The store is filled before the model is made, so the model starts with onboarding done
        // and one FTP entry.
        store->values.write(AppModel::onboardingCompletedKey, "1");
        UserDefaultsFTPRepository(std::shared_ptr<KeyValueStore>(store)).record(240, Date(1000));
        space.store = store;
        space.secure = std::make_shared<InMemorySecureStringStore>();
        model = AppModel::make(environments(space, testing_support::unconfiguredClient()), testing_support::unconfiguredClient());
        // Lets work that is already due, and Qt events already queued, run before the editor is
        // attached.
        scheduler->advance(0);
        QCoreApplication::processEvents();
        fields.setAppModel(model.get());
        // A fixed locale keeps number reading independent of the computer that runs the tests.
        fields.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // The editor is a member and outlives this function, so it lets go of the model before the
        // model shuts down.
        fields.setAppModel(nullptr);
        model->shutdown();
        RiderWeightUnitInternals::setImperial(false);
    }

    // Reads the newest entry; the history must not be empty, which the entry recorded in the
    // set-up ensures.
    int ftp() const { return model->ftpHistory().entries.back().watts; }
    // Only the presence of the key counts, not the value stored under it.
    bool pending(std::string_view key) const { return store->values.read(key).has_value(); }
    // Saving a starting value can itself leave these marks, so tests clear them before the step
    // they check.
    void clearPending()
    {
        store->values.remove(RiderDetailsStore::profileSyncPendingKey);
        store->values.remove(RiderDetailsStore::weightSyncPendingKey);
    }

    std::shared_ptr<ScriptedKeyValueStore> store = std::make_shared<ScriptedKeyValueStore>();
    // Declared before the environments, which take it in their initialiser; members are built in
    // the order they are declared.
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space;
    std::shared_ptr<AppModel> model;
    AccountFields fields;
};

TEST_F(AccountFieldsTest, TypedFTPIsStoredWithinItsRangeAndRefusedOutsideIt)
{
    struct Case {
        const char* locale;
        const char* typed;
        std::optional<int> stored; // none: refused, the FTP stays 240
    };
    // Fractions are rounded before the range of 20 to 700 is applied: "249,6" in German stores
    // 250, while "19,4" becomes 19 and is refused. The same "250,0" is 250 in German and refused
    // in English.
    const Case cases[] = {
        {"en_US", "250", 250},
        {"en_US", " 260 ", 260},
        {"en_US", "+270", 270},
        {"en_US", "20", 20},
        {"en_US", "700", 700},
        {"en_US", "19", {}},
        {"en_US", "701", {}},
        {"en_US", "", {}},
        {"en_US", "abc", {}},
        {"en_US", "250 W", {}},
        {"en_US", "2e2", {}},
        {"en_US", "250.0", 250},
        {"de_DE", "250,0", 250},
        {"de_DE", "249,6", 250},
        {"de_DE", "1.250", {}},
        {"en_US", "250,0", {}},
        {"de_DE", "19,4", {}},
        {"de_DE", "-250", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + "\"");
        // Puts the FTP back to 240 for each row, so a refused row cannot pass on a value left by
        // the row before. The marks are cleared after it, as this save may set one.
        model->saveFTP(240);
        clearPending();
        fields.setLocale(QLocale(QString::fromLatin1(c.locale)));
        // Created after the reset, so it counts only the reports of this one commit.
        QSignalSpy reports(&fields, &AccountFields::reported);
        const bool taken = fields.commitFTP(QString::fromUtf8(c.typed));
        EXPECT_EQ(taken, c.stored.has_value());
        EXPECT_EQ(ftp(), c.stored.value_or(240));
        // A refusal is silent: no save, no report, nothing left for the account to learn.
        EXPECT_EQ(reports.size(), c.stored ? 1 : 0);
        // A mark is expected only if the FTP really changes; a row storing 240 again would expect
        // none.
        EXPECT_EQ(pending(RiderDetailsStore::profileSyncPendingKey), c.stored.has_value() && *c.stored != 240);
    }
}

// Empty text is a valid entry here, unlike for the FTP: it is taken and removes the stored rate,
// whereas a refused text leaves 175 in place.
TEST_F(AccountFieldsTest, MaxHeartRateIsStoredClearedOrRefused)
{
    struct Case {
        const char* locale;
        const char* typed;
        bool taken;
        std::optional<int> stored;
    };
    // The limits 100 and 230 are themselves accepted. A half is rounded up, so the German "180,5"
    // stores 181.
    const Case cases[] = {
        {"en_US", "180", true, 180},
        {"en_US", "100", true, 100},
        {"en_US", "230", true, 230},
        {"en_US", "99", false, 175},
        {"en_US", "231", false, 175},
        {"en_US", "fast", false, 175},
        {"en_US", "", true, {}},
        {"en_US", "   ", true, {}},
        {"de_DE", "181,0", true, 181},
        {"de_DE", "180,5", true, 181},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + "\"");
        // Stops the test if this fails, since the refused rows would prove nothing without 175
        // stored.
        ASSERT_TRUE(model->saveMaxHeartRate("175"));
        fields.setLocale(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(fields.commitMaxHeartRate(QString::fromUtf8(c.typed)), c.taken);
        EXPECT_EQ(model->riderDetails().maxHeartRate, c.stored);
    }
}

// Without a birthday the prompt falls back to 190 and the caption asks for the date. With an age
// of 40 both show 180, which is 220 less the age.
TEST_F(AccountFieldsTest, TheHeartRatePromptAndCaptionFollowTheBirthday)
{
    EXPECT_EQ(fields.maxHeartRatePrompt(), "190");
    EXPECT_EQ(fields.maxHeartRateCaption(), "Add your birthday for an estimate.");
    RiderDetails details = model->riderDetails();
    details.dateOfBirth = "1986-01-15"; // 40 on the test's day in 2026
    model->saveRiderDetails(details);
    EXPECT_EQ(fields.maxHeartRatePrompt(), "180");
    EXPECT_EQ(fields.maxHeartRateCaption(), "About 180 bpm from your age. Leave empty to use it.");
}

TEST_F(AccountFieldsTest, WeightCommitsWholeNumbersInTheRangeOfTheShownUnit)
{
    struct Case {
        bool imperial;
        const char* committed;
        std::optional<double> storedKG; // none: refused, 72.4 kg stays
    };
    // The pound limits are the whole numbers inside 35 to 250 kg: 78 lb is about 35.38 kg and is
    // stored, 77 lb is about 34.93 kg and is refused, and 552 lb is about 250.38 kg and is refused
    // too.
    const Case cases[] = {
        {false, "72", 72.0},
        {false, "35", 35.0},
        {false, "250", 250.0},
        {false, "34", {}},
        {false, "251", {}},
        {false, "7x", {}},
        {true, "176", 176 / 2.20462},
        {true, "78", 78 / 2.20462},
        {true, "77", {}},
        {true, "552", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.imperial ? "lb " : "kg ") + c.committed);
        // Set before the commit, because the same text means a different weight in each unit.
        RiderWeightUnitInternals::setImperial(c.imperial);
        model->saveRiderWeightKG(72.4, true);
        // The starting weight saved just above must not count as the mark that the commit is
        // expected to leave.
        clearPending();
        EXPECT_EQ(fields.saveWeight(QString::fromLatin1(c.committed)), c.storedKG.has_value());
        EXPECT_NEAR(model->riderWeightKG(), c.storedKG.value_or(72.4), 1e-9);
        EXPECT_EQ(pending(RiderDetailsStore::weightSyncPendingKey), c.storedKG.has_value());
    }
}

TEST_F(AccountFieldsTest, TheWeightIsShownRoundedInTheLocaleUnit)
{
    model->saveRiderWeightKG(75, true);
    RiderWeightUnitInternals::setImperial(true);
    EXPECT_EQ(fields.weightDisplay(), 165); // 165.35 lb
    model->saveRiderWeightKG(35, true);
    EXPECT_EQ(fields.weightDisplay(), 77); // one below the pound range: committing it saves nothing
    EXPECT_FALSE(fields.saveWeight(QString::number(fields.weightDisplay())));
    // The exact 35 survives. Had the shown 77 been stored, the weight would have drifted to about
    // 34.93 kg merely by opening and closing the editor.
    EXPECT_DOUBLE_EQ(model->riderWeightKG(), 35);
    RiderWeightUnitInternals::setImperial(false);
    model->saveRiderWeightKG(72.4, true);
    EXPECT_EQ(fields.weightDisplay(), 72);
}

// The edits run one after another on the same profile, so each later save also has the chance to
// damage an earlier field.
TEST_F(AccountFieldsTest, ProfileEditsSaveOneFieldAndMarkTheProfileForTheAccount)
{
    EXPECT_TRUE(fields.commitFirstName(QStringLiteral("  Ana \n")));
    EXPECT_EQ(model->riderDetails().firstName, "Ana");
    EXPECT_TRUE(pending(RiderDetailsStore::profileSyncPendingKey));
    EXPECT_TRUE(fields.commitLastName(QStringLiteral("Berg")));
    // A cleared name is stored as an empty string, while a cleared birthday further down becomes
    // no value at all.
    EXPECT_TRUE(fields.commitLastName(QString()));
    EXPECT_EQ(model->riderDetails().lastName, "");
    fields.selectSex(QStringLiteral("female"));
    EXPECT_EQ(model->riderDetails().sex, RiderSex::female);
    // An unknown choice is ignored and does not reset the earlier one.
    fields.selectSex(QStringLiteral("nonsense"));
    EXPECT_EQ(model->riderDetails().sex, RiderSex::female);
    fields.commitCountry(QStringLiteral("SI"));
    EXPECT_EQ(model->riderDetails().country, "SI");
    EXPECT_TRUE(fields.commitBirthday(QStringLiteral("1990-03-05")));
    EXPECT_EQ(model->riderDetails().dateOfBirth, "1990-03-05");
    EXPECT_TRUE(fields.commitBirthday(QString()));
    EXPECT_EQ(model->riderDetails().dateOfBirth, std::nullopt);
    // The name and country set earlier must still be there after the later edits, which shows that
    // a save changes only its own field.
    EXPECT_EQ(model->riderDetails().firstName, "Ana");
    EXPECT_EQ(model->riderDetails().country, "SI");
}

TEST_F(AccountFieldsTest, AFailedSaveIsReportedAndRefusedSoTheFieldShowsTheStoredValue)
{
    // Switched on only now, because the set-up needs its own writes to succeed.
    store->failsWrites = true;
    QSignalSpy reports(&fields, &AccountFields::reported);
    EXPECT_FALSE(fields.commitFirstName(QStringLiteral("Ana")));
    EXPECT_EQ(model->riderDetails().firstName, "");
    ASSERT_EQ(reports.size(), 1);
    // The first value of a report says whether the save failed, the second carries the text to
    // show.
    EXPECT_TRUE(reports[0][0].toBool());
    EXPECT_EQ(reports[0][1].toString(), "disk full");

    EXPECT_FALSE(fields.commitFTP(QStringLiteral("260")));
    // The model must not keep the new FTP in memory when storing it failed.
    EXPECT_EQ(ftp(), 240);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports[1][0].toBool());

    store->failsWrites = false;
    EXPECT_TRUE(fields.commitFTP(QStringLiteral("260")));
    ASSERT_EQ(reports.size(), 3);
    // A success is reported as well, so that a failure shown earlier can be taken away.
    EXPECT_FALSE(reports[2][0].toBool());
}

TEST_F(AccountFieldsTest, BirthdayBoxesReadOnlyRealDatesInTheAllowedYears)
{
    struct Case {
        const char *day, *month, *year;
        const char* date; // "" for none
    };
    // One-digit days and months are padded to two digits. Days that do not exist, a three-digit
    // year, and the years 1920 and 2020, which lie outside the allowed span, all give an empty
    // text.
    const Case cases[] = {
        {"05", "03", "1990", "1990-03-05"},
        {"5", "3", "1990", "1990-03-05"},
        {"31", "02", "1990", ""},
        {"01", "13", "1990", ""},
        {"05", "03", "199", ""},
        {"05", "03", "1920", ""},
        {"05", "03", "2020", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.day) + "." + c.month + "." + c.year);
        EXPECT_EQ(fields.birthdayOf(QString::fromLatin1(c.day), QString::fromLatin1(c.month), QString::fromLatin1(c.year)),
                  QString::fromLatin1(c.date));
    }
    EXPECT_EQ(fields.birthdayBoxes(QStringLiteral("1990-03-05")), QStringList({"05", "03", "1990"}));
    // An incomplete date fills none of the boxes, not even the year and month it does contain.
    EXPECT_EQ(fields.birthdayBoxes(QStringLiteral("1990-03")), QStringList({"", "", ""}));
    // Letters are dropped before the limit of 4 is counted, so the second 9 still fits and the 0
    // does not. Digits of other scripts count as digits and are kept as typed.
    EXPECT_EQ(AccountFields::cleanDigits(QStringLiteral("1a9٣9x0"), 4), QStringLiteral("19٣9"));
}

TEST_F(AccountFieldsTest, LevelButtonsEstimateFromTheWeightAndOutOfRangePicksDoNothing)
{
    model->saveRiderWeightKG(72, true);
    QList<int> watts;
    for (const AccountLevelRow& level : fields.levels())
        watts << level.watts;
    // The watts grow with the weight and come in steps of 5: the top level fits 4.2 watts per kg,
    // where 72 kg gives 302.4, shown as 300, and 250 kg gives 1050.
    EXPECT_EQ(watts, QList<int>({145, 180, 215, 260, 300}));
    fields.pickFTP(260);
    EXPECT_EQ(ftp(), 260);
    model->saveRiderWeightKG(250, true);
    EXPECT_EQ(fields.levels().back().watts, 1050);
    // A heavy rider's estimate can exceed the FTP limit of 700. Such a pick leaves the 260 from
    // before.
    fields.pickFTP(1050);
    EXPECT_EQ(ftp(), 260);
}

// Follows one typed FTP through the value a ride reads, the zone limits and a workout's target, so
// a reader still using the old FTP would show up.
TEST_F(AccountFieldsTest, AnFTPChangeReachesThePowerZonesAndTheNextRidesTargets)
{
    ASSERT_TRUE(fields.commitFTP(QStringLiteral("300")));
    const int rideFTP = RidePageServices::currentFTP(*model);
    EXPECT_EQ(rideFTP, 300);
    const TrainingZoneSet zones = model->environment().trainingZones->power(rideFTP);
    // The limits are 55, 75, 90, 105, 120 and 150 percent of 300.
    EXPECT_EQ(zones.upperBounds, std::vector<int>({165, 225, 270, 315, 360, 450}));
    Workout workout;
    workout.name = "Tempo";
    workout.blocks = {WorkoutBlock::steady(600, 0.8)};
    // The target is 0.8 of 300. That it equals the starting FTP is chance: a target worked out
    // from the old 240 would be 192.
    EXPECT_EQ(RidePlanReadout::targetWatts(WorkoutSchedule(workout), rideFTP, 1.0, 60), 240);
}

// Needs no model or fixture, since the function works only on the text and the locale handed to
// it.
TEST(AccountNumberText, ReadsTheLocaleDecimalAsTheRiderMeantIt)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(AccountFields::wholeNumberText(QStringLiteral("72,5"), german), "73");
    // A point is read as the decimal sign in German too, while a comma in English is not.
    EXPECT_EQ(AccountFields::wholeNumberText(QStringLiteral("72.5"), german), "73");
    // Text that cannot be read as a plain number comes back unchanged and is not emptied, which
    // matters because an empty heart rate would clear the stored one.
    EXPECT_EQ(AccountFields::wholeNumberText(QStringLiteral("72,5"), english), "72,5");
    EXPECT_EQ(AccountFields::wholeNumberText(QStringLiteral(" 180 "), english), "180");
    // Exponents and "nan" are not treated as numbers, so "1e3" does not turn into 1000.
    EXPECT_EQ(AccountFields::wholeNumberText(QStringLiteral("1e3"), english), "1e3");
    EXPECT_EQ(AccountFields::wholeNumberText(QStringLiteral("nan"), english), "nan");
}

} // namespace
} // namespace tarvik::testing
