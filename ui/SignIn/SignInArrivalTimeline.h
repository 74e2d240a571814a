#pragma once

#include "Design/TimedScript.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tarvik {

class Scheduler;

// The timeline of the arrival after a sign-in: the window goes black, the flare glides to the
// centre, `covered` lets the host swap what lies beneath, the logo plays with a launch line under
// it, and the whole arrival fades out before `finish`. Each state moves once, in that order;
// nothing is reset. The inputs are read once, when the run starts. Stopping the run (the view
// goes) ends it without `finish`; a `covered` or launch line already on its way still comes, for
// as long as the timeline lives. Main thread only.
class SignInArrivalTimeline : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready MEMBER isReady NOTIFY inputsChanged)
    Q_PROPERTY(bool buildsAfterCover MEMBER afterCover NOTIFY inputsChanged)
    Q_PROPERTY(bool reduceMotion MEMBER reduced NOTIFY inputsChanged)
    Q_PROPERTY(QString line READ line NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool centred READ centred NOTIFY changed)
    // The flare glides (a spring) rather than jumping to the centre; set before `centred`.
    Q_PROPERTY(bool glides READ glides NOTIFY glidesChanged)
    Q_PROPERTY(bool logoStarted READ logoStarted NOTIFY changed)
    Q_PROPERTY(bool lineShown READ lineShown NOTIFY changed)
    Q_PROPERTY(bool faded READ faded NOTIFY changed)
    // The flare's own frame width, and how far below the middle the launch line stands.
    Q_PROPERTY(qreal flareWidth READ flareFrameWidth CONSTANT)
    Q_PROPERTY(qreal lineDrop READ lineOffset CONSTANT)

public:
    // The flare's 620-point frame and its 71:73 proportions.
    static constexpr double flareWidth = 620;
    static constexpr double flareHeight = 620.0 * 71.0 / 73.0;
    static constexpr double centreDrop = 15.6;
    static constexpr double lineDrop = 67.6;

    explicit SignInArrivalTimeline(QObject* parent = nullptr);
    // Tests: the scheduler and the launch line; the view's default is the views' scheduler and
    // the launch lines of the rider's settings.
    SignInArrivalTimeline(Scheduler& scheduler, QString launchLine, QObject* parent = nullptr);
    ~SignInArrivalTimeline() override;

    QString line() const { return launch; }
    bool dark() const { return isDark; }
    bool centred() const { return isCentred; }
    bool glides() const { return glide; }
    bool logoStarted() const { return logo; }
    bool lineShown() const { return shown; }
    bool faded() const { return isFaded; }
    qreal flareFrameWidth() const { return flareWidth; }
    qreal lineOffset() const { return lineDrop; }

    // The view came on screen: the run starts (once).
    Q_INVOKABLE void start();
    // The view goes.
    Q_INVOKABLE void stop();

    // Where the flare stands in a W × H view: centred, else at `from` when given (a rectangle),
    // else over the stage of a wide window, else in the middle. Only the width and the centre
    // count; the height follows the flare's proportions.
    Q_INVOKABLE static QRectF flareRect(qreal width, qreal height, bool centred, const QVariant& from);

signals:
    void inputsChanged();
    void changed();
    void glidesChanged();
    void covered();
    void finish();

private:
    void set(bool& field, bool value);
    std::vector<TimedScript::Step> steps(bool readyAtStart);

    Scheduler& scheduler;
    TimedScript script;
    std::optional<QString> givenLine;
    bool isReady = false;
    bool afterCover = false;
    bool reduced = false;
    bool started = false;
    QString launch;
    bool isDark = false;
    bool isCentred = false;
    bool glide = false;
    bool logo = false;
    bool shown = false;
    bool isFaded = false;
    // Not tied to the run: a `covered` and the launch line still come when it stops.
    ScheduledWork coverLater;
    ScheduledWork lineLater;
};

} // namespace tarvik
