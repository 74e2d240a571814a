// tarvik-local-backend: the local account backend on a loopback port, for trying the app.
//
//   tarvik-local-backend [--port N] [--state FILE] [--folder DIR]
//
// Prints its URL, its CA file and the review code, then serves until interrupted.

#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalClubs.h"
#include "localbackend/LocalEvents.h"
#include "localbackend/LocalFriends.h"
#include "localbackend/LocalIntegrations.h"
#include "localbackend/LocalLibrary.h"
#include "localbackend/LocalWorldRelay.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// A library that has no workouts yet gets the .zwo files of `folder`, so a rider trying the app
// against this backend has workouts to browse and ride.
// The personal API key of the demo athlete at the local Intervals.icu stand-in: not a secret of
// any real service, printed for the rider trying the app.
const char* const intervalsDemoKey = "local-intervals-demo-key";

// A backend with no events gets four from now on (a group ride whose reminder comes five minutes
// in and whose pen opens ten minutes in, a workout together tonight, a race and a rider's own ride
// tomorrow), so the events page has rides to show and a new rider has time to sign up first.
void seedEvents(tarvik::localbackend::LocalEvents& events)
{
    if (events.count() > 0)
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto at = [&now](qint64 seconds) { return now.addSecs(seconds).toString(Qt::ISODate).toStdString(); };
    const tarvik::Json host {{"kind", "tarvik"}};
    events.add({{"id", "seed-group-ride"}, {"title", "Harbour Loop Social"}, {"kind", "group_ride"}, {"startAt", at(20 * 60)}, {"minutes", 45}, {"routeId", "ec-slovenia-2026-mozjanca"}, {"host", host}, {"visibility", "public"}});
    events.add({{"id", "seed-workout"}, {"title", "Tempo Together"}, {"kind", "workout_together"}, {"startAt", at(3 * 3600)}, {"minutes", 60}, {"routeId", "ec-slovenia-2026-mozjanca"}, {"host", host}, {"visibility", "public"}});
    events.add({{"id", "seed-rider-ride"}, {"title", "Lena's Coffee Spin"}, {"kind", "group_ride"}, {"startAt", at(28 * 3600)}, {"minutes", 60}, {"routeId", "ec-slovenia-2026-mozjanca"}, {"visibility", "public"}, {"detail", "2.0-2.5 W/kg"}, {"host", tarvik::Json {{"kind", "user"}, {"user", tarvik::Json {{"id", "c-lena"}, {"name", "Lena Voss"}}}}}});
    events.add({{"id", "seed-race"}, {"title", "Sunrise Sprint"}, {"kind", "race"}, {"startAt", at(26 * 3600)}, {"minutes", 30}, {"routeId", "ec-slovenia-2026-mozjanca"}, {"host", host}, {"visibility", "public"}});
}

// A backend with no clubs gets three that every rider who signs in belongs to: one the first
// rider to come owns (the later ones are its members) with members, a join request and rides
// ahead and behind, one the rider only rides with, and a new one the rider helps run with
// nothing ridden yet.
void seedClubs(tarvik::localbackend::LocalClubs& clubs)
{
    if (clubs.count() > 0)
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto at = [&now](qint64 seconds) { return now.addSecs(seconds).toString(Qt::ISODate).toStdString(); };
    using tarvik::Json;
    const auto ride = [&at](const char* id, const char* title, const char* kind, qint64 startsIn, int minutes, Json riders) {
        return Json {{"id", id}, {"title", title}, {"kind", kind}, {"startAt", at(startsIn)}, {"minutes", minutes}, {"routeId", "ec-slovenia-2026-mozjanca"}, {"visibility", "club"}, {"riders", std::move(riders)}};
    };
    const Json crew = Json::array({"c-lena", "c-mats", "c-ines", "c-tom"});
    // A riding member's course is the shared (English) course name the app shows in its own words.
    clubs.add({{"id", "seed-harbour"}, {"name", "Harbour Riders"}, {"place", "Tallinn"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"everyone", "owner"}, {"about", "Evening group rides along the harbour course. Everyone is welcome; we keep together."}, {"members", Json::array({Json {{"id", "c-lena"}, {"name", "Lena Voss"}, {"role", "admin"}}, Json {{"id", "c-mats"}, {"name", "Mats Ek"}, {"role", "member"}, {"riding", Json {{"course", "Možjanca"}}}}, Json {{"id", "c-ines"}, {"name", "Ines Paas"}, {"role", "member"}}, Json {{"id", "c-tom"}, {"name", "Tom Rand"}, {"role", "member"}}})}, {"requests", Json::array({Json {{"id", "c-ada"}, {"name", "Ada Kruus"}}})}, {"events", Json::array({ride("seed-harbour-next", "Harbour Evening Spin", "group_ride", 2 * 3600, 60, crew), ride("seed-harbour-tempo", "Thursday Tempo", "workout_together", 50 * 3600, 45, Json::array({"c-lena"})), ride("seed-harbour-last", "Sunday Long Loop", "group_ride", -3 * 86400, 120, crew)})}});
    clubs.add({{"id", "seed-drovna"}, {"name", "Drovna Crit Club"}, {"place", "Drovna"}, {"color", 0xE0533D}, {"code", "DRVN7788"}, {"everyone", "member"}, {"members", Json::array({Json {{"id", "c-kai"}, {"name", "Kai Lind"}, {"role", "owner"}}, Json {{"id", "c-rue"}, {"name", "Rue Marsh"}, {"role", "admin"}}})}, {"events", Json::array({ride("seed-drovna-crit", "Friday Crit", "race", -6 * 86400, 30, Json::array({"c-kai"}))})}});
    (*clubs.find("seed-drovna"))["about"] = "Short, fast races round Drovna's first street on Friday evenings. Bring your sprint.";
    clubs.add({{"id", "seed-tempo"}, {"name", "Tuesday Tempo"}, {"place", "Tartu"}, {"color", 0x3BA776}, {"code", "TMPO4321"}, {"everyone", "admin"}, {"members", Json::array({Json {{"id", "c-eva"}, {"name", "Eva Sild"}, {"role", "owner"}}})}});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tarvik::localbackend::LocalBackend::Options options;
    std::filesystem::path seedFolder;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--port") && hasValue) {
            options.port = static_cast<quint16>(args[++i].toUInt());
        } else if (arg == QLatin1String("--state") && hasValue) {
            options.stateFile = args[++i].toStdString();
        } else if (arg == QLatin1String("--folder") && hasValue) {
            options.folder = args[++i].toStdString();
        } else if (arg == QLatin1String("--seed-library") && hasValue) {
            seedFolder = args[++i].toStdString();
        } else {
            std::cerr << "usage: tarvik-local-backend [--port N] [--state FILE] [--folder DIR] [--seed-library DIR]\n";
            return 2;
        }
    }
    if (options.folder.empty() && options.stateFile)
        options.folder = options.stateFile->parent_path().empty() ? std::filesystem::path(".")
                                                                  : options.stateFile->parent_path();
    try {
        tarvik::localbackend::LocalBackend backend(options);
        if (!seedFolder.empty()) {
            if (!backend.get<tarvik::localbackend::LocalLibrary>().seed(seedFolder))
                std::cerr << "no library seed in " << seedFolder.string() << "\n";
            seedEvents(backend.get<tarvik::localbackend::LocalEvents>());
            seedClubs(backend.get<tarvik::localbackend::LocalClubs>());
            backend.get<tarvik::localbackend::LocalIntegrations>().seedDemo(intervalsDemoKey);
        }
        // The review account finds friends, requests and riders met waiting.
        auto& accounts = backend.get<tarvik::localbackend::LocalAccounts>();
        const auto [inviter, inviteCode] = backend.get<tarvik::localbackend::LocalFriends>().seedAround(
            accounts.userFor(tarvik::localbackend::LocalAccounts::reviewEmail));
        std::cout << "url: " << backend.baseURL().toString().toStdString() << "\n"
                  << "ca: " << backend.caFile().string() << "\n"
                  << "review e-mail: review@tarvik.local\n"
                  << "review code: " << backend.reviewCode() << "\n"
                  << "friend invite code to redeem (" << inviter << "): " << inviteCode << "\n"
                  << "Intervals.icu API key of the local stand-in: " << intervalsDemoKey
                  << " (or connect Intervals.icu, Strava, TrainingPeaks and Discord in the browser)\n"
                  << "library: " << backend.get<tarvik::localbackend::LocalLibrary>().baseURL().toStdString() << "\n"
                  << "world relay: " << backend.get<tarvik::localbackend::LocalWorldRelay>().url().toString().toStdString()
                  << " (the url's v1/world/ rooms reach it too)\n"
                  << "Point VelmoraAPIBaseURL at the url, VELMORA_LIBRARY_URL at the library and TarvikExtraCAFile "
                     "at the ca file."
                  << std::endl;
        // The sign-in links the real backend would mail.
        backend.get<tarvik::localbackend::LocalAccounts>().mailed = [](const std::string& email, const std::string& link) {
            std::cout << "sign-in link for " << email << ": " << link << std::endl;
        };
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
            std::signal(SIGINT, onSignal);
            std::signal(SIGTERM, onSignal);
            auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
            QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        }
        return app.exec();
    } catch (const std::exception& error) {
        std::cerr << "tarvik-local-backend: " << error.what() << "\n";
        return 1;
    }
}
