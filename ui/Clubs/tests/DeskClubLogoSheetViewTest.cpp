// The clubs page's logo sheet as the rider sees it: a picture cropped and dragged, the canvas
// cut to its corners, a file it refuses, the save; and the removal of a club's logo. The page
// alone in a window over the home's logic, offscreen, grabbed in both looks.

#include "ClubsPageTest.h"
#include "Clubs/testing/DeskClubLogoLogicInternals.h"

#include "ClubBadge/DeskClubLogoLoader.h"
#include "DeskClubLogoLogic.h"
#include "Testing/CornerPixels.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace tarvik::testing {
namespace {

using DesktopClubsViewTest = ClubsPageTest;

TEST_F(DesktopClubsViewTest, TheLogoSheetCropsAPictureRefusesABadFileAndSaves)
{
    QTemporaryDir folder;
    logic->social()->setLogoCache(folder.filePath(QStringLiteral("ClubLogos")).toStdString());
    showClubs();
    load(clubs());
    // Drovna's rider is a plain member: no logo button.
    main->click(main->visibleItem("clubRow.drovna"));
    main->settle();
    EXPECT_EQ(main->visibleItem("clubLogoButton"), nullptr);
    main->click(main->visibleItem("clubRow.harbour"));
    main->settle();
    ASSERT_NE(main->visibleItem("clubLogoButton"), nullptr);
    main->click(main->visibleItem("clubLogoButton"));
    auto* sheet = main->visibleItem("clubLogoSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(main->visibleItem("clubLogoDropChip"), nullptr);
    EXPECT_EQ(main->visibleItem("clubLogoRemove"), nullptr) << "no logo yet and no picture";
    EXPECT_FALSE(main->visibleItem("clubLogoSave")->isEnabled());
    EXPECT_FALSE(main->visibleItem("clubLogoZoom")->isEnabled());
    grabBoth("clubs-logo");

    // A picture with a face-like mark off centre, opened as a drop or the chooser would.
    QImage picture(1600, 1000, QImage::Format_RGB32);
    picture.fill(QColor(0x2F, 0x7D, 0xE1));
    for (int y = 300; y < 700; ++y)
        for (int x = 900; x < 1300; ++x)
            picture.setPixelColor(x, y, QColor(0xF5, 0xB7, 0x00));
    const QString path = folder.filePath(QStringLiteral("harbour.jpg"));
    ASSERT_TRUE(picture.save(path, "JPEG"));
    auto* editor = sheet->property("editor").value<QObject*>();
    ASSERT_NE(editor, nullptr);
    // The file's read runs at once, so the answer is there at the next turn of the loop.
    ASSERT_NE(qobject_cast<DeskClubLogoLogic*>(editor), nullptr);
    DeskClubLogoLogicInternals::setRunner(*qobject_cast<DeskClubLogoLogic*>(editor), [](std::function<void()> job) { job(); });
    QMetaObject::invokeMethod(editor, "open", Q_ARG(QUrl, QUrl::fromLocalFile(path)));
    main->settle();
    EXPECT_EQ(main->visibleItem("clubLogoDropChip"), nullptr);
    EXPECT_NE(main->visibleItem("clubLogoPlacement"), nullptr);
    EXPECT_TRUE(main->visibleItem("clubLogoZoom")->isEnabled());
    EXPECT_TRUE(main->visibleItem("clubLogoSave")->isEnabled());
    EXPECT_EQ(main->visibleItem("clubLogoChoose")->property("title").toString(), "Replace");
    grabBoth("clubs-logo-crop");
    // The picture and its scrim are cut to the canvas's rounded corners, where the sheet shows.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "dark" : "light");
        main->host.dark(on);
        auto* canvas = main->visibleItem("clubLogoCanvas");
        expectCornersCut(main->window()->grabWindow(), canvas, canvas->property("radius").toReal(), true);
    }
    main->host.dark(false);

    // Dragging the canvas moves the picture with the pointer: 1000 pixels of crop over 240
    // points, so 48 points to the left move the centre 200 pixels to the right.
    auto* canvas = main->visibleItem("clubLogoCanvas");
    const QPoint from = canvas->mapToScene(QPointF(canvas->width() / 2, canvas->height() / 2)).toPoint();
    EXPECT_EQ(editor->property("center").toPointF(), QPointF(800, 500));
    QTest::mousePress(main->window(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(main->window(), from - QPoint(12 * step, 0));
    QTest::mouseRelease(main->window(), Qt::LeftButton, Qt::NoModifier, from - QPoint(48, 0));
    main->settle();
    EXPECT_NEAR(editor->property("center").toPointF().x(), 1000, 1);
    EXPECT_DOUBLE_EQ(editor->property("center").toPointF().y(), 500);
    EXPECT_NE(main->visibleItem("clubLogoSheet"), nullptr) << "a drag over a picture opens no file chooser";

    // A corrupt file: the message, and the picture stays.
    const QString broken = folder.filePath(QStringLiteral("broken.png"));
    {
        QFile out(broken);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("\x89PNG\r\n\x1a\n but nothing after");
    }
    QMetaObject::invokeMethod(editor, "open", Q_ARG(QUrl, QUrl::fromLocalFile(broken)));
    main->settle();
    EXPECT_EQ(main->text("clubLogoProblem"), "That file isn't an image we can read. Use a PNG, JPEG or HEIC.");
    EXPECT_NE(main->visibleItem("clubLogoPlacement"), nullptr);
    grabBoth("clubs-logo-problem");

    // Saved: the sheet closes and the store keeps its copy of the 512-pixel logo.
    main->click(main->visibleItem("clubLogoSave"));
    main->settle();
    EXPECT_EQ(main->visibleItem("clubLogoSheet"), nullptr);
    const QStringList kept = QDir(folder.filePath(QStringLiteral("ClubLogos"))).entryList({QStringLiteral("*.png")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("ClubLogos/") + kept.front())).size(), QSize(512, 512));
}

// A picture of the least size cannot be cropped closer: the zoom row is off, and says why under
// the pointer, though it takes no hover itself while off.
TEST_F(DesktopClubsViewTest, TheZoomOfAPictureOfTheLeastSizeIsOffAndSaysWhy)
{
    QTemporaryDir folder;
    logic->social()->setLogoCache(folder.filePath(QStringLiteral("ClubLogos")).toStdString());
    showClubs();
    load(clubs());
    main->click(main->visibleItem("clubRow.harbour"));
    main->settle();
    main->click(main->visibleItem("clubLogoButton"));
    auto* sheet = main->visibleItem("clubLogoSheet");
    ASSERT_NE(sheet, nullptr);
    QImage picture(512, 512, QImage::Format_RGB32);
    picture.fill(QColor(0x2F, 0x7D, 0xE1));
    const QString path = folder.filePath(QStringLiteral("least.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    auto* editor = qobject_cast<DeskClubLogoLogic*>(sheet->property("editor").value<QObject*>());
    ASSERT_NE(editor, nullptr);
    DeskClubLogoLogicInternals::setRunner(*editor, [](std::function<void()> job) { job(); });
    QMetaObject::invokeMethod(editor, "open", Q_ARG(QUrl, QUrl::fromLocalFile(path)));
    main->settle();
    ASSERT_NE(main->visibleItem("clubLogoPlacement"), nullptr);
    QQuickItem* zoom = main->visibleItem("clubLogoZoom");
    ASSERT_NE(zoom, nullptr);
    EXPECT_FALSE(zoom->isEnabled());
    EXPECT_DOUBLE_EQ(zoom->opacity(), 0.45);

    QQuickItem* hoverTip = main->visibleItem("clubLogoZoomTip");
    ASSERT_NE(hoverTip, nullptr);
    QObject* tip = nullptr;
    for (QObject* child : hoverTip->findChildren<QObject*>())
        if (child->inherits("QQuickToolTip"))
            tip = child;
    ASSERT_NE(tip, nullptr);
    tip->setProperty("delay", 0);
    const QPoint centre = zoom->mapToScene(QPointF(zoom->width() / 2, zoom->height() / 2)).toPoint();
    QTest::mouseMove(main->window(), centre - QPoint(2, 0));
    QTest::mouseMove(main->window(), centre);
    main->settle();
    EXPECT_TRUE(tip->property("visible").toBool()) << "the tip of the disabled zoom shows";
    EXPECT_EQ(tip->property("text").toString(), "This image is the smallest size, so it can't be cropped closer.");
    grabBoth("clubs-logo-least-size");
    QTest::mouseMove(main->window(), QPoint(4, 4));
    main->settle();
    EXPECT_FALSE(tip->property("visible").toBool());
}

TEST_F(DesktopClubsViewTest, RemovingAClubsLogoSavesTheClubWithoutOne)
{
    QTemporaryDir folder;
    QImage mark(128, 128, QImage::Format_RGB32);
    mark.fill(QColor(0xF5, 0xB7, 0x00));
    const QString path = folder.filePath(QStringLiteral("tempo.png"));
    ASSERT_TRUE(mark.save(path, "PNG"));
    auto list = clubs();
    list[2].club.logoURL = QUrl::fromLocalFile(path).toString().toStdString();
    // Badges read logo files from the app's own folders only: the test's folder stands for them.
    DeskClubLogoLoader::use(std::make_shared<DeskClubLogoLoader>(nullptr, QUrl(), std::vector<QString> {folder.path()}));
    showClubs();
    load(list);
    main->click(main->visibleItem("clubRow.tempo"));
    main->settle();
    main->click(main->visibleItem("clubLogoButton"));
    ASSERT_NE(main->visibleItem("clubLogoSheet"), nullptr);
    EXPECT_FALSE(main->visibleItem("clubLogoSave")->isEnabled());
    grabBoth("clubs-logo-current");
    main->click(main->visibleItem("clubLogoRemove"));
    EXPECT_EQ(main->visibleItem("clubLogoRemove"), nullptr) << "the removal waits for the save";
    EXPECT_TRUE(main->visibleItem("clubLogoSave")->isEnabled());
    grabBoth("clubs-logo-remove");
    main->click(main->visibleItem("clubLogoSave"));
    main->settle();
    EXPECT_EQ(main->visibleItem("clubLogoSheet"), nullptr);
    // The test rider's backend refuses the change: the logo is back, and the notice says why.
    EXPECT_NE(main->visibleItem("socialNotice"), nullptr);
    DeskClubLogoLoader::use(nullptr);
}

} // namespace
} // namespace tarvik::testing
