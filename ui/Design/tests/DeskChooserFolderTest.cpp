#include "DeskChooserFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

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

} // namespace
} // namespace tarvik
