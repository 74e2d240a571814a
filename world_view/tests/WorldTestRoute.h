#pragma once

#include "VelmoraWorldTypes.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tarvik::testing {

// A loop of about 1.2 km around a small hill: quick to build on lavapipe.
inline VelmoraWorldRoute smallLoop()
{
    VelmoraWorldRoute route;
    route.isLoop = true;
    for (int i = 0; i < 240; ++i) {
        const double t = 2 * M_PI * i / 240.0;
        const double r = 190 + 25 * std::sin(3 * t);
        route.points.push_back({46 + r * std::sin(t) / 111000, 14 + r * std::cos(t) / 77000, 400 + 12 * std::sin(t)});
    }
    return route;
}

// Ticks until a frame newer than `after` is in the mailbox: the GPU finishes frames on its own
// time, so this counts ticks (at most `maxTicks`) and never waits on a clock.
template<class Renderer>
std::shared_ptr<const QImage> tickUntilFrame(Renderer& r, std::shared_ptr<const QImage> after = nullptr,
                                             int maxTicks = 400)
{
    for (int i = 0; i < maxTicks; ++i) {
        r.stepNow();
        auto f = r.newestFrame();
        if (f && f != after)
            return f;
    }
    return nullptr;
}

// The size of the picture a world of `size` hands over at render scale `scale`: a CPU device
// (the tests' lavapipe) starts at its governor's floor and hands its reduced scene over as it is.
inline QSize sceneSize(QSize size, float scale)
{
    if (scale >= 1)
        return size;
    const auto scaled = [scale](int n) { return std::max(1, int(std::lround(double(scale) * n))); };
    return QSize(scaled(size.width()), scaled(size.height()));
}

// Whether `frame` is the picture of a world of `size` at some render scale: where the governor is
// free it may step between the frame's render and the test's look at its scale.
inline bool drawnAtSomeScale(QSize frame, QSize size)
{
    for (int step = 100; step >= 10; --step) {
        if (sceneSize(size, float(step) / 100) == frame)
            return true;
    }
    return false;
}

} // namespace tarvik::testing
