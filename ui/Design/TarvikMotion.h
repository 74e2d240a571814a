#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// Every animation length and curve of the kit, in one place. Under reduce motion every length
// is 0 and `animates` is false, so views show their end state at once.
class TarvikMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool animates READ animates NOTIFY changed)
    // Milliseconds.
    Q_PROPERTY(int hover READ hover NOTIFY changed)
    Q_PROPERTY(int press READ press NOTIFY changed)
    Q_PROPERTY(int pulse READ pulse NOTIFY changed)
    // The logo motion: its intro until the still lockup, and its departure.
    Q_PROPERTY(int logoIntro READ logoIntro NOTIFY changed)
    Q_PROPERTY(int logoLeave READ logoLeave NOTIFY changed)
    // The numeric flip: a spring of response 0.3 s, damping 0.85, as a Bézier spline easing
    // (Easing.BezierSpline) over `springDuration`.
    Q_PROPERTY(int springDuration READ springDuration NOTIFY changed)
    Q_PROPERTY(QVariantList springCurve READ springCurve CONSTANT)
    // The same spring for the rolling digits of ride numbers, ended once it is within a hundredth
    // of its travel: a roll of under 50 points is then less than half a point from its place,
    // and the frames of its long, unseen tail are not drawn (they come every second of a ride).
    Q_PROPERTY(int rollDuration READ rollDuration NOTIFY changed)
    Q_PROPERTY(QVariantList rollCurve READ rollCurve CONSTANT)
    // The ride's level (gear or target) rolling its digits: a spring of response 0.15 s,
    // damping 0.85, ended as the rolling digits are.
    Q_PROPERTY(int levelRollDuration READ levelRollDuration NOTIFY changed)
    Q_PROPERTY(QVariantList levelRollCurve READ levelRollCurve CONSTANT)
    // A panel hung over the ride's controls opening and closing: a spring of response 0.2 s,
    // damping 0.85.
    Q_PROPERTY(int panelDuration READ panelDuration NOTIFY changed)
    Q_PROPERTY(QVariantList panelCurve READ panelCurve CONSTANT)
    // The ride's controls coming back (0.2 s) and fading away (0.35 s), both easing out.
    Q_PROPERTY(int controlsShow READ controlsShow NOTIFY changed)
    Q_PROPERTY(int controlsHide READ controlsHide NOTIFY changed)
    // The ride overlay's bar stepping aside from the pointer and its detail coming and going
    // (0.15 s).
    Q_PROPERTY(int overlayFade READ overlayFade NOTIFY changed)
    // The reveal of page parts that open and close (a spring of response 0.24 s, damping 0.85)
    // and the quick fade (0.12 s, ease-out) with which they go.
    Q_PROPERTY(int revealDuration READ revealDuration NOTIFY changed)
    Q_PROPERTY(QVariantList revealCurve READ revealCurve CONSTANT)
    Q_PROPERTY(int revealFade READ revealFade NOTIFY changed)
    // An editor panel opening or closing under the cells that open it (a spring of response
    // 0.5 s, damping 0.85).
    Q_PROPERTY(int editorDuration READ editorDuration NOTIFY changed)
    Q_PROPERTY(QVariantList editorCurve READ editorCurve CONSTANT)
    // A card taking or losing focus: a spring of response 0.3 s, damping 0.7.
    Q_PROPERTY(int focusDuration READ focusDuration NOTIFY changed)
    Q_PROPERTY(QVariantList focusCurve READ focusCurve CONSTANT)
    // Parts of a page laid out anew, sliding to their new places: a spring of response 0.25 s,
    // damping 0.85 (a moved widget, a panel coming in from the edge).
    Q_PROPERTY(int layoutDuration READ layoutDuration NOTIFY changed)
    Q_PROPERTY(QVariantList layoutCurve READ layoutCurve CONSTANT)
    // A cell removed or resized: a spring of response 0.2 s, damping 0.85.
    Q_PROPERTY(int cellDuration READ cellDuration NOTIFY changed)
    Q_PROPERTY(QVariantList cellCurve READ cellCurve CONSTANT)
    // A strip pinned over a page coming and going: a spring of response 0.22 s, damping 0.85.
    Q_PROPERTY(int pinDuration READ pinDuration NOTIFY changed)
    Q_PROPERTY(QVariantList pinCurve READ pinCurve CONSTANT)
    // A layer fading in or out over a page (0.15 s), and a drawing fading in once its data came
    // (0.2 s); both ease out.
    Q_PROPERTY(int layerFade READ layerFade NOTIFY changed)
    Q_PROPERTY(int drawingFade READ drawingFade NOTIFY changed)
    // Blocks of the editor's profile sliding to new places (ease-out).
    Q_PROPERTY(int blockReorder READ blockReorder NOTIFY changed)
    // A small step the rider takes, eased out: the power target's step, the scroll to a card
    // chosen with the keys (0.15 s); and a card's content changing with its period (0.2 s).
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(int contentChange READ contentChange NOTIFY changed)
    // The platform's default animation, where a change is animated without a curve of its own
    // (a scroll to a row the rider asked for): ease-in-out over 0.35 s.
    Q_PROPERTY(int standard READ standard NOTIFY changed)
    // The first ride's rider tag and live numbers beside the avatar: moving with it as it starts
    // and stops, and fading in and out (an ease-out of 0.4 s).
    Q_PROPERTY(int riderTag READ riderTag NOTIFY changed)
    // The ride's nearby riders panel: a new emote target (a spring of response 0.3 s, damping 1),
    // the sent emote's glide (response 0.45 s, damping 1), a received cheer popping in (response
    // 0.3 s, damping 0.55), folding (0.2 s ease-out), rows changing places (0.35 s
    // ease-in-out) and the emote strip and flying emote fading (0.2 s ease-out).
    Q_PROPERTY(int nearbyTargetDuration READ nearbyTargetDuration NOTIFY changed)
    // The invite gate's buttons as the waitlist state changes (spring of 0.3 s, no bounce).
    Q_PROPERTY(int inviteDuration READ inviteDuration NOTIFY changed)
    Q_PROPERTY(QVariantList inviteCurve READ inviteCurve CONSTANT)
    Q_PROPERTY(QVariantList nearbyTargetCurve READ nearbyTargetCurve CONSTANT)
    Q_PROPERTY(int emoteFlightDuration READ emoteFlightDuration NOTIFY changed)
    Q_PROPERTY(QVariantList emoteFlightCurve READ emoteFlightCurve CONSTANT)
    Q_PROPERTY(int cheerDuration READ cheerDuration NOTIFY changed)
    Q_PROPERTY(QVariantList cheerCurve READ cheerCurve CONSTANT)
    Q_PROPERTY(int nearbyFold READ nearbyFold NOTIFY changed)
    Q_PROPERTY(int nearbyRowSwap READ nearbyRowSwap NOTIFY changed)
    Q_PROPERTY(int emoteFade READ emoteFade NOTIFY changed)
    // The ride's card row growing to its details and back (a spring of response 0.25 s, damping
    // 0.85), and the ride's live readings changing (a 0.18 s cross-fade).
    Q_PROPERTY(int cardRowDuration READ cardRowDuration NOTIFY changed)
    Q_PROPERTY(QVariantList cardRowCurve READ cardRowCurve CONSTANT)
    Q_PROPERTY(int readingFade READ readingFade NOTIFY changed)
    // The climb panel between a climb ahead and on it (a spring of response 0.6 s, damping 1).
    Q_PROPERTY(int climbStageDuration READ climbStageDuration NOTIFY changed)
    Q_PROPERTY(QVariantList climbStageCurve READ climbStageCurve CONSTANT)
    // The ride's map column as its climb panel comes and goes (a spring of response 0.35 s,
    // damping 0.85).
    Q_PROPERTY(int climbColumnDuration READ climbColumnDuration NOTIFY changed)
    Q_PROPERTY(QVariantList climbColumnCurve READ climbColumnCurve CONSTANT)
    // The first-ride warm-up handing over to the ride: the onboarding panel sliding away and the
    // world back to the centre (a spring of response 0.9 s, damping 1).
    Q_PROPERTY(int warmUpLeaveDuration READ warmUpLeaveDuration NOTIFY changed)
    Q_PROPERTY(QVariantList warmUpLeaveCurve READ warmUpLeaveCurve CONSTANT)
    // The arrivals' animations. They pick their own reduced variants, so these lengths stay
    // under reduce motion. The sign-in arrival: the black fading in, the flare's glide to the
    // centre (a spring of response 0.85 s, damping 1), the launch line fading in, the fade-out.
    Q_PROPERTY(int signInArrivalBlack READ signInArrivalBlack CONSTANT)
    Q_PROPERTY(int signInArrivalGlide READ signInArrivalGlide CONSTANT)
    Q_PROPERTY(QVariantList signInArrivalGlideCurve READ signInArrivalGlideCurve CONSTANT)
    Q_PROPERTY(int signInArrivalLine READ signInArrivalLine CONSTANT)
    Q_PROPERTY(int signInArrivalFade READ signInArrivalFade CONSTANT)
    // The rider arrival: the arc and the name fading in and out, and the avatar fading out in
    // place, all eased out (its moves are timed by its timeline).
    Q_PROPERTY(int riderArrivalRingIn READ riderArrivalRingIn CONSTANT)
    Q_PROPERTY(int riderArrivalRingOut READ riderArrivalRingOut CONSTANT)
    Q_PROPERTY(int riderArrivalFade READ riderArrivalFade CONSTANT)
    // Cubic Bézier easings for Easing.Bezier.
    Q_PROPERTY(QVariantList easeOut READ easeOut CONSTANT)
    Q_PROPERTY(QVariantList easeInOut READ easeInOut CONSTANT)

public:
    // The sign-in arrival's timeline, in seconds from its start (see SignInArrivalTimeline).
    struct SignInArrival {
        static constexpr double black = 0.45;         // the black fading in
        static constexpr double glideDelay = 0.2;     // until the flare glides to the centre
        static constexpr double glideResponse = 0.85; // the glide's spring (damping 1)
        static constexpr double glideToLogo = 0.55;   // from the glide to the logo
        static constexpr double glideToCover = 0.9;   // from the glide to `covered`
        static constexpr double coverToLogo = 0.3;    // when the app is built after the cover
        static constexpr double reducedCover = 0.5;   // reduced motion: until `covered`
        static constexpr double earlyWait = 0.4;      // before the logo while the app is not ready
        static constexpr double lineDelay = 0.9;      // from the logo to the launch line
        static constexpr double line = 0.4;           // the line fading in
        static constexpr double logoHold = 1.96;      // the logo's intro before the fade-out
        static constexpr double reducedLogoHold = 0.6;
        static constexpr double lateWait = 0.5;     // before the fade-out while not ready
        static constexpr double fade = 0.35;        // the fade-out
        static constexpr double finishGrace = 0.05; // after the fade-out, before `finish`
    };
    // The rider arrival's timeline, in seconds (see RiderArrivalTimeline).
    struct RiderArrival {
        static constexpr double pop = 0.5;
        static constexpr double reducedPop = 0.2;
        static constexpr double ringDelay = 0.25; // from the pop to the arc and the name
        static constexpr double popHold = 0.55;   // then until the wait for the space
        static constexpr double readyLimit = 3.2;
        static constexpr double flight = 0.55;
        static constexpr double ringIn = 0.3;           // the arc and the name fading in
        static constexpr double ringOut = 0.2;          // and out as the avatar leaves
        static constexpr double flightFade = 0.45;      // the picker fading while the avatar flies
        static constexpr double flightFadeDelay = 0.05; // after the flight sets off
        static constexpr double flightEnd = 0.8;        // from the flight to `finish`
        static constexpr double fade = 0.35;            // the picker and avatar fading in place
        static constexpr double splashPause = 0.15;
        static constexpr double splashReadyLimit = 0.85;
        static constexpr double logoHold = 1.96;
        static constexpr double reducedLogoHold = 0.6;
        static constexpr double splashFade = 0.3;
        static constexpr double splashEnd = 0.35;
    };

    explicit TarvikMotion(QObject* parent = nullptr);
    static TarvikMotion* create(QQmlEngine*, QJSEngine*) { return new TarvikMotion; }

    bool animates() const;
    int hover() const;
    int press() const;
    int pulse() const;
    int logoIntro() const;
    int logoLeave() const;
    int springDuration() const;
    int editorDuration() const;
    QVariantList editorCurve() const;
    QVariantList springCurve() const;
    int rollDuration() const;
    QVariantList rollCurve() const;
    int levelRollDuration() const;
    QVariantList levelRollCurve() const;
    int panelDuration() const;
    QVariantList panelCurve() const;
    int controlsShow() const;
    int controlsHide() const;
    int overlayFade() const;
    int revealDuration() const;
    QVariantList revealCurve() const;
    int revealFade() const;
    int focusDuration() const;
    QVariantList focusCurve() const;
    int layoutDuration() const;
    QVariantList layoutCurve() const;
    int cellDuration() const;
    QVariantList cellCurve() const;
    int pinDuration() const;
    QVariantList pinCurve() const;
    int layerFade() const;
    int drawingFade() const;
    int blockReorder() const;
    int step() const;
    int contentChange() const;
    int standard() const;
    int riderTag() const;
    int nearbyTargetDuration() const;
    int inviteDuration() const;
    QVariantList inviteCurve() const;
    QVariantList nearbyTargetCurve() const;
    int emoteFlightDuration() const;
    QVariantList emoteFlightCurve() const;
    int cheerDuration() const;
    QVariantList cheerCurve() const;
    int nearbyFold() const;
    int nearbyRowSwap() const;
    int emoteFade() const;
    int cardRowDuration() const;
    QVariantList cardRowCurve() const;
    int readingFade() const;
    int climbStageDuration() const;
    QVariantList climbStageCurve() const;
    int climbColumnDuration() const;
    QVariantList climbColumnCurve() const;
    int warmUpLeaveDuration() const;
    QVariantList warmUpLeaveCurve() const;
    int signInArrivalBlack() const;
    int signInArrivalGlide() const;
    QVariantList signInArrivalGlideCurve() const;
    int signInArrivalLine() const;
    int signInArrivalFade() const;
    int riderArrivalRingIn() const;
    int riderArrivalRingOut() const;
    int riderArrivalFade() const;
    QVariantList easeOut() const;
    QVariantList easeInOut() const;

signals:
    void changed();
};

} // namespace tarvik
