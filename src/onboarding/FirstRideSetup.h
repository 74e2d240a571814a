#pragma once

#include "onboarding/FirstRideLevelRow.h"
#include "training/CatalogWorkout.h"
#include "training/FirstRideExit.h"
#include "training/RiderLevel.h"

#include <QObject>
#include <QString>
#include <QList>
#include <QVariant>

#include <optional>
#include <string>

namespace tarvik {

class AppModel;
class RideWarmUp;

// The answers of the first-ride onboarding: the step on screen, the weight in the display unit,
// a rider level or a typed FTP, free ride or the first-ride workout, and the nudge counter that
// makes the ride step point at what is missing. Turns them into the FTP to save, and finishes
// onboarding through the app model. Main thread only; observers hear only real changes.
class FirstRideSetup final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString step READ stepName WRITE setStepName NOTIFY stepChanged)
    Q_PROPERTY(QVariant weight READ weightValue NOTIFY weightChanged)
    Q_PROPERTY(QString level READ levelName NOTIFY levelChanged)
    Q_PROPERTY(QVariant knownFTP READ knownFTPValue NOTIFY knownFTPChanged)
    Q_PROPERTY(bool freeRide READ freeRide WRITE setFreeRide NOTIFY freeRideChanged)
    Q_PROPERTY(int nudge READ nudge NOTIFY nudgeChanged)
    Q_PROPERTY(QVariant ftp READ ftpValue NOTIFY answersChanged)
    Q_PROPERTY(QString shownLevel READ shownLevelName NOTIFY answersChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY answersChanged)
    Q_PROPERTY(QString weightText READ weightText NOTIFY weightChanged)
    Q_PROPERTY(QString ftpChipTitle READ ftpChipTitle NOTIFY answersChanged)
    Q_PROPERTY(QString workoutTitle READ workoutTitleText CONSTANT)
    Q_PROPERTY(QString workoutTarget READ workoutTargetText NOTIFY answersChanged)
    Q_PROPERTY(int weightEditorStart READ weightEditorStart NOTIFY weightChanged)
    Q_PROPERTY(bool imperial READ imperial CONSTANT)
    // The five levels in order, each with its estimate at the weight in force.
    Q_PROPERTY(QList<tarvik::FirstRideLevelRow> levels READ levels NOTIFY answersChanged)
    // A typed FTP outside 20...700 W.
    Q_PROPERTY(bool ftpInvalid READ ftpInvalid NOTIFY answersChanged)
    // The hint under a typed FTP that is out of bounds, as the FTP rules word it.
    Q_PROPERTY(QString ftpMessage READ ftpMessage CONSTANT)

public:
    enum class Step { trainer, ride };
    static constexpr const char* courseID = "ostrel-crit-drovna";

    FirstRideSetup(double startWeightKG, bool imperial, QObject* parent = nullptr);

    Step step() const { return currentStep; }
    void setStep(Step value);
    const std::optional<int>& weight() const { return weightInUnit; }
    void setWeight(std::optional<int> value);
    const std::optional<RiderLevel>& level() const { return chosenLevel; }
    void setLevel(std::optional<RiderLevel> value);
    const std::optional<int>& knownFTP() const { return typedFTP; }
    void setKnownFTP(std::optional<int> value);
    bool freeRide() const { return free; }
    void setFreeRide(bool value);
    int nudge() const { return nudges; }
    double startWeightKG() const { return startWeight; }
    bool imperial() const { return pounds; }

    // The FTP that would be saved: a typed one within 20...700 W, else the level's estimate.
    std::optional<int> ftp() const;
    // The level the picker marks: the chosen one, else the one nearest a typed FTP.
    std::optional<RiderLevel> shownLevel() const;
    // The text of the FTP field: empty clears it, else a decimal whole number with an optional sign.
    Q_INVOKABLE void typeFTP(const QString& text);
    Q_INVOKABLE void bumpNudge();
    Q_INVOKABLE void setWeightValue(int value) { setWeight(value); }
    Q_INVOKABLE void chooseLevel(const QString& name);

    // Saves weight and FTP and completes onboarding; false (and a nudge) while one is missing.
    // Throws the first failing save.
    bool finish(FirstRideExit exit, AppModel& app);
    void complete(FirstRideExit exit, AppModel& app);

    // The ride step's exits ("ride", "search", "library"): finish, then for a ride the hand-over
    // from the warm-up. Gives "" when onboarding ended, the failure's description when a save
    // failed, and "refused" while weight or FTP is missing.
    Q_INVOKABLE QString leave(const QString& exit, QObject* app, QObject* warmUp);

    static const CatalogWorkout& workout();
    // "Easy spin · 30 min".
    static std::string workoutTitle();
    // "60–70% FTP", with the watts "60–70% FTP (150–175 W)".
    static std::string workoutTarget(std::optional<int> ftp);
    static std::optional<std::string> country(const AppModel& app);
    // The weight for the ride step's weight editor: the answer, else the start weight in the
    // display unit, within the unit's range.
    int weightEditorStart() const;
    // A level's estimate at the weight in force, within 20...700 W.
    int levelEstimate(RiderLevel level) const;
    QList<FirstRideLevelRow> levels() const;
    bool ftpInvalid() const { return typedFTP && !ftp(); }
    static QString ftpMessage();

signals:
    void stepChanged();
    void weightChanged();
    void levelChanged();
    void knownFTPChanged();
    void freeRideChanged();
    void nudgeChanged();
    // Any answer behind ftp, shownLevel and ready.
    void answersChanged();

private:
    double weightKG() const;
    QString stepName() const { return currentStep == Step::trainer ? QStringLiteral("trainer") : QStringLiteral("ride"); }
    void setStepName(const QString& name);
    QVariant weightValue() const { return weightInUnit ? QVariant(*weightInUnit) : QVariant(); }
    QString levelName() const;
    QVariant knownFTPValue() const { return typedFTP ? QVariant(*typedFTP) : QVariant(); }
    QVariant ftpValue() const;
    QString shownLevelName() const;
    bool ready() const { return weightInUnit && ftp(); }
    QString weightText() const;
    QString ftpChipTitle() const;
    QString workoutTitleText() const { return QString::fromStdString(workoutTitle()); }
    QString workoutTargetText() const { return QString::fromStdString(workoutTarget(ftp())); }

    Step currentStep = Step::trainer;
    std::optional<int> weightInUnit;
    std::optional<RiderLevel> chosenLevel;
    std::optional<int> typedFTP;
    bool free = false;
    int nudges = 0;
    double startWeight;
    bool pounds;
};

} // namespace tarvik
