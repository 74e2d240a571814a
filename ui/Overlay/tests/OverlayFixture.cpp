/*
 * Gives the overlay tests their shared application, a ride with fixed numbers, and a place to keep
 * pictures. The tests compare against these numbers literally, so changing one here means changing
 * their expected texts too.
 */
#include "OverlayFixture.h"

#include "KitFixture.h"

#include <QDir>

namespace tarvik::testing {

// Qt allows one application object at a time, so later calls return the first, which is never
// deleted.
QApplication& overlayApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    // QApplication keeps a reference to argc and uses argv for its whole life, so both must
    // outlive this call.
    static int argc = 1;
    static char name[] = "tarvik_ui_overlay_tests";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

RideOverlaySnapshot sampleRide()
{
    RideOverlaySnapshot s;
    s.name = "Sweet spot 2 × 10";
    s.power = 212;
    s.target = 200;
    s.targetPercent = 100;
    s.heartRate = 141;
    s.cadence = 90;
    s.interval = "Threshold";
    s.elapsed = 430;
    s.ridden = 430;
    s.total = 1200;
    s.remaining = 470;
    s.progress = 430.0 / 1200.0;
    s.ftp = 200;
    s.stepIndex = 2;
    s.stepCount = 3;
    s.stepDuration = 600;
    s.zone = 3;
    s.next = RideOverlaySnapshot::Step {"Cool down", 120, 60, 300, 1};
    s.profile = {{0, 300, 0.5, 0.75, 1}, {300, 900, 1.0, 1.0, 3}, {900, 1200, 0.6, 0.4, 1}};
    std::vector<RideRecord> records;
    // One record a second from 0 to 430, both included. Power climbs from 100 to 159 W before the
    // step at 300 s, then moves between 205 and 211.
    for (int i = 0; i <= 430; ++i) {
        RideRecord r;
        r.timestamp = Date(1000.0 + i);
        r.elapsed = i;
        r.sample.powerWatts = i < 300 ? 100 + i / 5 : 205 + (i % 7);
        r.sample.heartRateBPM = 100 + i / 10;
        records.push_back(r);
    }
    s.records = std::make_shared<const std::vector<RideRecord>>(std::move(records));
    return s;
}

void keepImage(const QImage& image, const QString& name)
{
    // The environment variable replaces the folder, which is otherwise relative to the working
    // directory.
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("test-output"));
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace tarvik::testing
