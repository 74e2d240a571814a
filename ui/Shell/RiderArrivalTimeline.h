#pragma once

#include "Design/TimedScript.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tarvik {

class Scheduler;

// The timeline of a rider's arrival from the picker. Without a picker frame for the rider the
// avatar pops up in the middle, its arc and name show, and once the opened space is ready (or
// 3.2 s of polling have passed) it flies onto the top bar's avatar, or fades in place when there
// is no landing spot or motion is reduced. With a frame (`splash`) only the picker plays: a short
// wait for the space, the picker's word mark for a signed-in rider, and the picker's fade.
// `finish` comes once, at the end; stopping (the view goes) ends the run without it, since the
// host ends the arrival itself then. Main thread only.
class RiderArrivalTimeline : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Read at every poll.
    Q_PROPERTY(bool ready MEMBER isReady NOTIFY inputsChanged)
    // Read when the run starts.
    Q_PROPERTY(bool splash MEMBER isSplash NOTIFY inputsChanged)
    Q_PROPERTY(bool signedIn MEMBER isSignedIn NOTIFY inputsChanged)
    Q_PROPERTY(bool reduceMotion MEMBER reduced NOTIFY inputsChanged)
    // Read when the avatar leaves the middle: where it lands is known.
    Q_PROPERTY(bool landingKnown MEMBER canLand NOTIFY inputsChanged)
    // The avatar stands in the middle at full size (before: 0.8 of it, hidden).
    Q_PROPERTY(bool popped READ popped NOTIFY changed)
    Q_PROPERTY(bool avatarShown READ avatarShown NOTIFY changed)
    // The arc spins and the name shows.
    Q_PROPERTY(bool ringShown READ ringShown NOTIFY changed)
    // The avatar flies onto the landing spot.
    Q_PROPERTY(bool flying READ flying NOTIFY changed)
    // Milliseconds of the avatar's present move: none before the pop, then the pop's (shorter
    // under reduced motion), then the flight's. It changes before the frame it times does.
    Q_PROPERTY(int motion READ motion NOTIFY motionChanged)
    // Its easing, a Bézier spline (Easing.BezierSpline) over `motion`: the pop's spring (a short
    // ease-out under reduced motion), then the flight's spring.
    Q_PROPERTY(QList<qreal> motionCurve READ motionCurve NOTIFY motionChanged)

public:
    explicit RiderArrivalTimeline(QObject* parent = nullptr);
    // Tests: virtual time.
    explicit RiderArrivalTimeline(Scheduler& scheduler, QObject* parent = nullptr);
    ~RiderArrivalTimeline() override;

    bool popped() const { return isPopped; }
    bool avatarShown() const { return avatar; }
    bool ringShown() const { return ring; }
    bool flying() const { return isFlying; }
    int motion() const { return moveLength; }
    QList<qreal> motionCurve() const { return moveCurve; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

signals:
    void inputsChanged();
    void changed();
    void motionChanged();
    // The picker behind fades to nothing over `duration` milliseconds after `delay`, easing out
    // (or in and out, while the avatar flies).
    void fadeBackdrop(int duration, int delay, bool easesOut);
    // The picker's word mark starts its motion.
    void startLogo();
    void finish();

private:
    std::vector<TimedScript::Step> avatarSteps();
    std::vector<TimedScript::Step> splashSteps();
    // A move on a spring of that response and damping, or a plain ease-out of `seconds`.
    void moveOnSpring(double response, double damping);
    void moveEasedOut(double seconds);
    void move(int length, QList<qreal> curve);

    TimedScript script;
    bool isReady = false;
    bool isSplash = false;
    bool isSignedIn = false;
    bool reduced = false;
    bool canLand = false;
    bool started = false;
    bool isPopped = false;
    bool avatar = false;
    bool ring = false;
    bool isFlying = false;
    int moveLength = 0;
    QList<qreal> moveCurve;
};

} // namespace tarvik
