/*
 * Checks the gate for opened links from both ends: which forwarded messages `accept` lets through,
 * and how launch arguments become URLs. The workout file test and the event ID parser are covered
 * as well, since an accepted link goes on to them. All cases are pure text and need no files on
 * disk. The message cases are a parameterised table, so a new shape needs only a new row.
 */
#include "app/OpenedLink.h"

#include "events/store/DeskEventLink.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Given as `siteHost`; with an empty host `accept` would refuse the https row too.
const QString site = QStringLiteral("tarvik.example");

struct LinkCase {
    const char* name;
    // Raw bytes rather than a QString, so a row can hold text that is not valid UTF-8.
    QByteArray message;
    bool accepted;
};

class OpenedLinkShapes : public testing::TestWithParam<LinkCase> {};

TEST_P(OpenedLinkShapes, OnlyTheKnownShapesAreAccepted)
{
    const auto& c = GetParam();
    EXPECT_EQ(OpenedLink::accept(c.message, site).has_value(), c.accepted);
}

// Some rows fail for a reason that is easy to miss. "tarvik:event" parses, but "event" is its path
// and the host is empty. ".bashrc" has its last dot at index 0, which counts as no extension. The
// long row has 15 + 4096 = 4111 bytes, over the limit of 4096. "a.zwo%00.txt" is refused for the
// decoded NUL before its extension is looked at. "RAMP.FIT" passes because the extension is
// lowercased first, and "a%2Ezwo" because it decodes to "a.zwo".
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
        LinkCase {"Empty", "", false},
        // Checked after decoding: what the escapes spell counts, not their text.
        LinkCase {"AnEscapedNul", "file:///x/a%00b.zwo", false},
        LinkCase {"AnEscapedNewline", "file:///x/a%0Ab.zwo", false},
        LinkCase {"AnEscapedNulBeforeTheExtension", "file:///x/a.zwo%00.txt", false},
        LinkCase {"AnEscapedSlashDotDot", "file:///home/anna/%2E%2E/bob/a.zwo", false},
        LinkCase {"AnEscapedExtension", "file:///home/anna/a%2Ezwo", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Letters, digits, "-" and "_" pass. Escapes are judged by what they decode to, so "a%2Fb" is
// refused for its slash.
TEST(OpenedLinkTest, EventIDsHoldOnlyTheBackendsCharacters)
{
    const struct {
        const char* link;
        std::optional<std::string> id;
    } cases[] = {
        {"tarvik://event/abc-DEF_123", "abc-DEF_123"},
        {"https://tarvik.example/e/Ab9", "Ab9"},
        {"tarvik://event/a%2Fb", std::nullopt},
        {"tarvik://event/a%00b", std::nullopt},
        {"tarvik://event/a.b", std::nullopt},
        {"tarvik://event/%C3%A9t%C3%A9", std::nullopt},
        {"https://tarvik.example/e/a%20b", std::nullopt},
        {"https://tarvik.example/e/..", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeskEventLink::eventID(QUrl(QString::fromUtf8(c.link)), site), c.id) << c.link;
    // The longest ID taken is 128 characters; one more and the link yields none, rather than a
    // shortened ID.
    EXPECT_EQ(DeskEventLink::eventID(QUrl(QStringLiteral("tarvik://event/") + QString(128, QLatin1Char('a'))), site),
              std::string(128, 'a'));
    EXPECT_FALSE(DeskEventLink::eventID(QUrl(QStringLiteral("tarvik://event/") + QString(129, QLatin1Char('a'))), site));
}

TEST(OpenedLinkTest, ArgumentsAreLinksOrPathsMadeAbsolute)
{
    EXPECT_EQ(OpenedLink::fromArgument(QStringLiteral("tarvik://event/1"), QStringLiteral("/tmp")),
              QUrl(QStringLiteral("tarvik://event/1")));
    // Without a scheme the text is no known link, so it is joined to the working directory.
    EXPECT_EQ(OpenedLink::fromArgument(QStringLiteral("plans/ramp.zwo"), QStringLiteral("/home/anna")),
              QUrl::fromLocalFile(QStringLiteral("/home/anna/plans/ramp.zwo")));
    // An absolute path ignores the working directory, and its space is kept as part of the name.
    EXPECT_EQ(OpenedLink::fromArgument(QStringLiteral("/srv/a b.erg"), QStringLiteral("/home/anna")),
              QUrl::fromLocalFile(QStringLiteral("/srv/a b.erg")));
    EXPECT_FALSE(OpenedLink::fromArgument(QString(), QStringLiteral("/tmp")));
}

// The three refusals differ: ".zwo" is a bare name starting with a dot, "b.zwo.txt" has "txt"
// after its last dot, and the https URL is not local, whatever its ending.
TEST(OpenedLinkTest, AWorkoutFileIsALocalFileWithAWorkoutExtension)
{
    EXPECT_TRUE(OpenedLink::isWorkoutFile(QUrl::fromLocalFile(QStringLiteral("/a/b.mrc"))));
    EXPECT_FALSE(OpenedLink::isWorkoutFile(QUrl::fromLocalFile(QStringLiteral("/a/.zwo"))));
    EXPECT_FALSE(OpenedLink::isWorkoutFile(QUrl::fromLocalFile(QStringLiteral("/a/b.zwo.txt"))));
    EXPECT_FALSE(OpenedLink::isWorkoutFile(QUrl(QStringLiteral("https://tarvik.example/a.zwo"))));
}

} // namespace
} // namespace tarvik
