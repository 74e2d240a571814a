/*
 * Moves the rider's sideways position, heading and lean along the route, frame by frame.
 * Cornering::follow first decides how far to cut toward the racing line, then derives the lateral
 * and heading from that cut, and last the lean from curvature and speed. The path functions turn a
 * distance and lateral into a ground position, with a drawn half circle where the route turns
 * back. Results stay in the object's fields and feed the next frame, so follow has to run in order
 * with the real time step.
 */
#include "core/Cornering.h"

#include <algorithm>
#include <cmath>

#include "core/base/Math.h"

namespace vw {
namespace {

constexpr float kG = 9.81f;
// Half the route distance over which the half circle is drawn. The 11.716661 used below is 16
// minus this value, so the two must change together.
constexpr float kTurnHalf = 4.2833385f;

float wrapDistance(const route::Route &r, float d) { return r.reduce(d); }

// A null result means ordinary road. The pointer refers into the route's own list of turns.
const float *nearTurn(const route::Route &r, float w) {
    for (const float &t : r.turns)
        if (std::fabs(w - t) < 16) return &t;
    return nullptr;
}

std::pair<float, float> curveAt(const route::Route &r, float d) { return r.curve(d); }

std::pair<float, float> unitOr(float x, float z, float fx, float fz) {
    float l = std::hypot(x, z);
    if (!(l > 0) || !std::isfinite(l)) return {fx, fz};
    return {x / l, z / l};
}

// Lean at which a point 0.12 m out to the side comes down to 0.035 m above the ground, less the
// spare. Its upright height h varies with crank angle q: at q = 0 it is lowest and allows about
// 0.38 rad, at half a turn about 1.22.
float clearance(float q, float spare) {
    float h = 0.25624f - 0.1708f * std::cos(q);
    return std::acos(std::clamp(0.035f / std::hypot(0.12f, h), -1.0f, 1.0f)) - std::atan2(0.12f, h) - spare;
}

} // namespace

namespace cornering::path {

// Positive lateral lies to the right of travel. Away from turns the path is the route curve
// shifted square to a direction measured over 6 m. Within 16 m of a turn it blends into the half
// circle, and both formulas agree where they meet.
std::pair<float, float> point(const route::Route &route, float d, float lateral) {
    float w = wrapDistance(route, d);
    const float *t = nearTurn(route, w);
    if (!t) {
        auto p = curveAt(route, d);
        auto a = curveAt(route, d + 3), b = curveAt(route, d - 3);
        auto s = route.sample(d);
        auto [dx, dz] = unitOr(a.first - b.first, a.second - b.second, s.dx, s.dz);
        return {p.first - lateral * dz, p.second + lateral * dx};
    }
    float T = *t;
    // The clamp keeps the radius between 1 and 3 m; lateral 1.3 gives 2.6.
    float R = 2.6f + 0.8f * (std::clamp(lateral, -0.7f, 1.8f) - 1.3f);
    float a = 0.5263f * R;
    float delta = w - T;
    if (std::fabs(delta) < kTurnHalf) {
        auto c0 = curveAt(route, T - 0.5f), c1 = curveAt(route, T - 6.5f);
        auto [nx, nz] = unitOr(c0.first - c1.first, c0.second - c1.second, 0, 1);
        float v = 0.5f + delta / (2 * kTurnHalf);
        auto pa = curveAt(route, T - a), pb = curveAt(route, T + a);
        float ax = (1 - v) * pa.first + v * pb.first, az = (1 - v) * pa.second + v * pb.second;
        auto theta = [](float x) { return float(M_PI) * x * x * (3 - 2 * x); };
        float C = 0, S = 0, h = v / 16;
        // Simpson's rule over 16 steps integrates a direction that swings smoothly from 0 to half
        // a turn. C and S are the forward and sideways travel so far.
        for (int k = 0; k <= 16; ++k) {
            float x = h * float(k), wgt = (k == 0 || k == 16) ? 1.0f : (k % 2 ? 4.0f : 2.0f);
            C += wgt * std::cos(theta(x));
            S += wgt * std::sin(theta(x));
        }
        C *= h / 3;
        S *= h / 3;
        float K = 4.1146002f * R;
        // B runs from R to -R as v goes from 0 to 1, which brings the rider back on the right-hand
        // side of the return direction.
        float B = R - K * S;
        return {ax - B * nz + K * C * nx, az + B * nx + K * C * nz};
    }
    float q = smoothstep01((std::fabs(delta) - 16) / -11.716661f);
    float sg = delta < 0 ? -1.0f : 1.0f;
    // Stretches the remaining route distance so it ends a metres from the turn, where the half
    // circle begins. With R = 2.6, a point 10 m before the turn reads the curve about 8.5 m before
    // it.
    float dd = T + sg * (a + (std::fabs(delta) - kTurnHalf) * (16 - a) / 11.716661f);
    // Staying 3.5 m off the turn keeps both direction samples on the same side of it.
    float e = delta < 0 ? std::min(dd, T - 3.5f) : std::max(dd, T + 3.5f);
    auto c0 = curveAt(route, e + 3), c1 = curveAt(route, e - 3);
    auto [dx, dz] = unitOr(c0.first - c1.first, c0.second - c1.second, 0, 1);
    auto p = curveAt(route, dd);
    float l = lateral + (R - lateral) * q;
    return {p.first - l * dz, p.second + l * dx};
}

float turning(const route::Route &route, float d) {
    float w = wrapDistance(route, d);
    const float *t = nearTurn(route, w);
    if (!t) return 0;
    // Rises from 0 at 16 m from the turn to 1 at 10 m.
    return smoothstep01((std::fabs(w - *t) - 16) / -6.0f);
}

// Fifth-degree polynomial from the current value, rate and acceleration to X at rest after T,
// evaluated at t. From rest, half of T covers half the way. T and t need only share a unit;
// moveCut passes metres, so its rates are per metre.
void toward(Motion &s, float X, float T, float t) {
    if (T < 0.001f || t >= T) {
        s = {X, 0, 0};
        return;
    }
    float D = X - s.value, v = s.rate, a = s.accel;
    float T2 = T * T, T3 = T2 * T, T4 = T3 * T, T5 = T4 * T;
    float c3 = (20 * D - 12 * v * T - 3 * a * T2) / (2 * T3);
    float c4 = (-30 * D + 16 * v * T + 3 * a * T2) / (2 * T4);
    float c5 = (12 * D - 6 * v * T - a * T2) / (2 * T5);
    float t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
    s.value = s.value + v * t + a / 2 * t2 + c3 * t3 + c4 * t4 + c5 * t5;
    s.rate = v + a * t + 3 * c3 * t2 + 4 * c4 * t3 + 5 * c5 * t4;
    s.accel = a + 6 * c3 * t + 12 * c4 * t2 + 20 * c5 * t3;
}

} // namespace cornering::path

void Cornering::follow(const route::Route &route, const line::Line &line, float target, float d, float u, float crank,
                       float dt) {
    float w = wrapDistance(route, d);
    // 1. Cut goal.
    const float goal = cutGoal(route, line, d, w, u);
    // 2. Cut move.
    float oldCut = cut;
    // The earlier cut is saved before this call because steer needs both to find how fast the
    // lateral is changing.
    moveCut(route, line, goal, d, u, dt);
    // 3-5. Lateral, its change and the heading.
    steer(route, line, target, d, w, u, oldCut, dt);
    // 6-10. Lean.
    leanInto(route, line, target, d, u, crank, dt);
}

float Cornering::cutGoal(const route::Route &route, const line::Line &line, float d, float w, float u) const {
    float grade = route.sample(d).grade;
    // Nothing above a 1% descent, full from 3%. A roundabout can raise the weight without any
    // descent.
    float down = smoothstep01((grade + 0.01f) / -0.02f);
    float wgt = std::max(down, route.roundabout(d, 60, 20));
    float L = std::max(5 * u, 50.0f);
    float kappa = 0, bestWeight = -1;
    {
        size_t n = route.points.size();
        size_t i = size_t(std::lower_bound(route.distances.begin(), route.distances.end(), w) - route.distances.begin());
        // Visits each route point at most once; on a loop, points past the end get the route
        // length added so distances ahead keep growing.
        for (size_t steps = 0; steps < n; ++steps, ++i) {
            float extra = 0;
            if (i >= n) {
                if (!route.isLoop) break;
                extra = route.length;
            }
            size_t k = i % n;
            float ahead = route.distances[k] + extra - w;
            if (ahead > L) break;
            // A bend's weight falls to half at the far end of the look-ahead, so a near bend
            // outranks an equally tight distant one.
            float wt = (1 - 0.5f * clamp01(ahead / L)) * std::fabs(line.kr[k]);
            if (wt > bestWeight) {
                bestWeight = wt;
                kappa = line.kr[k];
            }
        }
    }
    // Cornering load in g: no cut up to 0.15, full cut from 0.35. At 10 m/s a curvature of 0.025
    // gives 0.255 g and about 0.54.
    float goal = wgt * smoothstep01((u * u / kG * std::fabs(kappa) - 0.15f) / 0.2f);
    auto offAt = [&](float x) { return line.offset(route, x); };
    bool away = false;
    for (float k : {0.0f, 10.0f, 20.0f, 30.0f}) away = away || std::fabs(offAt(d + k) - 1.3f) >= 0.4f;
    // While the racing line is away from 1.3 here or at a probe up to 30 m ahead, the goal may not
    // fall, so a cut is not dropped in mid-bend.
    if (away) goal = std::max(goal, cut_goal);
    // Closeness lowers the ceiling, but not below where the cut is already heading at its present
    // rate.
    goal = std::min(goal, std::max(1 - 0.6f * closeness, clamp01(cut + 0.3f * std::max(1.5f * u, 8.0f) * cut_rate)));
    return goal;
}

void Cornering::moveCut(const route::Route &route, const line::Line &line, float goal, float d, float u, float dt) {
    using namespace cornering::path;
    float L = std::max(5 * u, 50.0f);
    auto offAt = [&](float x) { return line.offset(route, x); };
    float H = L;
    for (int k = 0; k <= 25; ++k) {
        float x = d + L * float(k) / 25;
        // The cut should be complete by the first probe where the racing line's load reaches 0.35
        // g.
        if (std::fabs(line.at(route, x).line) * u * u / kG >= 0.35f) {
            H = L * float(k) / 25;
            break;
        }
    }
    if (goal <= cut) H = 3 * u;
    // A move is planned afresh only when the goal changes or the plan has run out; otherwise its
    // remaining length shrinks by the distance ridden.
    if (std::fabs(goal - cut_goal) > 0.0001f || plan <= 0)
        plan = std::max({H, u * std::max(std::sqrt(3 * std::fabs((goal - cut) * (offAt(d) - 1.3f))), 1.5f), 8.0f});
    else
        plan -= u * dt;
    cut_goal = goal;
    Motion m {cut, cut_rate, cut_accel};
    toward(m, goal, plan, u * dt);
    cut = m.value;
    cut_rate = m.rate;
    cut_accel = m.accel;
    // The polynomial can overshoot when it starts with a rate, so the cut is clamped and stopped
    // at the end of its range.
    if (cut < 0 || cut > 1) {
        cut = clamp01(cut);
        cut_rate = cut_accel = 0;
    }
    {
        float o = offAt(d) - 1.3f, op = (offAt(d + 1) - offAt(d - 1)) / 2;
        // Sideways acceleration caused by the cut itself changing, smoothed before leanInto adds
        // it to the curvature.
        cut_push += (u * u * (2 * cut_rate * op + o * cut_accel) - cut_push) * approach(8, dt);
    }
}

void Cornering::steer(const route::Route &route, const line::Line &line, float target, float d, float w, float u, float oldCut,
                      float dt) {
    using namespace cornering::path;
    auto offAt = [&](float x) { return line.offset(route, x); };
    // 3. Lateral.
    auto lateralAt = [&](float x, float c, float tgt) {
        // Maps the target so that 1.3 gives the base line while -2.9 and 2.9 stay at the road
        // limits. The quadratic piece joins the two slopes without a kink. With base 1.3 both
        // slopes are 1 and the result equals the target.
        float base = c * (offAt(x) - 1.3f) + 1.3f;
        float shift = std::clamp(tgt, -2.9f, 2.9f) - 1.3f;
        float kl = (base + 2.9f) / 4.2f, kh = std::max((2.9f - base - 0.125f * kl) / 1.475f, 0.0f);
        if (shift <= 0) return base + shift * kl;
        if (shift < 0.25f) return base + shift * kl + 2 * shift * shift * (kh - kl);
        return base + 0.125f * (kl + kh) + (shift - 0.25f) * kh;
    };
    lateral = lateralAt(d, cut, target);
    // 4. Change of the lateral.
    float tp = std::fabs(target - last_target) < 0.05f ? last_target : target;
    last_target = target;
    // Sideways metres per metre ridden. A target jump of 0.05 or more is left out, since it would
    // throw the heading aside for one frame; the guard avoids dividing by zero at a standstill.
    float change = u * dt > 0.000001f ? (lateral - lateralAt(d, oldCut, tp)) / (u * dt) : 0.0f;
    // 5. Heading.
    auto pp = point(route, d + 1, lateralAt(d + 1, cut, target));
    auto pm = point(route, d - 1, lateralAt(d - 1, cut, target));
    float cx = (pp.first - pm.first) / 2, cz = (pp.second - pm.second) / 2;
    auto s = route.sample(d);
    float fwd = s.dx * cx + s.dz * cz, side = s.dx * cz - s.dz * cx;
    if (!nearTurn(route, w)) {
        // The floor keeps the heading from swinging wildly when the path hardly advances along the
        // route.
        fwd = std::max(fwd, 0.2f);
        side += change;
        heading = std::atan2(side, fwd);
        slope = side;
        scale = std::hypot(side, fwd);
    } else {
        heading = std::atan2(side, fwd);
        slope = side;
        auto a = point(route, d + 1, 1.3f), b = point(route, d - 1, 1.3f);
        scale = std::hypot(a.first - b.first, a.second - b.second) / 2;
    }
}

void Cornering::leanInto(const route::Route &route, const line::Line &line, float target, float d, float u, float crank,
                         float dt) {
    // 6. Curvatures toward the racing line.
    float sh = std::clamp(target, -2.9f, 2.9f) - 1.3f;
    // Makes the blend equal the cut at target 1.3 and fade to zero at either road limit, -2.9 or
    // 2.9.
    float f = sh <= 0 ? 1.2380953f * sh + 2.3f
                      : (sh < 0.25f ? 1.2380953f * sh + 2.3f - 1.8724778f * sh * sh : 0.3018564f * (sh - 0.25f) + 2.4924939f);
    float bl = cut * (f - (sh + 1.3f));
    auto ks = [&](float x) { auto c = line.at(route, x); return c.route + (c.line - c.route) * bl; };
    auto kl = [&](float x) { auto c = line.at(route, x); return c.route + (c.corner - c.route) * bl; };
    // 7. Lean target.
    float peakNow = 0;
    for (int k = 0; k <= 8; ++k) peakNow = std::max(peakNow, std::fabs(std::atan(u * u / kG * kl(d + 1.5f * u * float(k) / 8))));
    // The peak is held and released at 0.4 rad/s, so the lean factor does not collapse between
    // close bends.
    peak_lean = std::max(peakNow, peak_lean - 0.4f * dt);
    float raw = std::atan(u * u / kG * kl(d + 0.25f * u) + cut_push / kG);
    // Between 0.2 and 0.5 of the balancing lean: a peak of 0.35 rad gives 0.35.
    float factor = 0.2f + 0.3f * smoothstep01((peak_lean - 0.1f) * 2);
    float T = factor * raw;
    float kmax = 0;
    for (int j = 0; j <= 16; ++j) kmax = std::max(kmax, std::fabs(ks(d + 3 * u * float(j) / 16)));
    // Nearly upright counts as the start of a new bend, so the recorded maxima begin again.
    if (std::fabs(lean) < 0.05f) {
        peak_curvature = kmax;
        peak_lean_seen = std::fabs(lean);
    } else {
        peak_curvature = std::max(peak_curvature, kmax);
        peak_lean_seen = std::max(peak_lean_seen, std::fabs(lean));
    }
    // 8. Knee cue.
    float e = 1, k = 2;
    if (std::fabs(T) > std::fabs(lean) + 0.02f || kmax >= peak_curvature) {
        exiting = false;
    } else if ((kmax < 0.85f * peak_curvature && std::fabs(lean) < peak_lean_seen - 0.01f) || exiting) {
        // Once set, this holds until the lean target grows or the curvature ahead regains its
        // peak. The cue then fades out between 0.42 and 0.33 rad of lean.
        exiting = true;
        e = smoothstep01((std::fabs(lean) - 0.33f) / 0.09f);
        k = 12;
    }
    float sgn = lean < 0 ? -1.0f : 1.0f;
    float kg = 0;
    // Starting the cue takes more lean than keeping it, which prevents flicker around one
    // threshold.
    if (std::fabs(lean) > 0.36f) kg = (std::fabs(T) > 0.385f || std::fabs(knee) > 0.05f) ? sgn * e : 0;
    else if (std::fabs(lean) > 0.33f) kg = std::fabs(knee) > 0.05f ? sgn * e : 0;
    if (std::fabs(kg) > std::fabs(knee)) k = 4;
    knee += (kg - knee) * approach(k, dt);
    lead = 0;
    if (factor * peakNow > 0.385f && std::fabs(knee) < 0.05f) {
        auto mag = [&](int j) { return std::fabs(factor * std::atan(u * u / kG * kl(d + 1.5f * u * float(j) / 24))); };
        for (int j = 1; j <= 24; ++j) {
            float a1 = mag(j);
            if (a1 >= 0.36f) {
                float a0 = mag(j - 1);
                // Time in seconds at which the lean goal crosses 0.36, interpolated between
                // samples. With 0.35 at sample 8 and 0.37 at sample 9 it is 0.53 s, giving a lead
                // of about 0.45.
                float s2 = (float(j - 1) + clamp01((0.36f - a0) / std::max(a1 - a0, 0.0001f))) / 24 * 1.5f;
                float sv = factor * std::atan(u * u / kG * kl(d + 1.5f * u * float(j) / 24));
                lead = (sv < 0 ? -1.0f : 1.0f) * std::max(s2 - 0.25f + 0.16666667f, 0.02f);
                break;
            }
        }
    }
    // 9. Lean limit.
    float a = T > 0 ? crank : crank + float(M_PI);
    a = std::fmod(a, 2 * float(M_PI));
    if (a < 0) a += 2 * float(M_PI);
    float cand = 0.375f;
    if ((a < float(M_PI) + 0.3f && (std::fabs(knee) > 0.05f || (std::fabs(T) > 0.385f && std::fabs(lean) > 0.33f))) ||
        (a >= float(M_PI) + 0.3f && a < float(M_PI) + 1.2f && std::fabs(knee) > 0.05f))
        cand = std::clamp(clearance(a, 0.004f), 0.375f, 0.7f);
    // The limit drops at once but recovers at 1.4 rad/s.
    lean_limit = std::min(cand, std::max(lean_limit, 0.375f) + 1.4f * dt);
    // 10. Lean.
    float goalLean = std::clamp(T, -lean_limit, lean_limit);
    // Critically damped spring, with ee approximating exp(-x); at 1/60 s both are about 0.819.
    // Long frames therefore do not make it diverge.
    float x = 12 * dt, ee = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float ch = lean - goalLean, tmp = (lean_rate + 12 * ch) * dt;
    lean_rate = (lean_rate - 12 * tmp) * ee;
    lean = goalLean + (ch + tmp) * ee;
    float lo = -clearance(crank + float(M_PI), 0), hi = clearance(crank, 0);
    float clamped = std::clamp(lean, lo, hi);
    // The last word belongs to pedal clearance, and the rate is cleared so the spring does not
    // keep pushing against the stop.
    if (clamped != lean) {
        lean = clamped;
        lean_rate = 0;
    }
}

} // namespace vw
