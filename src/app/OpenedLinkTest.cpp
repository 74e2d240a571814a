#include "app/OpenedLink.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const QString site = QStringLiteral("tarvik.example");

struct LinkCase {
    const char* name;
    QByteArray message;
    bool accepted;
};

class OpenedLinkShapes : public testing::TestWithParam<LinkCase> {};

TEST_P(OpenedLinkShapes, OnlyTheKnownShapesAreAccepted)
{
    const auto& c = GetParam();
    EXPECT_EQ(OpenedLink::accept(c.message, site).has_value(), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    , OpenedLinkShapes,
    testing::Values(
        LinkCase {"AnEventLink", "tarvik://event/abc", true},
        LinkCase {"ASignInLink", "tarvik://auth?code=1&state=2", true},
        LinkCase {"TheSchemeWithoutAHost", "tarvik:event", false},
        LinkCase {"AWebEventLink", "https://tarvik.example/e/abc", true},
        LinkCase {"AnotherWebSite", "https://example.com/e/abc", false},
        LinkCase {"PlainHttp", "http://tarvik.example/e/abc", false},
        LinkCase {"AWorkoutFile", "file:///home/anna/Sweet%20Spot.zwo", true},
        LinkCase {"AWorkoutFileInCapitals", "file:///home/anna/RAMP.FIT", true},
        LinkCase {"AFileThatIsNoWorkout", "file:///home/anna/.bashrc", false},
        LinkCase {"ARemoteFile", "file://server/share/a.zwo", false},
        LinkCase {"AFileWithDotDot", "file:///home/anna/../bob/a.zwo", false},
        LinkCase {"AFileWithAQuery", "file:///home/anna/a.zwo?x=1", false},
        LinkCase {"AnotherScheme", "javascript:alert(1)", false},
        LinkCase {"AControlCharacter", "tarvik://event/a\nb", false},
        LinkCase {"NotUTF8", QByteArray("tarvik://event/\xff\xfe"), false},
        LinkCase {"NotAURL", "%%%", false},
        LinkCase {"TooLong", "tarvik://event/" + QByteArray(OpenedLink::maximumLength, 'a'), false},
        LinkCase {"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenedLinkTest, ArgumentsAreLinksOrPathsMadeAbsolute)
{
    EXPECT_EQ(OpenedLink::fromArgument(QStringLiteral("tarvik://event/1"), QStringLiteral("/tmp")),
              QUrl(QStringLiteral("tarvik://event/1")));
    EXPECT_EQ(OpenedLink::fromArgument(QStringLiteral("plans/ramp.zwo"), QStringLiteral("/home/anna")),
              QUrl::fromLocalFile(QStringLiteral("/home/anna/plans/ramp.zwo")));
    EXPECT_EQ(OpenedLink::fromArgument(QStringLiteral("/srv/a b.erg"), QStringLiteral("/home/anna")),
              QUrl::fromLocalFile(QStringLiteral("/srv/a b.erg")));
    EXPECT_FALSE(OpenedLink::fromArgument(QString(), QStringLiteral("/tmp")));
}

TEST(OpenedLinkTest, AWorkoutFileIsALocalFileWithAWorkoutExtension)
{
    EXPECT_TRUE(OpenedLink::isWorkoutFile(QUrl::fromLocalFile(QStringLiteral("/a/b.mrc"))));
    EXPECT_FALSE(OpenedLink::isWorkoutFile(QUrl::fromLocalFile(QStringLiteral("/a/.zwo"))));
    EXPECT_FALSE(OpenedLink::isWorkoutFile(QUrl::fromLocalFile(QStringLiteral("/a/b.zwo.txt"))));
    EXPECT_FALSE(OpenedLink::isWorkoutFile(QUrl(QStringLiteral("https://tarvik.example/a.zwo"))));
}

} // namespace
} // namespace tarvik
