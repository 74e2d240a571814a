// The host sheet's description box: what a click on a link in its preview opens (the links the
// preview draws, nothing else) and the cut at 2,000 units that never leaves half a character.
#include "DeskHostRideSheetLogic.h"
#include "Home/DesktopHomeLogic.h"

#include "Testing/TestAccounts.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// The preview draws web and mail links only; a click opens exactly those, as the published
// event's page does, and never a script, a file or an address without a host.
TEST(DeskHostRideSheetLogic, APreviewLinkOpensOnlyWebAndMailAddresses)
{
    testAccountsApplication();
    DeskHostRideSheetLogic sheet;
    QStringList opened;
    sheet.setLinkOpener([&opened](const QString& url) { opened << url; });
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://tarvik.app/rides", true},
        {"http://example.com", true},
        {"HTTPS://example.com", true},
        {"mailto:ana@example.com", true},
        {"mailto:", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"ftp://example.com/file", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const qsizetype before = opened.size();
        EXPECT_EQ(sheet.openLink(QString::fromLatin1(c.address)), c.opens) << c.address;
        EXPECT_EQ(opened.size() - before, c.opens ? 1 : 0) << c.address;
    }
}

TEST(DeskHostRideSheetLogic, ALongDescriptionIsCutAt2000WithoutSplittingACharacter)
{
    testAccountsApplication();
    DeskHostRideSheetLogic sheet;
    sheet.setAbout(QString(2100, QLatin1Char('a')));
    EXPECT_EQ(sheet.about().size(), 2000);
    EXPECT_EQ(sheet.aboutCount(), QStringLiteral("2000 / 2000"));
    // A flag (four units) that would end past the limit goes whole.
    sheet.setAbout(QString(1998, QLatin1Char('b')) + QString::fromUtf8("\xF0\x9F\x87\xB5\xF0\x9F\x87\xB9"));
    EXPECT_EQ(sheet.about(), QString(1998, QLatin1Char('b')));
    sheet.setAbout(QStringLiteral("Easy spin"));
    EXPECT_EQ(sheet.about(), QStringLiteral("Easy spin"));
    EXPECT_EQ(sheet.aboutCount(), QStringLiteral("9 / 2000"));
}

} // namespace
} // namespace tarvik::testing
