#pragma once
// A rider's motion record through bends: the lateral line it rides, its heading, the bike's lean
// and two cues for the animation.
#include <utility>

#include "route/Line.h"
#include "route/Route.h"

namespace vw {

struct Cornering {
    float lean = 0, heading = 0, slope = 0, lateral = 0, cut = 0, last_target = 0, cut_rate = 0, cut_accel = 0,
          cut_goal = 0, plan = 0, cut_push = 0, knee = 0, lean_limit = 0, lean_rate = 0, lead = 0, peak_lean = 0,
          peak_curvature = 0, peak_lean_seen = 0, closeness = 0, scale = 0;
    bool exiting = false;

    void follow(const route::Route &route, const line::Line &line, float target, float d, float u, float crank, float dt);

private:
    // The steps of follow: how far to cut the bend, the cut moved toward it, the lateral and
    // heading it gives, and the lean toward the racing line's curvature with its cues and limit.
    float cutGoal(const route::Route &route, const line::Line &line, float d, float w, float u) const;
    void moveCut(const route::Route &route, const line::Line &line, float goal, float d, float u, float dt);
    void steer(const route::Route &route, const line::Line &line, float target, float d, float w, float u, float oldCut, float dt);
    void leanInto(const route::Route &route, const line::Line &line, float target, float d, float u, float crank, float dt);
};

namespace cornering::path {

struct Motion {
    float value = 0, rate = 0, accel = 0;
};

std::pair<float, float> point(const route::Route &route, float d, float lateral);
float turning(const route::Route &route, float d);
void toward(Motion &state, float target, float horizon, float step);

} // namespace cornering::path
} // namespace vw
