#pragma once

#include "library/page/DeskSheetStepChild.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <vector>

namespace tarvik {

struct DeskBlockRow;

// One row of the workout sheet's steps: a block of the workout with its texts, zone (-1 for
// none), repeat count and, for a repeat, its sub-steps.
class DeskSheetStep {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString duration MEMBER duration CONSTANT)
    Q_PROPERTY(int zone MEMBER zone CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskSheetStepChild> children MEMBER children CONSTANT)

public:
    int id = 0;
    QString title;
    QString detail;
    QString duration; // "10:00"
    int zone = -1;
    int count = 1;
    QList<DeskSheetStepChild> children;

    // The rows as the sheet shows them, times as clock texts.
    static QList<DeskSheetStep> of(const std::vector<DeskBlockRow>& rows);

    bool operator==(const DeskSheetStep&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskSheetStep)
