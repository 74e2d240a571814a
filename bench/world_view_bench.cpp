// The world view's costs: what the main (scene-graph) side spends per frame to show the newest
// frame, and building the world of a 50 km course (route preparation and the static world) on the
// GPU device of the machine (lavapipe here). Built, never run by the tests.
#include "VelmoraWorldTypes.h"
#include "velmora_world.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QSGTexture>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <mutex>

namespace {

QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "world_view_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    static QGuiApplication* a = new QGuiApplication(argc, argv);
    return *a;
}

// The host item's per-frame work: take the newest frame from the mailbox and make it the
// picture's texture.
void BM_HostViewFrame(benchmark::State& state)
{
    app();
    QQuickWindow window;
    window.resize(1280, 720);
    std::mutex mailbox;
    auto frame = std::make_shared<const QImage>(1280, 720, QImage::Format_RGBA8888_Premultiplied);
    for (auto _ : state) {
        std::shared_ptr<const QImage> newest;
        {
            std::lock_guard<std::mutex> hold(mailbox);
            newest = frame;
        }
        std::unique_ptr<QSGTexture> texture(window.createTextureFromImage(*newest));
        benchmark::DoNotOptimize(texture.get());
    }
}
BENCHMARK(BM_HostViewFrame)->Unit(benchmark::kMicrosecond);

// A 50 km loop of rolling road, built into a world and released again.
void BM_Prepare50kmCourse(benchmark::State& state)
{
    std::vector<VwRoutePoint> points;
    const int n = 5000; // one point every 10 m
    const double radius = 50000 / (2 * M_PI);
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n;
        const double r = radius * (1 + 0.08 * std::sin(5 * t));
        points.push_back({46 + r * std::sin(t) / 111195, 14 + r * std::cos(t) / (111195 * std::cos(46 * M_PI / 180)),
                          400 + 60 * std::sin(3 * t) + 15 * std::sin(17 * t)});
    }
    VwRoute route {points.data(), points.size(), 1, 0};
    VwWorldStyle style {};
    const VwLayer layer {VW_LAYER_OFFSCREEN, 0, nullptr, 0};
    for (auto _ : state) {
        VwCourse* course = vw_course_create(nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
        VwWorld* world = vw_world_create_metal_course(&layer, 64, 36, &route, &style, course);
        if (!world) {
            state.SkipWithError(vw_last_error());
            vw_course_destroy(course);
            break;
        }
        vw_world_destroy(world);
        vw_course_destroy(course);
    }
}
BENCHMARK(BM_Prepare50kmCourse)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
