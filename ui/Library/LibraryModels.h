#pragma once

#include "library/DeskZoneShare.h"
#include "library/page/DeskEffortMenuRow.h"
#include "library/page/DeskLengthMenuRow.h"
#include "library/page/DeskLibraryChip.h"
#include "library/page/DeskLibraryFix.h"
#include "library/page/DeskLibraryNotice.h"
#include "library/page/DeskLibraryPageModel.h"
#include "library/page/DeskLibraryRowsModel.h"
#include "library/page/DeskRidingSummaryBar.h"
#include "library/page/DeskSearchHintPart.h"
#include "library/page/DeskSheetStat.h"
#include "library/page/DeskSheetStep.h"
#include "library/page/DeskSheetStepChild.h"
#include "library/page/DeskSortMenuRow.h"
#include "library/page/DeskWorkoutCard.h"
#include "library/page/DeskWorkoutSheetModel.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The library's page, rows and sheet models as the views take them, and the page's typed values
// (menu rows, chips, fixes, notices, hint parts, summary bars, workout cards), known to QML by name
// so that a view types the property it takes one in and the QML tools check what it reads of it.
// They live in their domain library and are never made in QML.
namespace library_models {

struct DeskLibraryPageModelType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskLibraryPageModel)
    QML_NAMED_ELEMENT(DeskLibraryPageModel)
    QML_UNCREATABLE("made by the library's host")
};

struct DeskWorkoutSheetModelType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskWorkoutSheetModel)
    QML_NAMED_ELEMENT(DeskWorkoutSheetModel)
    QML_UNCREATABLE("made by the library's host")
};

struct DeskLibraryRowsModelType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskLibraryRowsModel)
    QML_NAMED_ELEMENT(DeskLibraryRowsModel)
    QML_UNCREATABLE("made by the library's host")
};

// A zone of a "time in zone" bar, as the editor and the workout sheet hand it out.
struct DeskZoneShareType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskZoneShare)
    QML_VALUE_TYPE(zoneShare)
};

// The workout sheet's key numbers and steps.
struct DeskSheetStatType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskSheetStat)
    QML_VALUE_TYPE(sheetStat)
};

struct DeskSheetStepType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskSheetStep)
    QML_VALUE_TYPE(sheetStep)
};

struct DeskSheetStepChildType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskSheetStepChild)
    QML_VALUE_TYPE(sheetStepChild)
};

struct DeskSearchHintPartValue {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskSearchHintPart)
    QML_VALUE_TYPE(libraryHintPart)
};

struct DeskLengthMenuRowValue {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskLengthMenuRow)
    QML_VALUE_TYPE(lengthMenuRow)
};

struct DeskEffortMenuRowValue {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEffortMenuRow)
    QML_VALUE_TYPE(effortMenuRow)
};

struct DeskSortMenuRowValue {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskSortMenuRow)
    QML_VALUE_TYPE(sortMenuRow)
};

struct DeskLibraryChipValue {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskLibraryChip)
    QML_VALUE_TYPE(libraryChip)
};

struct DeskLibraryFixValue {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskLibraryFix)
    QML_VALUE_TYPE(libraryFix)
};

struct DeskLibraryNoticeValue {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskLibraryNotice)
    QML_VALUE_TYPE(libraryNotice)
};

struct DeskRidingSummaryBarValue {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskRidingSummaryBar)
    QML_VALUE_TYPE(ridingSummaryBar)
};

struct DeskWorkoutCardValue {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskWorkoutCard)
    QML_VALUE_TYPE(workoutCard)
};

} // namespace library_models

} // namespace tarvik
