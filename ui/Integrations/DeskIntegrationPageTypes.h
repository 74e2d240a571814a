#pragma once

#include "integrations/pages/DeskIntervalsPage.h"
#include "integrations/pages/DeskPlannedWorkoutRow.h"
#include "integrations/pages/DeskProfileSyncRow.h"
#include "integrations/pages/DeskTrainingPeaksPage.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The service pages' models and rows under their QML names, so that the detail views type their
// page and rows (their properties come from the page library's metatypes).
namespace deskIntegrationPageTypes {

struct TrainingPeaksPage {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskTrainingPeaksPage)
    QML_NAMED_ELEMENT(DeskTrainingPeaksPage)
    QML_UNCREATABLE("made by DeskIntegrationPages")
};

struct IntervalsPage {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskIntervalsPage)
    QML_NAMED_ELEMENT(DeskIntervalsPage)
    QML_UNCREATABLE("made by DeskIntegrationPages")
};

struct PlannedWorkoutRow {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskPlannedWorkoutRow)
    QML_VALUE_TYPE(plannedWorkoutRow)
};

struct ProfileSyncRow {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskProfileSyncRow)
    QML_VALUE_TYPE(profileSyncRow)
};

} // namespace deskIntegrationPageTypes

} // namespace tarvik
