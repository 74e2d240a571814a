#include "DeskChooserFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tarvik {
namespace {

// A chooser opens in the folder a file of its kind last came from while that folder is there,
// else in the desktop's folder for the kind, else at home; never in the working folder.
TEST(DeskChooserFolderTest, TheLastFolderUsedThenTheKindsFolderThenHome)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString downloads = root.filePath(QStringLiteral("Downloads"));
    const QString routes = root.filePath(QStringLiteral("routes"));
    ASSERT_TRUE(QDir().mkpath(downloads));
    ASSERT_TRUE(QDir().mkpath(routes));
    const QString missing = root.filePath(QStringLiteral("Pictures"));

    struct Case {
        const char* name;
        QStringList candidates;
        QString folder;
    };
    const Case cases[] = {
        {"the last folder used", {routes, downloads}, routes},
        {"the kind's folder when none was used", {QString(), downloads}, downloads},
        {"past a folder that is gone", {missing, downloads}, downloads},
        {"home when neither is there", {missing, root.filePath(QStringLiteral("Gone"))}, QDir::homePath()},
        {"home, not the working folder, for nothing", {}, QDir::homePath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeskChooserFolder::firstFolder(c.candidates), c.folder);
    }

    // A file chosen for a purpose: the next chooser for it opens where the file was.
    DeskChooserFolder::remember(QStringLiteral("test gpx"), QUrl::fromLocalFile(routes + QStringLiteral("/loop.gpx")));
    EXPECT_EQ(DeskChooserFolder::start(DeskChooserFolder::Kind::download, QStringLiteral("test gpx")), routes);
    EXPECT_NE(DeskChooserFolder::start(DeskChooserFolder::Kind::download, QStringLiteral("test other")), QDir::currentPath());
    EXPECT_TRUE(QDir(DeskChooserFolder::start(DeskChooserFolder::Kind::image, QStringLiteral("test image"))).exists());
}

// Whether `check` holds for a rider who is not the superuser, whom no folder's mode stops: run in
// a child as "nobody" when the tests run as root.
bool asARider(const std::function<bool()>& check)
{
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder the app cannot read and list (Downloads at mode 000) is neither offered nor
// remembered: the chooser opens in the next folder that it can show.
TEST(DeskChooserFolderTest, AFolderThatCannotBeReadIsPassedOver)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString closed = root.filePath(QStringLiteral("Downloads"));
    const QString routes = root.filePath(QStringLiteral("routes"));
    ASSERT_TRUE(QDir().mkpath(closed));
    ASSERT_TRUE(QDir().mkpath(routes));
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(routes).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0), 0);
    EXPECT_TRUE(asARider([&] { return DeskChooserFolder::firstFolder({closed, routes}) == routes; }));
    EXPECT_TRUE(asARider([&] { return DeskChooserFolder::firstFolder({closed}) == QDir::homePath(); }));
    EXPECT_TRUE(asARider([&] {
        DeskChooserFolder::remember(QStringLiteral("test closed"), QUrl::fromLocalFile(closed + QStringLiteral("/ride.fit")));
        return DeskChooserFolder::start(DeskChooserFolder::Kind::document, QStringLiteral("test closed")) != closed;
    }));
    ::chmod(QFile::encodeName(closed).constData(), 0700);
}

} // namespace
} // namespace tarvik
