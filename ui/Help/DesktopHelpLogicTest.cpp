/*
 * Checks the help logic against build settings overridden through environment variables, and
 * against the process-wide feedback request. The overrides are scoped objects, so they must be
 * made before the rows or version are read. They are undone in reverse order when a test ends,
 * also when a fatal assertion leaves it early.
 */
#include "DesktopHelpLogic.h"

#include "Testing/GoldenRows.h"
#include "Testing/TestAccounts.h"

#include "diagnostics/live/FeedbackWindowRequest.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The build's settings the Help page reads, set for one test (the bundle reads the environment
// over its file) and given back afterwards.
class BuildSetting {
public:
    // Keeps the pointer and not a copy, so the key must outlive this object, as a string literal
    // does. The old value is read in the initialiser list, before the body overwrites it.
    BuildSetting(const char* key, const QByteArray& value) : key(key), before(qgetenv(key)), had(qEnvironmentVariableIsSet(key))
    {
        qputenv(key, value);
    }
    ~BuildSetting()
    {
        // An unset variable and an empty one both read back as an empty array, so the flag decides
        // between restoring and unsetting.
        if (had)
            qputenv(key, before);
        else
            qunsetenv(key);
    }
    BuildSetting(const BuildSetting&) = delete;
    BuildSetting& operator=(const BuildSetting&) = delete;

private:
    const char* key;
    QByteArray before;
    bool had;
};

TEST(DesktopHelpLogic, TheRowsOfABuildWithItsSiteAndMail)
{
    testing::testAccountsApplication();
    const BuildSetting site("TarvikWebsiteURL", "https://tarvik.example/");
    const BuildSetting mail("TarvikSupportEmail", "help@tarvik.example");
    const BuildSetting version("CFBundleShortVersionString", "2.4.1");
    const BuildSetting build("CFBundleVersion", "311");
    const DesktopHelpLogic help;
    testing::expectRowsMatchGolden(help.rows(), "help-rows");
    EXPECT_EQ(help.version(), QStringLiteral("2.4.1 (311)"));
}

TEST(DesktopHelpLogic, ABuildWithoutLinksOffersOnlyFeedbackAndNoDeadLink)
{
    testing::testAccountsApplication();
    const BuildSetting site("TarvikWebsiteURL", "");
    const BuildSetting mail("TarvikSupportEmail", "");
    const QList<DeskHelpRow> rows = DesktopHelpLogic().rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].kind, QStringLiteral("feedback"));
    EXPECT_EQ(rows[0].title, QString::fromUtf8("Submit Feedback\u2026"));
}

TEST(DesktopHelpLogic, SubmitFeedbackAsksForThePlainFeedbackWindow)
{
    testing::testAccountsApplication();
    FeedbackWindowRequest& request = FeedbackWindowRequest::shared();
    // Leaves an origin in place first, so the last check shows that the new request dropped it.
    request.setOrigin(FeedbackOrigin {});
    QSignalSpy opened(&request, &FeedbackWindowRequest::openRequested);
    // The request is shared by the whole process, so the count is compared with its earlier value
    // and not with zero.
    const int before = request.count();
    DesktopHelpLogic().requestFeedback();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(request.count(), before + 1);
    EXPECT_FALSE(request.origin()) << "a problem reported earlier is not carried into the plain window";
    request.clear();
}

} // namespace
} // namespace tarvik
