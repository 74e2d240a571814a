// The map stills of courses: their keys, made once and reused from memory and from disk, a
// damaged, foreign or stale file drawn again, requests that cannot be drawn, one render shared
// by concurrent requests, and drawing off the main thread.

#include "DeskRouteSnapshots.h"
#include "KitFixture.h"
#include "tests/HostCourses.h"

#include "Testing/CraftedImages.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace tarvik::testing {
namespace {

const QRectF cardBox(0.1, 0.26, 0.8, 0.5);
const QColor sun(0xF5, 0xA6, 0x23);

class DeskRouteSnapshotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kitApplication();
        ASSERT_TRUE(folder.isValid());
    }
    // A cache over the test's folder that draws at once on the calling thread.
    std::unique_ptr<DeskRouteSnapshots> inlineCache() const
    {
        return std::make_unique<DeskRouteSnapshots>(folder.path(), [](std::function<void()> work) { work(); });
    }
    // Asks for a still and lets posted work run until the answer is there.
    QImage ask(DeskRouteSnapshots& cache, const Route& route, QSizeF size = {340, 130}, bool dark = false)
    {
        std::optional<QImage> answer;
        cache.image(route, size, dark, cardBox, 1, sun, [&](const QImage& image) { answer = image; });
        for (int i = 0; !answer && i < 10000; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(QImage());
    }
    QStringList files() const { return QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files); }

    QTemporaryDir folder;
    Route route = hostCourse("harbour", "Harbour Loop", 12000, 120);
};

TEST_F(DeskRouteSnapshotsTest, KeysCutTheSizeToWholePointsAndWriteTheBoxInShortestDecimals)
{
    struct Case {
        QSizeF size;
        bool dark;
        QRectF box;
        const char* key;
    };
    const std::vector<Case> cases {
        {{340.6, 130}, true, cardBox, "harbour-340x130-dark-0.1,0.26,0.8,0.5"},
        {{340.2, 130}, false, cardBox, "harbour-340x130-light-0.1,0.26,0.8,0.5"},
        {{340.8, 130.9}, false, cardBox, "harbour-340x130-light-0.1,0.26,0.8,0.5"},
        {{200, 90}, false, QRectF(0, 0, 1, 1), "harbour-200x90-light-0.0,0.0,1.0,1.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeskRouteSnapshots::key(route, c.size, c.dark, c.box).toStdString(), c.key);
    // Files are named by the course's content too: a changed course never reads an old file.
    Route moved = route;
    moved.points[3].lat += 0.001;
    EXPECT_NE(DeskRouteSnapshots::contentKey(route, {340, 130}, false, cardBox, 1),
              DeskRouteSnapshots::contentKey(moved, {340, 130}, false, cardBox, 1));
    EXPECT_EQ(DeskRouteSnapshots::contentKey(route, {340.2, 130}, false, cardBox, 1),
              DeskRouteSnapshots::contentKey(route, {340.8, 130}, false, cardBox, 1));
}

TEST_F(DeskRouteSnapshotsTest, AStillIsDrawnOnceThenReusedFromMemoryAndFromDisk)
{
    auto cache = inlineCache();
    const QImage first = ask(*cache, route);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(340, 130));
    EXPECT_EQ(cache->renders(), 1);
    EXPECT_EQ(files().size(), 1);

    // From memory, at once, without drawing.
    bool atOnce = false;
    cache->image(route, {340.7, 130}, false, cardBox, 1, sun, [&](const QImage& image) { atOnce = image == first; });
    EXPECT_TRUE(atOnce);
    EXPECT_EQ(cache->renders(), 1);

    // A later launch reads the kept file instead of drawing.
    auto later = inlineCache();
    const QImage kept = ask(*later, route);
    EXPECT_EQ(later->renders(), 0);
    EXPECT_EQ(kept.convertToFormat(QImage::Format_ARGB32), first.convertToFormat(QImage::Format_ARGB32));

    // Another look is another still.
    const QImage dark = ask(*later, route, {340, 130}, true);
    EXPECT_EQ(later->renders(), 1);
    EXPECT_NE(dark.pixelColor(5, 5), first.pixelColor(5, 5));
    EXPECT_EQ(files().size(), 2);
}

TEST_F(DeskRouteSnapshotsTest, TheFolderAndItsStillsAreTheRidersAlone)
{
    // Under a usual umask, into a folder an earlier version made for all to read, and into one
    // not made yet.
    const mode_t before = ::umask(022);
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                         QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                         QFileDevice::ExeOther));
    const QString fresh = folder.filePath(QStringLiteral("later/route-snapshots"));
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return unsigned(st.st_mode & 0777);
    };
    for (const QString& where : {folder.path(), fresh}) {
        DeskRouteSnapshots cache(where, [](std::function<void()> work) { work(); });
        ASSERT_FALSE(ask(cache, route).isNull());
        const QStringList stills = QDir(where).entryList({QStringLiteral("*.png")}, QDir::Files);
        ASSERT_EQ(stills.size(), 1) << where.toStdString();
        EXPECT_EQ(modeOf(where + QLatin1Char('/') + stills.front()), 0600u) << "the still is the rider's alone";
        EXPECT_EQ(modeOf(where), 0700u) << "so is " << where.toStdString();
    }
    ::umask(before);
}

TEST_F(DeskRouteSnapshotsTest, ADamagedForeignOrStaleFileIsDrawnAgainAndReplaced)
{
    const QImage first = ask(*inlineCache(), route);
    ASSERT_EQ(files().size(), 1);
    const QString file = folder.path() + QLatin1Char('/') + files().first();

    const auto overwrite = [&](const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    // Cut short, not an image at all, a picture of the right size made for nothing, one of
    // another size: none is trusted.
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray whole = in.readAll();
    in.close();
    QByteArray foreign;
    {
        QImage plain(340, 130, QImage::Format_ARGB32);
        plain.fill(Qt::red);
        QBuffer buffer(&foreign);
        buffer.open(QIODevice::WriteOnly);
        plain.save(&buffer, "png");
    }
    for (const QByteArray& bad : {whole.left(whole.size() / 2), QByteArray("not a picture"), foreign}) {
        overwrite(bad);
        auto cache = inlineCache();
        const QImage again = ask(*cache, route);
        EXPECT_EQ(cache->renders(), 1);
        EXPECT_EQ(again.convertToFormat(QImage::Format_ARGB32), first.convertToFormat(QImage::Format_ARGB32));
        // The file is whole again: the next launch reads it.
        auto next = inlineCache();
        ask(*next, route);
        EXPECT_EQ(next->renders(), 0);
    }

    // A course whose points changed gets a still of its own.
    Route changed = route;
    changed.points.back().lon += 0.02;
    auto cache = inlineCache();
    ask(*cache, changed);
    EXPECT_EQ(cache->renders(), 1);
    EXPECT_EQ(files().size(), 2);
}

// A kept still whose text chunk declares close to 2 GB, with a few bytes of it there: refused
// before the decoder sets the 2 GB aside, and drawn again.
TEST_F(DeskRouteSnapshotsTest, AFileWhoseChunkDeclaresMoreThanItHoldsIsDrawnAgainWithoutItsMemory)
{
    const QImage first = ask(*inlineCache(), route);
    ASSERT_EQ(files().size(), 1);
    const QString file = folder.path() + QLatin1Char('/') + files().first();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray whole = in.readAll();
    in.close();
    // The signature and the header as they were, then the chunk.
    QByteArray hostile = whole.left(33) + QByteArray("\x7F\xFF\xFF\x00tEXtComment\0", 16) + QByteArray(143, 'a');
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(hostile);
    }
    const auto peak = [] {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024;
    };
    const long long before = peak();
    auto cache = inlineCache();
    const QImage again = ask(*cache, route);
    EXPECT_LT(peak() - before, 64) << "megabytes more at the peak";
    EXPECT_EQ(cache->renders(), 1);
    EXPECT_EQ(again.convertToFormat(QImage::Format_ARGB32), first.convertToFormat(QImage::Format_ARGB32));
}

// A kept still given 64 honest zTXt chunks, a megabyte of text each once inflated: read as the
// still it is, with its own key tag and none of the text, and without the text's memory.
TEST_F(DeskRouteSnapshotsTest, AKeptStillsTextChunksAreLeftOutAndItIsStillReused)
{
    const QImage first = ask(*inlineCache(), route);
    ASSERT_EQ(files().size(), 1);
    const QString file = folder.path() + QLatin1Char('/') + files().first();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray texts = crafted::withTextChunks(in.readAll(), 64, 1 << 20);
    in.close();
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(texts);
    }
    const auto peak = [] {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024;
    };
    const long long before = peak();
    auto cache = inlineCache();
    const QImage again = ask(*cache, route);
    EXPECT_LT(peak() - before, 32) << "megabytes more at the peak";
    EXPECT_EQ(cache->renders(), 0);
    EXPECT_EQ(again.textKeys(), QStringList {QStringLiteral("tarvik-snapshot")});
    EXPECT_EQ(again.convertToFormat(QImage::Format_ARGB32), first.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(DeskRouteSnapshotsTest, RequestsThatCannotBeDrawnGiveNoImageAndDrawNothing)
{
    auto cache = inlineCache();
    Route single = route;
    single.points.resize(1);
    struct Case {
        const Route* course;
        QSizeF size;
    };
    for (const Case& c : std::vector<Case> {{&single, {340, 130}}, {&route, {0, 130}}, {&route, {340, 0}}, {&route, {-5, 130}}}) {
        bool answered = false;
        cache->image(*c.course, c.size, false, cardBox, 1, sun, [&](const QImage& image) { answered = image.isNull(); });
        EXPECT_TRUE(answered);
    }
    EXPECT_EQ(cache->renders(), 0);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(DeskRouteSnapshotsTest, ConcurrentRequestsShareOneRenderDrawnOffTheMainThread)
{
    // The app's runner: the thread pool.
    DeskRouteSnapshots cache(folder.path());
    int answers = 0;
    QImage a, b;
    cache.image(route, {340, 130}, false, cardBox, 1, sun, [&](const QImage& image) { a = image; ++answers; });
    cache.image(route, {340.5, 130}, false, cardBox, 1, sun, [&](const QImage& image) { b = image; ++answers; });
    for (int i = 0; answers < 2 && i < 10000; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_EQ(answers, 2);
    EXPECT_EQ(cache.renders(), 1);
    EXPECT_FALSE(a.isNull());
    EXPECT_EQ(a, b);
}

TEST_F(DeskRouteSnapshotsTest, TheRouteIsDrawnInTheLineColourOverItsGroundWithTheStartMarked)
{
    const QImage light = DeskRouteSnapshots::render(route, {340, 130}, cardBox, false, sun, 1);
    const QImage dark = DeskRouteSnapshots::render(route, {340, 130}, cardBox, true, sun, 1);
    ASSERT_FALSE(light.isNull());
    // The corners are ground, light and dark.
    EXPECT_GT(light.pixelColor(2, 2).lightness(), 200);
    EXPECT_LT(dark.pixelColor(2, 2).lightness(), 60);
    // Somewhere inside the box the route shows in the line colour.
    int lined = 0;
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 340; ++x)
            lined += sameColor(light.pixelColor(x, y), sun, 8) ? 1 : 0;
    EXPECT_GT(lined, 50);
    // Nothing of the route outside the box (the halo reaches a few points beyond it).
    for (int y = 0; y < 130 * 0.26 - 4; ++y)
        for (int x = 0; x < 340; ++x)
            ASSERT_FALSE(sameColor(light.pixelColor(x, y), sun, 8)) << x << "," << y;
}

} // namespace
} // namespace tarvik::testing
