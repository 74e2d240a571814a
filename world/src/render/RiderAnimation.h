#pragma once
// A rider's animation state, stepped once per world step from the ride's inputs (pause, cadence,
// power, speed, distance moved) and the bend ahead: the crank and wheel angles, a clock, how far
// the rider has come to a stop and how much the legs coast instead of pedal.
#include <cstdint>

namespace vw::rider::animation {

struct Animation {
    float crank = 4.35f;   // radians, mod 2π
    float wheel = 0;       // radians, mod 2π
    float clock = 0;       // seconds, mod 3600
    float stopBlend = 1;   // 0 riding … 1 stopped and standing
    float coastTarget = 1; // where the coast blend heads, set at the end of each step
    float coastBlend = 1;  // 0 pedalling … 1 coasting
    float coastVelocity = 0;
    float ftp = 0; // watts; 0 until the world sets it
    float lean = 0, steer = 0;
    float cornerLead = 0;  // signed seconds to the coming bend, its sign the bend's side; 0 none
    float pace = 1;        // factor on the pedalling speed that times the cranks for a bend
    float cornerCoast = 0; // how much the pedalling is held for cornering
    float smoothedCadence = 0;
    float crankVelocity = 0;
    float stoppedTime = 0.6f;
    float movedSpeed = 0;
    float deceleration = 0;
    float lowSpeed = 0;
    bool started = false;

    // `distance` is this step's distance in metres, already times the world's scale; cadence 0 or
    // less means none reported. Never fails: a NaN step counts as none.
    void advance(bool paused, float cadence, float power, float speed, float distance, float dt);
};

// The six pose inputs, in the order the pose reads them.
struct PoseInput {
    float crank = 0, wheel = 0, clock = 0, stopBlend = 0, coastBlend = 0, besideBlend = 0;
};

// The critically damped spring step shared by the coast blend and the cranks.
void springStep(float &value, float &velocity, float goal, float omega, float dt);
// (a + π) mod 2π − π.
float wrapAngle(float a);
// a mod 2π, never negative.
float turn(float a);

} // namespace vw::rider::animation
