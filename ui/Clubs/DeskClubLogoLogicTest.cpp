// The logo sheet's editing: a chosen file opens centred at zoom 1 or is refused with why; the crop
// is dragged and zoomed without leaving the picture; "Remove" and a save that cannot be kept.

#include "DeskClubLogoLogic.h"
#include "Clubs/testing/DeskClubLogoLogicInternals.h"

#include "Testing/TestAccounts.h"
#include "testing/TestPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <vector>

namespace tarvik {
namespace {

class DeskClubLogoLogicTest : public ::testing::Test {
protected:
    QUrl picture(int width, int height, const char* format = "PNG")
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = folder.filePath(QStringLiteral("%1x%2.%3").arg(width).arg(height).arg(QString::fromLatin1(format).toLower()));
        EXPECT_TRUE(image.save(path, format));
        return QUrl::fromLocalFile(path);
    }
    DeskLogoCrop crop() const { return logic.state().crop.value_or(DeskLogoCrop {}); }
    // Opens a file as the sheet does, with its read run at once and its answer delivered.
    void open(const QUrl& file)
    {
        logic.open(file);
        QCoreApplication::processEvents();
    }

    QTemporaryDir folder;
    DeskClubLogoLogic logic;
    void SetUp() override
    {
        testing::testAccountsApplication();
        DeskClubLogoLogicInternals::setRunner(logic, [](std::function<void()> job) { job(); });
    }
};

// The file is read off the window's thread: nothing changes until that read has run, a pipe in
// the file's place is refused at once instead of holding the read for ever, and a file chosen
// later wins over one still being read.
TEST_F(DeskClubLogoLogicTest, AFileIsReadOffTheWindowsThreadAndAPipeIsRefused)
{
    std::vector<std::function<void()>> jobs;
    DeskClubLogoLogicInternals::setRunner(logic, [&](std::function<void()> job) { jobs.push_back(std::move(job)); });
    const QUrl first = picture(1000, 600);
    const QUrl second = picture(800, 800);
    logic.open(first);
    logic.open(second);
    QCoreApplication::processEvents();
    EXPECT_FALSE(logic.hasImage()) << "nothing is read on the window's thread";
    ASSERT_EQ(jobs.size(), 2u);
    jobs[1]();
    jobs[0]();
    QCoreApplication::processEvents();
    EXPECT_EQ(logic.image().size(), QSize(800, 800));

    const QString pipe = folder.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    DeskClubLogoLogicInternals::setRunner(logic, [](std::function<void()> job) { job(); });
    open(QUrl::fromLocalFile(pipe));
    EXPECT_EQ(logic.problem().toStdString(), DeskLogoCrop::Problem::unreadable().description());
    EXPECT_EQ(logic.image().size(), QSize(800, 800)) << "the picture shown stays";
}

TEST_F(DeskClubLogoLogicTest, AFileOpensCentredAtZoomOneOrIsRefusedKeepingWhatWasThere)
{
    open(picture(1000, 600));
    EXPECT_TRUE(logic.hasImage());
    EXPECT_EQ(crop(), (DeskLogoCrop {1000, 600, 1, {500, 300}}));
    EXPECT_TRUE(logic.canSave());
    EXPECT_TRUE(logic.problem().isEmpty());

    struct Case {
        const char* what;
        QUrl file;
        QString problem;
    };
    const QString path = folder.filePath(QStringLiteral("notes.png"));
    {
        QFile notes(path);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture, only a name that says so");
    }
    const Case cases[] = {
        {"too narrow, named by its size", picture(511, 4000), QStringLiteral("This image is 511 \u00D7 4000 px. Use one at least 512 \u00D7 512.")},
        {"no image", QUrl::fromLocalFile(path), QStringLiteral("That file isn't an image we can read. Use a PNG, JPEG or HEIC.")},
        {"gone", QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.png"))),
         QStringLiteral("That file isn't an image we can read. Use a PNG, JPEG or HEIC.")},
    };
    for (const Case& c : cases) {
        open(c.file);
        EXPECT_EQ(logic.problem(), c.problem) << c.what;
        EXPECT_EQ(crop(), (DeskLogoCrop {1000, 600, 1, {500, 300}})) << c.what << ": the earlier picture stays";
    }
    // The next good file clears the message.
    open(picture(800, 800));
    EXPECT_TRUE(logic.problem().isEmpty());
    EXPECT_EQ(crop(), (DeskLogoCrop {800, 800, 1, {400, 400}}));
}

// A phone's HEIC photo opens like a PNG; a damaged one is refused with the same words.
TEST_F(DeskClubLogoLogicTest, AHeicPhotoOpensAndADamagedOneIsRefused)
{
    const QString heic = QString::fromStdString(testing::testDataDir() + "/logos/bands-600x520.heic");
    open(QUrl::fromLocalFile(heic));
    EXPECT_TRUE(logic.problem().isEmpty()) << logic.problem().toStdString();
    ASSERT_TRUE(logic.hasImage());
    EXPECT_EQ(crop(), (DeskLogoCrop {600, 520, 1, {300, 260}}));
    EXPECT_TRUE(logic.canSave());

    QFile whole(heic);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString cut = folder.filePath(QStringLiteral("cut.heic"));
    {
        QFile half(cut);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write(whole.readAll().left(300));
    }
    open(QUrl::fromLocalFile(cut));
    EXPECT_EQ(logic.problem(), QStringLiteral("That file isn't an image we can read. Use a PNG, JPEG or HEIC."));
    EXPECT_EQ(crop(), (DeskLogoCrop {600, 520, 1, {300, 260}})) << "the photo stays";
}

TEST_F(DeskClubLogoLogicTest, TheSmallestPictureCannotMoveOrZoom)
{
    open(picture(512, 512));
    EXPECT_DOUBLE_EQ(logic.maximumZoom(), 1);
    logic.drag(80, -40);
    logic.endDrag();
    logic.setZoom(3);
    EXPECT_EQ(crop(), (DeskLogoCrop {512, 512, 1, {256, 256}}));
}

TEST_F(DeskClubLogoLogicTest, DragsAndZoomsKeepTheSquareInsideThePicture)
{
    open(picture(4000, 2000));
    EXPECT_DOUBLE_EQ(logic.maximumZoom(), 2000.0 / 512);
    // At zoom 1 the square is 2000 pixels: 2000 / 240 pixels for each point dragged.
    logic.drag(60, 30);
    EXPECT_DOUBLE_EQ(crop().center.x, 2000 - 60 * 2000.0 / 240) << "the picture follows the pointer";
    EXPECT_DOUBLE_EQ(crop().center.y, 1000) << "no room up or down";
    logic.drag(-1000, 0);
    EXPECT_DOUBLE_EQ(crop().center.x, 3000) << "clamped at the right edge";
    logic.endDrag();
    // A new drag starts from where the last one left the centre.
    logic.drag(120, 0);
    EXPECT_DOUBLE_EQ(crop().center.x, 2000);
    logic.endDrag();

    // Zooming in and out near an edge: the centre is clamped after each change.
    logic.setZoom(10);
    EXPECT_DOUBLE_EQ(crop().zoom, 2000.0 / 512);
    logic.drag(-10000, -10000);
    logic.endDrag();
    EXPECT_DOUBLE_EQ(crop().center.x, 4000 - 256);
    EXPECT_DOUBLE_EQ(crop().center.y, 2000 - 256);
    logic.pinch(0.5);
    logic.pinch(0.1);
    logic.endPinch();
    EXPECT_DOUBLE_EQ(crop().zoom, 1) << "never below 1";
    EXPECT_DOUBLE_EQ(crop().center.x, 3000);
    EXPECT_DOUBLE_EQ(crop().center.y, 1000);
    // A pinch scales the zoom it started at.
    logic.setZoom(2);
    logic.pinch(1.5);
    EXPECT_DOUBLE_EQ(crop().zoom, 3);
    logic.pinch(1.25);
    EXPECT_DOUBLE_EQ(crop().zoom, 2.5);
}

TEST_F(DeskClubLogoLogicTest, RemoveOnAClubWithoutALogoOnlyDropsThePicture)
{
    open(picture(600, 600));
    logic.remove();
    EXPECT_FALSE(logic.hasImage());
    EXPECT_FALSE(logic.removing());
    EXPECT_FALSE(logic.canSave());
    EXPECT_DOUBLE_EQ(logic.zoom(), 1);
}

TEST_F(DeskClubLogoLogicTest, ASaveNoClubCanKeepSaysSoAndKeepsTheCrop)
{
    open(picture(600, 600));
    EXPECT_FALSE(logic.save());
    EXPECT_EQ(logic.problem(), QStringLiteral("Couldn't save the logo. Try again."));
    EXPECT_TRUE(logic.hasImage());
}

} // namespace
} // namespace tarvik
