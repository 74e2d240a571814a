#include "RideScreen/DeskFollowMapView.h"
#include "ride/screen/DeskFollowMapData.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace tarvik;

// A six-hour course: 180 km in 100,000 points, winding, with every grade band.
const Route& sixHourCourse()
{
    static const Route route = [] {
        Route r;
        r.id = "bench-six-hours";
        r.lengthMeters = 180000;
        const int count = 100000;
        double lat = 46.0;
        double lon = 14.0;
        double bearing = 0;
        const double step = r.lengthMeters / (count - 1);
        for (int i = 0; i < count; ++i) {
            const double d = step * i;
            r.points.push_back({d, lat, lon, 0, 0.12 * std::sin(d / 2500.0)});
            bearing += 1.5 * std::sin(d / 900.0);
            const double b = bearing * std::numbers::pi / 180;
            lat += step * std::cos(b) / 110540;
            lon += step * std::sin(b) / (111320 * std::cos(lat * std::numbers::pi / 180));
        }
        return r;
    }();
    return route;
}

FollowMapCamera cameraAt(const DeskFollowMapData& data, double d, double distance, double w, double h)
{
    const RoutePosition p = data.follow.route.position(d, true);
    FollowMapCamera c;
    c.lat = p.lat;
    c.lon = p.lon;
    c.heading = data.follow.heading(d, distance > 3000 ? DeskMapRange::far : DeskMapRange::near);
    c.distanceMeters = distance;
    c.width = w;
    c.height = h;
    return c;
}

// Projecting and culling one frame: the camera glides 4 m a frame along the course.
void ProjectAndCull(benchmark::State& state)
{
    const auto data = DeskFollowMapData::of(sixHourCourse());
    const double distance = state.range(0) ? 5628 : 2063.6;
    FollowMapFrame frame;
    double d = 90000;
    std::size_t points = 0;
    for (auto _ : state) {
        data->frame(cameraAt(*data, d, distance, 1920, 1080), frame);
        for (std::size_t i = 0; i < frame.lineCount; ++i)
            points += frame.lines[i].points.size();
        benchmark::DoNotOptimize(frame.lineCount);
        d += 4;
    }
    state.counters["points/frame"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ProjectAndCull)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole frame as the view draws it: ground, grid, casing, grade runs and marks at 1920 × 1080.
void DrawFrame(benchmark::State& state)
{
    DeskFollowMapView view;
    view.setSize(QSizeF(1920, 1080));
    view.setRoute(QVariant::fromValue(sixHourCourse()));
    view.setRange(state.range(0) ? QStringLiteral("far") : QStringLiteral("near"));
    QImage image(1920, 1080, QImage::Format_RGBA8888_Premultiplied);
    double d = 90000;
    for (auto _ : state) {
        view.setDistance(d);
        view.paint(image, 0, 1);
        benchmark::DoNotOptimize(image.constBits());
        d += 4;
    }
}
BENCHMARK(DrawFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The frame as the GPU path builds it: projecting, culling and turning ground, grid, casing,
// grade runs and marks into triangles at 1920 × 1080, as done once a frame on the render thread.
void BuildMesh(benchmark::State& state)
{
    DeskFollowMapView view;
    view.setSize(QSizeF(1920, 1080));
    view.setRoute(QVariant::fromValue(sixHourCourse()));
    view.setRange(state.range(0) ? QStringLiteral("far") : QStringLiteral("near"));
    FollowMapMesh mesh;
    double d = 90000;
    for (auto _ : state) {
        view.setDistance(d);
        view.buildMesh(mesh, 0, 1);
        benchmark::DoNotOptimize(mesh.vertices.data());
        d += 4;
    }
    state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
}
BENCHMARK(BuildMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
