// Club logos as the badges get them: through the app's own loader from the local backend over
// HTTPS with its test CA, on virtual time; refused when they are not the backend's https, too
// large, too slow or no picture; and the badge that shows one.

// The backend fixture first: it names ::testing before the shell's own testing namespace exists.
#include "account/client/testing/VelmoraBackendFixture.h"

#include "DeskClubLogoLoader.h"
#include "Testing/QmlViewHost.h"

#include "account/client/NetworkDataLoader.h"
#include "events/live/DeskSocialClient.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalClubs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

namespace tarvik::testing {
namespace {

using testing_support::runUntil;

QByteArray pngOf(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

class DeskClubLogoLoaderTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        VelmoraBackendTest::SetUp();
        ana = sessionFor("ana@example.com");
        backend->get<localbackend::LocalClubs>().add(
            {{"id", "harbour"}, {"name", "Harbour Riders"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"members", Json::array({Json {{"id", ana.userID}, {"name", "Ana Berg"}, {"role", "owner"}}})}});
        logos = std::make_shared<DeskClubLogoLoader>(
            std::make_shared<NetworkDataLoader>(scheduler, NetworkDataLoader::certificates(QString::fromStdString(backend->caFile().string()))),
            backend->baseURL());
    }
    void TearDown() override { DeskClubLogoLoader::use(nullptr); }

    // The club's logo put at the backend, as the logo sheet's save does; its address.
    QUrl putLogo(const QByteArray& png)
    {
        const auto shown = testing_support::await(DeskSocialClient(*client).setLogo("harbour", png, ana));
        EXPECT_TRUE(shown.logoUrl);
        return QUrl(QString::fromStdString(shown.logoUrl.value_or(std::string())));
    }
    std::size_t logoFetches() const { return backend->requestsTo("GET", QStringLiteral("v1/clubs/{club}/logo.png")).size(); }
    // The picture, or the text of the failure.
    std::variant<QImage, std::string> load(const QUrl& address, double advance = 0)
    {
        const std::size_t before = logoFetches();
        TaskHandle<QImage> loading(logos->image(address));
        if (advance > 0) {
            EXPECT_TRUE(runUntil([&] { return logoFetches() > before || loading.isFinished(); }));
            EXPECT_FALSE(loading.isFinished());
            scheduler->advance(advance);
        }
        EXPECT_TRUE(runUntil([&] { return loading.isFinished(); }));
        try {
            auto reading = [](TaskHandle<QImage> h) -> QCoro::Task<QImage> { co_return co_await h.result(); };
            return testing_support::await(reading(loading));
        } catch (const std::exception& failure) {
            return std::string(failure.what());
        }
    }

    VelmoraSession ana;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    std::shared_ptr<DeskClubLogoLoader> logos;
};

TEST_F(DeskClubLogoLoaderTest, TheBackendsLogoLoadsThroughTheTrustedLoader)
{
    const QUrl address = putLogo(pngOf(512, 512, QColor(0xF5, 0xB7, 0x00)));
    ASSERT_EQ(address.scheme(), QStringLiteral("https"));
    const auto loaded = load(address);
    ASSERT_TRUE(std::holds_alternative<QImage>(loaded)) << std::get<std::string>(loaded);
    EXPECT_EQ(std::get<QImage>(loaded).size(), QSize(512, 512));
    EXPECT_EQ(std::get<QImage>(loaded).pixelColor(256, 256), QColor(0xF5, 0xB7, 0x00));
}

// A logo put before the backend restarts, on another port, shows after it: the club's logo
// address is the backend's as it is now, which the badges accept and load; the one from before
// the restart names a port nobody serves.
TEST_F(DeskClubLogoLoaderTest, AClubsLogoOutlivesARestartOfTheBackendOnAnotherPort)
{
    QTemporaryDir state;
    localbackend::LocalBackend::Options options;
    options.stateFile = std::filesystem::path(state.filePath(QStringLiteral("state.sqlite")).toStdString());
    options.folder = state.path().toStdString();
    const auto start = [&] {
        backend = std::make_unique<localbackend::LocalBackend>(options);
        const auto trusted = NetworkDataLoader::certificates(QString::fromStdString(backend->caFile().string()));
        client = std::make_shared<VelmoraClient>(backend->baseURL(), std::make_shared<NetworkDataLoader>(trusted));
        logos = std::make_shared<DeskClubLogoLoader>(std::make_shared<NetworkDataLoader>(scheduler, trusted), backend->baseURL());
    };
    start();
    ana = sessionFor("ana@example.com");
    backend->get<localbackend::LocalClubs>().add(
        {{"id", "harbour"}, {"name", "Harbour Riders"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"members", Json::array({Json {{"id", ana.userID}, {"name", "Ana Berg"}, {"role", "owner"}}})}});
    const QUrl before = putLogo(pngOf(64, 64, QColor(0xF5, 0xB7, 0x00)));

    // The next start listens elsewhere: the first one still holds its port meanwhile.
    std::unique_ptr<localbackend::LocalBackend> first = std::move(backend);
    start();
    first.reset();
    ASSERT_NE(backend->baseURL().port(), before.port());
    EXPECT_FALSE(logos->accepts(before));
    const auto clubs = testing_support::await(DeskSocialClient(*client).clubs(ana));
    ASSERT_EQ(clubs.size(), 1u);
    ASSERT_TRUE(clubs.front().logoUrl);
    const QUrl after(QString::fromStdString(*clubs.front().logoUrl));
    EXPECT_EQ(after.port(), backend->baseURL().port());
    const auto loaded = load(after);
    ASSERT_TRUE(std::holds_alternative<QImage>(loaded)) << std::get<std::string>(loaded);
    EXPECT_EQ(std::get<QImage>(loaded).pixelColor(32, 32), QColor(0xF5, 0xB7, 0x00));
}

// None of these is fetched at all: not https, not the backend's host or port, or with a user.
TEST_F(DeskClubLogoLoaderTest, AnAddressOffTheBackendsHttpsIsNeverFetched)
{
    const QUrl address = putLogo(pngOf(512, 512, Qt::red));
    const auto with = [&](auto change) {
        QUrl other = address;
        change(other);
        return other;
    };
    const std::vector<QUrl> refused {
        with([](QUrl& u) { u.setScheme(QStringLiteral("http")); }),
        with([](QUrl& u) { u.setHost(QStringLiteral("localhost")); }),
        with([](QUrl& u) { u.setHost(QStringLiteral("cdn.example")); }),
        with([](QUrl& u) { u.setPort(u.port() + 1); }),
        with([](QUrl& u) { u.setUserName(QStringLiteral("ana")); }),
        QUrl(QStringLiteral("ftp://127.0.0.1/logo.png")),
        QUrl(QStringLiteral("data:image/png;base64,iVBORw0KGgo=")),
    };
    for (const QUrl& url : refused) {
        EXPECT_TRUE(std::holds_alternative<std::string>(load(url))) << url.toString().toStdString();
        EXPECT_EQ(logoFetches(), 0u) << url.toString().toStdString();
    }
}

TEST_F(DeskClubLogoLoaderTest, ALogoTooLargeTooSlowOrNoPictureIsRefused)
{
    const QUrl address = putLogo(pngOf(512, 512, Qt::red));
    struct Case {
        const char* name;
        localbackend::LocalFault fault;
        double advance;
    };
    localbackend::LocalFault oversized;
    oversized.status = 200;
    oversized.body = Json {{"padding", std::string(DeskClubLogoLoader::maxBytes + 1024, 'a')}};
    localbackend::LocalFault slow;
    slow.delayMilliseconds = 120000;
    slow.afterHandling = true;
    localbackend::LocalFault missing;
    missing.status = 404;
    localbackend::LocalFault text;
    text.status = 200;
    const Case cases[] = {
        {"oversized", oversized, 0},
        {"missing", missing, 0},
        {"no picture", text, 0},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.fault.times = 1;
        backend->fail("GET", QStringLiteral("v1/clubs/{club}/logo.png"), c.fault);
        EXPECT_TRUE(std::holds_alternative<std::string>(load(address, c.advance)));
    }
    // A picture larger than any badge wants is refused before it is decoded.
    EXPECT_TRUE(std::holds_alternative<std::string>(load(putLogo(pngOf(2049, 2049, Qt::red)))));
    // And the logo loads again once the backend answers it well.
    EXPECT_TRUE(std::holds_alternative<QImage>(load(putLogo(pngOf(512, 512, Qt::red)))));

    // An answer held back fails at the deadline on the loader's clock.
    slow.times = 1;
    backend->fail("GET", QStringLiteral("v1/clubs/{club}/logo.png"), slow);
    EXPECT_TRUE(std::holds_alternative<std::string>(load(putLogo(pngOf(512, 512, Qt::red)), DeskClubLogoLoader::deadlineSeconds + 1)));
}

// The files a badge reads from disk: only regular files directly in the app's own folders, and
// the reading itself off the main thread, so a pipe in a logo's place never holds up the window.
TEST_F(DeskClubLogoLoaderTest, ALocalLogoIsARegularFileOfTheAppsOwnFolderReadOffTheMainThread)
{
    QTemporaryDir home;
    const QString own = home.filePath(QStringLiteral("ClubLogos"));
    const QString elsewhere = home.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(own) && QDir().mkpath(elsewhere));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    write(own + QStringLiteral("/harbour.png"), pngOf(64, 64, QColor(0xF5, 0xB7, 0x00)));
    write(elsewhere + QStringLiteral("/secret.png"), pngOf(64, 64, Qt::red));
    ASSERT_EQ(::mkfifo((own + QStringLiteral("/pipe.png")).toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(::symlink((elsewhere + QStringLiteral("/secret.png")).toLocal8Bit().constData(),
                        (own + QStringLiteral("/link.png")).toLocal8Bit().constData()),
              0);
    ASSERT_TRUE(QDir().mkpath(own + QStringLiteral("/folder.png")));

    // Jobs wait until the test runs them, so what runs on the main thread shows.
    std::vector<std::function<void()>> jobs;
    logos = std::make_shared<DeskClubLogoLoader>(
        std::make_shared<NetworkDataLoader>(scheduler, NetworkDataLoader::certificates(QString::fromStdString(backend->caFile().string()))),
        // Named through "..", as the bundle's folder is.
        backend->baseURL(), std::vector<QString> {elsewhere + QStringLiteral("/../ClubLogos")},
        [&jobs](std::function<void()> job) { jobs.push_back(std::move(job)); });
    const auto loaded = [&](const QString& path) -> std::variant<QImage, std::string> {
        const QUrl address = QUrl::fromLocalFile(path);
        TaskHandle<QImage> loading(logos->image(address));
        testing_support::runUntil([&] { return loading.isFinished() || !jobs.empty(); });
        EXPECT_FALSE(loading.isFinished() && logos->accepts(address)) << "finished on the main thread";
        while (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.erase(jobs.begin());
            job();
        }
        EXPECT_TRUE(runUntil([&] { return loading.isFinished(); }));
        try {
            auto reading = [](TaskHandle<QImage> h) -> QCoro::Task<QImage> { co_return co_await h.result(); };
            return testing_support::await(reading(loading));
        } catch (const std::exception& failure) {
            return std::string(failure.what());
        }
    };
    for (const QString& path : {own + QStringLiteral("/harbour.png"), elsewhere + QStringLiteral("/../ClubLogos/harbour.png")}) {
        SCOPED_TRACE(path.toStdString());
        const auto shown = loaded(path);
        ASSERT_TRUE(std::holds_alternative<QImage>(shown)) << std::get<std::string>(shown);
        EXPECT_EQ(std::get<QImage>(shown).pixelColor(10, 10), QColor(0xF5, 0xB7, 0x00));
    }
    for (const QString& refused : {elsewhere + QStringLiteral("/secret.png"), own + QStringLiteral("/pipe.png"),
                                   own + QStringLiteral("/link.png"), own + QStringLiteral("/folder.png"),
                                   own + QStringLiteral("/../Documents/secret.png"), own + QStringLiteral("/missing.png")}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_TRUE(std::holds_alternative<std::string>(loaded(refused)));
    }
}

// The badge as the clubs pages show it: the logo from the local backend in place of the
// initials; a refused address leaves the initials.
TEST_F(DeskClubLogoLoaderTest, TheBadgeShowsTheBackendsLogoInPlaceOfItsInitials)
{
    DeskClubLogoLoader::use(logos);
    const QUrl address = putLogo(pngOf(512, 512, QColor(0xF5, 0xB7, 0x00)));
    struct Case {
        const char* name;
        QString logo;
        bool shown;
    };
    QUrl plain = address;
    plain.setScheme(QStringLiteral("http"));
    const Case cases[] = {
        {"logo", address.toString(), true},
        {"plain http", plain.toString(), false},
        {"none", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QmlViewHost host;
        // The image says why it refused a plain address.
        if (c.logo.startsWith(QStringLiteral("http:")))
            host.expectWarning(QStringLiteral("The logo address is not one of the account backend's."));
        const QByteArray qml = "import QtQuick\nimport Tarvik.ClubBadge\nItem { DeskClubBadge { objectName: \"badge\"; x: 20; y: 20; size: 72; "
                               "initials: \"HR\"; clubColor: \"#2F7DE1\"; logo: \"" +
                               c.logo.toUtf8() + "\" } }";
        ASSERT_TRUE(host.load(qml, {112, 112})) << host.errors.toStdString();
        auto* image = host.item("clubBadgeLogo");
        ASSERT_NE(image, nullptr);
        // Loading ends in Ready or Error (or at once without an address).
        EXPECT_TRUE(runUntil([&] {
            host.settle();
            const int status = image->property("status").toInt();
            return status == 1 || status == 3 || c.logo.isEmpty();
        }));
        host.settle();
        EXPECT_EQ(host.visibleItem("clubBadgeLogo") != nullptr, c.shown) << host.warnings.join('\n').toStdString();
        EXPECT_EQ(host.visibleItem("clubBadgeInitials") != nullptr, !c.shown);
        if (c.shown) {
            const QImage drawn = host.window->grabWindow();
            EXPECT_EQ(drawn.pixelColor(56, 56), QColor(0xF5, 0xB7, 0x00));
        }
        host.grabBoth(QStringLiteral("club-badge-") + QString::fromLatin1(c.name).replace(' ', '-'));
        if (c.shown)
            EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join('\n').toStdString();
    }
}

// A logo badge has the letter badge's rounded corners: the corner outside the shape shows what
// lies behind either badge, the picture fills the rest.
TEST_F(DeskClubLogoLoaderTest, ALogoBadgeIsRoundedLikeALetterBadge)
{
    DeskClubLogoLoader::use(logos);
    const QUrl address = putLogo(pngOf(512, 512, QColor(0xF5, 0xB7, 0x00)));
    QmlViewHost host;
    const QByteArray qml = "import QtQuick\nimport Tarvik.ClubBadge\nRectangle { color: \"#808080\"\n"
                           "DeskClubBadge { objectName: \"logoBadge\"; x: 20; y: 20; size: 72; initials: \"HR\"; clubColor: \"#2F7DE1\"; logo: \"" +
                           address.toString().toUtf8() +
                           "\" }\n"
                           "DeskClubBadge { x: 120; y: 20; size: 72; initials: \"HR\"; clubColor: \"#2F7DE1\" } }";
    ASSERT_TRUE(host.load(qml, {212, 112})) << host.errors.toStdString();
    auto* image = host.item("clubBadgeLogo");
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(runUntil([&] {
        host.settle();
        return image->property("status").toInt() == 1;
    }));
    host.settle();
    const QImage drawn = host.window->grabWindow();
    const QColor behind(0x80, 0x80, 0x80);
    struct Corner {
        int dx;
        int dy;
    };
    // Two pixels in from each corner of the 72-point square: outside a radius of 20.
    for (const Corner& c : {Corner {2, 2}, Corner {69, 2}, Corner {2, 69}, Corner {69, 69}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        EXPECT_EQ(drawn.pixelColor(120 + c.dx, 20 + c.dy), behind) << "letter badge";
        EXPECT_EQ(drawn.pixelColor(20 + c.dx, 20 + c.dy), behind) << "logo badge";
    }
    // Inside the shape near a corner, and in the middle: the logo.
    EXPECT_EQ(drawn.pixelColor(20 + 12, 20 + 12), QColor(0xF5, 0xB7, 0x00));
    EXPECT_EQ(drawn.pixelColor(56, 56), QColor(0xF5, 0xB7, 0x00));
    host.grabBoth(QStringLiteral("club-badge-logo-and-letters"));
    EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
