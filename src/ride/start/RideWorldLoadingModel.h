#pragma once

#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"

#include <QObject>
#include <QString>

namespace tarvik {

// The cover over a world that is not ready yet: black at once, its spinner only after 0.3 s, so
// a world that is ready at once never flashes one, and after a second what it waits for, as a
// step of the world's start (its owner moves it on). The cover does not know when the world is
// ready; its owner removes it (and so this model, which cancels the waits). Main thread only.
class RideWorldLoadingModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY showsProgressChanged)
    Q_PROPERTY(bool showsStage READ showsStage NOTIFY showsStageChanged)
    Q_PROPERTY(QString stageText READ stageText NOTIFY stageChanged)

public:
    static constexpr double progressDelay = 0.3;
    static constexpr double stageDelay = 1.0;
    // The steps of a world's start, in order.
    enum class Stage { course,
                       world,
                       firstFrame };
    static constexpr int stages = 3;

    explicit RideWorldLoadingModel(Scheduler& scheduler, QObject* parent = nullptr);
    RideWorldLoadingModel(Scheduler& scheduler, Stage stage, QObject* parent = nullptr);

    bool showsProgress() const { return shows; }
    bool showsStage() const { return showsWhat; }
    Stage stage() const { return current; }
    void setStage(Stage stage);
    // "Building the ground and the roads (2 of 3)".
    QString stageText() const { return text(current); }
    static QString text(Stage stage);
    // The cover offers room for the text (and the large spinner): at least 320 × 240.
    Q_INVOKABLE static bool roomy(double width, double height) { return width >= 320 && height >= 240; }

signals:
    void showsProgressChanged();
    void showsStageChanged();
    void stageChanged();

private:
    bool shows = false;
    bool showsWhat = false;
    Stage current = Stage::course;
    ScheduledWork wait;
    ScheduledWork stageWait;
};

} // namespace tarvik
