// What the desktop is handed for a link: a mail link with its addresses, subject and body only.

#include "account/client/DesktopLinkOpener.h"

#include "foundation/qt/testing/TestApplication.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DesktopLinkOpener, AMailLinkKeepsItsAddressSubjectAndBodyOnly)
{
    struct Case {
        const char* asked;
        const char* handed;
    };
    const Case cases[] = {
        {"mailto:host@example.com?subject=hi&attach=/home/ana/.ssh/id_rsa", "mailto:host@example.com?subject=hi"},
        {"mailto:host@example.com?attachment=%2Fetc%2Fpasswd&body=See%20you%20there&cc=boss@example.com&bcc=x@example.com",
         "mailto:host@example.com?body=See%20you%20there"},
        {"MAILTO:host@example.com?Subject=Ride&BODY=Sunday&to=other@example.com", "mailto:host@example.com?Subject=Ride&BODY=Sunday"},
        {"mailto:host@example.com?%61ttach=/home/ana/notes.txt&subject=a%26b%3Dc", "mailto:host@example.com?subject=a%26b%3Dc"},
        {"mailto:host@example.com?attach=/x#frag", "mailto:host@example.com"},
        {"mailto:a@example.com,b@example.com", "mailto:a@example.com,b@example.com"},
        {"mailto:?to=a@example.com&subject=hi", "mailto:?subject=hi"},
        // Other links go as they are.
        {"https://example.com/ride?attach=1&x=2#top", "https://example.com/ride?attach=1&x=2#top"},
    };
    testApplication();
    QList<QUrl> opened;
    DesktopLinkOpener::shared().setOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        opened.clear();
        EXPECT_TRUE(DesktopLinkOpener::shared().open(QUrl(QString::fromUtf8(c.asked))));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.front().toString(QUrl::FullyEncoded).toStdString(), c.handed);
    }
    // A mail link the desktop cannot open is shown for copying as trimmed as it would have gone.
    DesktopLinkOpener::shared().setOpener([](const QUrl&) { return false; });
    EXPECT_FALSE(DesktopLinkOpener::shared().open(QUrl(QStringLiteral("mailto:host@example.com?subject=hi&attach=/etc/passwd"))));
    EXPECT_EQ(DesktopLinkOpener::shared().unopened().toStdString(), "mailto:host@example.com?subject=hi");
    DesktopLinkOpener::shared().dismiss();
    DesktopLinkOpener::shared().resetOpener();
}

} // namespace
} // namespace tarvik
