/*
 * Steps a rider's pose state: the stop blend is settled first, then the smoothed cadence and the
 * wheel, and last the cranks. These take one of three ways: the roll of a remount, a mix of free
 * pedalling and coasting, or a turn to the side a bend calls for. The coast blend springs toward
 * the target the step before left, so it trails the decision by one step. wrapAngle gives the
 * short way round between two crank angles, turn the way forward.
 */
#include "render/RiderAnimation.h"

#include <algorithm>
#include <cmath>

namespace vw::rider::animation {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;
constexpr float kRest = 4.35f;

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
float smooth(float x) {
    x = clamp01(x);
    return x * x * (3 - 2 * x);
}
void ease(float &x, float goal, float rate, float dt) { x += (1 - std::exp(-rate * dt)) * (goal - x); }

} // namespace

// fmod keeps the sign of a, so a negative rest gains a turn; a tiny one can round up to 2π itself,
// which becomes 0.
float turn(float a) {
    float r = std::fmod(a, kTwoPi);
    if (r < 0) r += kTwoPi;
    return r >= kTwoPi ? 0.0f : r;
}

float wrapAngle(float a) { return turn(a + kPi) - kPi; }

// e stands in for exp(-x) and stays at or below 1 however long dt is, so a spring from rest nears
// the goal without passing it. Angles aren't wrapped here: the caller passes a goal already near
// value.
void springStep(float &value, float &velocity, float goal, float omega, float dt) {
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = value - goal;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    value = goal + (change + temp) * e;
}

void Animation::advance(bool paused, float cadence, float power, float speed, float distance, float dt) {
    dt = std::isnan(dt) ? 0.0f : std::max(dt, 0.0f);
    // A cadence made up from power when none is reported.
    if (!paused && cadence <= 0 && power >= 30) {
        const float f = ftp > 0 ? ftp : 250.0f;
        cadence = std::clamp(78 + 14 * std::max(power, 0.0f) / f, 80.0f, 102.0f);
    }
    if (!started) {
        started = true;
        // Already rolling at the first step: shown riding, not dismounting from the stand.
        if (!paused && (speed >= 0.3f || distance > 0.3f * dt)) {
            stopBlend = 0;
            coastBlend = cadence > 0 ? 0.0f : 1.0f;
            crank = 0;
            stoppedTime = 0;
        }
    }
    springStep(coastBlend, coastVelocity, coastTarget, 5, dt);
    coastBlend = clamp01(coastBlend);
    if (dt > 0) {
        const float previous = movedSpeed;
        movedSpeed = std::max(distance, 0.0f) / dt;
        ease(deceleration, (previous - movedSpeed) / dt, 6, dt);
    }
    stoppedTime = movedSpeed > 0.3f ? 0.0f : stoppedTime + dt;
    // The lowest speed since the stop blend left 0; rising 0.15 above it counts as setting off,
    // even without cadence.
    lowSpeed = stopBlend > 0 ? std::min(lowSpeed, speed) : speed;
    const float T = lowSpeed + 0.15f;

    // The first case that fits decides. Without cadence, a rider braking so hard that less than
    // 1.6 s is left to a halt starts to stop early: at 4 m/s, above 2.5 m/s².
    bool stopping;
    if (paused) stopping = true;
    else if (cadence > 0 || speed > T) stopping = false;
    else if (speed >= 6 || movedSpeed >= 6) stopping = stoppedTime > 0.6f && speed < 0.3f;
    else if (stopBlend > 0) stopping = true;
    else if (movedSpeed < 1.6f * deceleration) stopping = true;
    else if (stoppedTime > 0.6f) stopping = speed < 0.3f;
    else stopping = false;

    if (stopping) {
        stopBlend += dt / 2.4f;
    } else {
        if (stopBlend >= 0.78666663f) stopBlend = 0.6666666f;
        stopBlend -= dt / 1.6f;
    }
    stopBlend = clamp01(stopBlend);
    clock = std::fmod(clock + dt, 3600.0f);

    if (paused) {
        smoothedCadence = 0;
    } else {
        ease(smoothedCadence, std::max(cadence, 0.0f), 2.5f, dt);
        wheel = turn(wheel + std::max(distance, 0.0f) / 0.32316f);
    }

    // Remount: the cranks roll from the rest angle round to 0 as the stop blend falls.
    if (!paused && !stopping && stopBlend > 0.25f) {
        coastTarget = 0;
        const float s = clamp01((0.42f - stopBlend) / 0.17f);
        // s runs from 0 at a blend of 0.42 to 1 at 0.25, where 4.35 + 1.9332 completes the turn.
        const float next = turn(kRest + 1.9331858f * s * s * (2 - s));
        if (dt > 0) crankVelocity = wrapAngle(next - crank) / dt;
        crank = next;
        return;
    }

    const float rest = stopping ? (stopBlend < 0.25f ? 0.0f : kRest) : 3.1588f;
    const float ks = stopping ? 10.0f : 5.0f;
    coastTarget = stopping ? 1.0f : smooth(clamp01((15 - smoothedCadence) / 13));
    const float omega = smoothedCadence / 60 * kTwoPi;

    // Pace: time the cranks to reach the bend side's angle as the bend arrives.
    float r = 1;
    if (omega > 6 && cornerLead != 0) {
        if (std::fabs(cornerLead) > 0.12f) {
            // Aims short of the goal by the angle that braking at 25 rad/s² takes, v²/50, the rate
            // the positioning below uses too.
            const float goal = (cornerLead > 0 ? kPi : 0.0f) - omega * omega * pace * pace / 50;
            const float p = turn(goal - crank);
            const float travel = omega * std::fabs(cornerLead);
            // Picks the whole turns that bring the way to the goal nearest to travel: with travel
            // 10 and p 2, n is 1 and r is 8.28 / 10 = 0.83.
            const float n = std::max(std::round((travel - p) / kTwoPi), 0.0f);
            r = std::clamp((p + kTwoPi * n) / travel, 0.72f, 1.3f);
        } else {
            r = pace;
        }
    }
    ease(pace, r, 5, dt);

    float X = 0;
    if (!stopping && stopBlend == 0)
        X = std::max(smooth(clamp01(4 * (std::fabs(lean) - 0.05f))),
                     coastTarget * smooth(clamp01((std::fabs(steer) - 0.1f) / 0.15f)));
    bool pedal;
    // A falling X lets the cranks pedal again while cornerCoast eases out; a rising one is taken
    // at once.
    if (X < cornerCoast && !stopping && stopBlend == 0) {
        ease(cornerCoast, X, 6, dt);
        pedal = true;
    } else {
        cornerCoast = X;
        pedal = X < 0.001f;
    }

    if (pedal) {
        const float d = wrapAngle(rest - crank);
        float springAngle = crank, springVelocity = crankVelocity;
        springStep(springAngle, springVelocity, crank + d, ks, dt);
        const float freeAngle = crank + omega * pace * dt, freeVelocity = omega * pace;
        const float C = coastTarget;
        const float c = (1 - C) * freeAngle + C * springAngle;
        const float v = (1 - C) * freeVelocity + C * springVelocity;
        crank = turn(crank + (1 - cornerCoast) * wrapAngle(c - crank));
        crankVelocity = v * (1 - cornerCoast);
        return;
    }
    // Positioning for the bend: the outside pedal down.
    const float side = std::fabs(steer) > 0.15f ? steer : std::fabs(lean) >= 0.05f ? lean : steer;
    const float goal = side > 0 ? kPi : 0.0f;
    const float d = wrapAngle(goal - crank);
    const float p = turn(goal - crank);
    const float v = crankVelocity;
    // Near the goal a spring settles the cranks: fast ones only when up to 0.6 rad past it, slow
    // ones from 108° either side. Otherwise they go on forward.
    if ((v > 6 && d >= -0.6f && d <= 0) || (v <= 6 && std::fabs(d) <= 1.8849558f)) {
        float angle = crank;
        springStep(angle, crankVelocity, crank + d, 8, dt);
        crank = turn(angle);
    } else {
        // sqrt(50p) is the fastest speed from which 25 rad/s² still halts at the goal: 5 rad/s at
        // p = 0.5.
        const float v2 = std::min({std::max(v, 0.0f) + 25 * dt, std::max(v, 6.0f), std::sqrt(50 * p)});
        crank = turn(crank + std::min(v2 * dt, p));
        crankVelocity = v2;
    }
}

} // namespace vw::rider::animation
