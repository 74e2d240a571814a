/*
 * Checks how a sign-in address reaches a private browser window. One suite feeds browser program
 * names to the argument builder. The other builds a small desktop in a temporary folder, points
 * the XDG variables at it and writes handler lists and desktop entries there, so that the lookup
 * of the default browser reads those files. The sign-in test replaces the openers with lambdas
 * that record addresses, so it can see which route an ephemeral and an ordinary sign-in take
 * without starting a browser.
 */
#include "account/client/PrivateBrowserWindow.h"

#include "account/client/BrowserCallback.h"
#include "account/client/DesktopLinkOpener.h"
#include "account/client/VelmoraWebSignIn.h"
#include "foundation/qt/testing/TestApplication.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarvik {
namespace {

struct ArgumentsCase {
    const char* program;
    const char* flag; // null: no private window known
};

class PrivateBrowserArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(PrivateBrowserArguments, AKnownBrowserOpensTheAddressInAPrivateWindow)
{
    // The space in the query makes the readable and the encoded form differ: "a b" has to arrive
    // as "a%20b", so passing the address on undecorated would fail the comparison below.
    const QUrl url(QStringLiteral("https://auth.example.org/start?state=a b&x=1"));
    const auto arguments = PrivateBrowserWindow::privateArguments(QString::fromLatin1(GetParam().program), url);
    // An unknown browser has to give no arguments at all. A list with just the address would open
    // an ordinary window.
    if (!GetParam().flag) {
        EXPECT_FALSE(arguments);
        return;
    }
    ASSERT_TRUE(arguments);
    // The flag, then the address as one argument (no shell ever sees it).
    EXPECT_EQ(*arguments, (QStringList {QString::fromLatin1(GetParam().flag), url.toString(QUrl::FullyEncoded)}));
}

// Full paths and bare names are mixed because a desktop entry may hold either; the flag depends on
// the file name. The last two cases, an unknown program and an empty one, expect no arguments.
INSTANTIATE_TEST_SUITE_P(Browsers, PrivateBrowserArguments,
                         ::testing::Values(ArgumentsCase {"/usr/lib/firefox-esr/firefox-esr", "--private-window"},
                                           ArgumentsCase {"firefox", "--private-window"},
                                           ArgumentsCase {"librewolf", "--private-window"},
                                           ArgumentsCase {"/usr/bin/chromium", "--incognito"},
                                           ArgumentsCase {"google-chrome-stable", "--incognito"},
                                           ArgumentsCase {"brave-browser", "--incognito"},
                                           ArgumentsCase {"microsoft-edge-stable", "--inprivate"},
                                           ArgumentsCase {"epiphany", "--incognito-mode"},
                                           ArgumentsCase {"/usr/bin/some-other-browser", nullptr},
                                           ArgumentsCase {"", nullptr}));

// The XDG folders of a desktop of the test's own: the handler of https links and its entry.
class PrivateBrowserDesktop : public ::testing::Test {
protected:
    // The old values are saved before the first qputenv, as TearDown has nothing else to restore
    // them from. The handler list belongs in the config folder and the entries in
    // data/applications, so both folders are created here.
    void SetUp() override
    {
        testApplication();
        ASSERT_TRUE(home.isValid());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"})
            saved.emplace_back(name, qEnvironmentVariable(name));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
        // The system-wide folders point at paths that are not created, so browsers installed on
        // the machine running the test cannot show up in the results.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(home.filePath("etc")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(home.filePath("share")));
        QDir().mkpath(home.filePath("config"));
        QDir().mkpath(home.filePath("data/applications"));
    }
    // Restores the process environment for the tests that follow. The opener is reset as well,
    // because a lambda installed by a test refers to that test's local lists, which are gone by
    // now.
    void TearDown() override
    {
        for (const auto& [name, value] : saved)
            qputenv(name, value.toUtf8());
        BrowserCallback::resetOpener();
    }
    // Takes a path relative to the temporary home and replaces the earlier content, so a test can
    // rewrite mimeapps.list halfway. A failed open is recorded as a failure, but ASSERT_TRUE
    // leaves just this helper and the test goes on.
    void write(const QString& path, const QByteArray& text)
    {
        QFile file(home.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir home;
    // The names are string literals, so keeping bare pointers to them is enough.
    std::vector<std::pair<const char*, QString>> saved;
};

TEST_F(PrivateBrowserDesktop, TheDefaultBrowserComesFromTheHttpsHandlersEntry)
{
    EXPECT_FALSE(PrivateBrowserWindow::defaultBrowser()) << "a desktop that names none";
    // Two decoys surround the right line: an added association for https and a default for
    // text/html. Of the two https defaults the first, firefox-esr.desktop, is the one wanted.
    write(QStringLiteral("config/mimeapps.list"), "[Added Associations]\nx-scheme-handler/https=chromium.desktop;\n"
                                                  "[Default Applications]\ntext/html=other.desktop\nx-scheme-handler/https=firefox-esr.desktop;chromium.desktop;\n");
    EXPECT_FALSE(PrivateBrowserWindow::defaultBrowser()) << "its entry is not installed";
    // The quoted path contains a space and differs from the path in the action group, so the
    // result shows that the main Exec line was read, its quotes were removed and %u was dropped.
    write(QStringLiteral("data/applications/firefox-esr.desktop"), "[Desktop Entry]\nName=Firefox ESR\nExec=\"/usr/lib/firefox esr/firefox-esr\" %u\n"
                                                                   "[Desktop Action new-private-window]\nExec=/usr/lib/firefox-esr/firefox-esr --private-window %u\n");
    EXPECT_EQ(PrivateBrowserWindow::defaultBrowser(), std::optional<QString>(QStringLiteral("/usr/lib/firefox esr/firefox-esr")));
    const QUrl url(QStringLiteral("https://auth.example.org/start"));
    const auto launch = PrivateBrowserWindow::launch(url);
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->program, QStringLiteral("/usr/lib/firefox esr/firefox-esr"));
    EXPECT_EQ(launch->arguments, (QStringList {QStringLiteral("--private-window"), url.toString()}));

    // A default browser without a private window known from its command line opens nothing here.
    write(QStringLiteral("config/mimeapps.list"), "[Default Applications]\nx-scheme-handler/https=odd.desktop\n");
    // The bare name comes back as written. The browser is therefore known, yet launch has no
    // private flag for it and returns nothing.
    write(QStringLiteral("data/applications/odd.desktop"), "[Desktop Entry]\nExec=odd-browser %U\n");
    EXPECT_EQ(PrivateBrowserWindow::defaultBrowser(), std::optional<QString>(QStringLiteral("odd-browser")));
    EXPECT_FALSE(PrivateBrowserWindow::launch(url));
    EXPECT_FALSE(PrivateBrowserWindow::open(url));
}

// A sign-in marked ephemeral (other riders are on this computer) goes to the private window;
// one that is not, to the browser as it is.
TEST_F(PrivateBrowserDesktop, AnEphemeralSignInOpensInThePrivateWindow)
{
    QList<QUrl> plain, privately;
    BrowserCallback::setOpener([&plain](const QUrl& url) {
        plain << url;
        return true;
    });
    BrowserCallback::setPrivateOpener([&privately](const QUrl& url) {
        privately << url;
        return true;
    });
    const QUrl start(QStringLiteral("https://auth.example.org/v1/mobile-auth/start?state=s1"));
    VelmoraWebSignIn web;
    {
        // A QCoro task starts running when it is called, so the opener has already been used when
        // code returns. The task is kept in the block while the cancelled round trip gets a turn
        // of the event loop to finish.
        auto waiting = web.code(start, "s1");
        EXPECT_EQ(plain, QList<QUrl> {start});
        EXPECT_TRUE(privately.isEmpty());
        BrowserCallback::cancelPending();
        QCoreApplication::processEvents();
    }
    web.ephemeral = true;
    {
        auto waiting = web.code(start, "s1");
        EXPECT_EQ(privately, QList<QUrl> {start});
        // The one address in this list is still that of the first sign-in; the ephemeral one added
        // nothing to it.
        EXPECT_EQ(plain.size(), 1);
        BrowserCallback::cancelPending();
        QCoreApplication::processEvents();
    }
    // No private window to be had: not the browser as it is, where another rider's session may
    // be, but the address to copy into a private window, and the round trip waits for it.
    BrowserCallback::setPrivateOpener([](const QUrl&) { return false; });
    {
        auto waiting = web.code(start, "s1");
        EXPECT_EQ(plain.size(), 1);
        EXPECT_EQ(DesktopLinkOpener::shared().unopened(), start.toString(QUrl::FullyEncoded));
        EXPECT_TRUE(DesktopLinkOpener::shared().unopenedPrivately());
        EXPECT_TRUE(BrowserCallback::isPending());
        BrowserCallback::cancelPending();
        QCoreApplication::processEvents();
        // Cancelling the round trip also withdraws the address offered for copying.
        EXPECT_TRUE(DesktopLinkOpener::shared().unopened().isEmpty());
    }
}

TEST_F(PrivateBrowserDesktop, AnEntryNamedWithAPathIsNotRead)
{
    // Seen from data/applications this name would lead two levels up, to evil.desktop in the
    // temporary home. The expected answer is no default browser.
    write(QStringLiteral("config/mimeapps.list"), "[Default Applications]\nx-scheme-handler/https=../../evil.desktop\n");
    EXPECT_FALSE(PrivateBrowserWindow::defaultBrowser());
}

} // namespace
} // namespace tarvik
