#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One sub-step of a repeat in the workout sheet's steps: its time and target, and its zone (-1
// for none).
class DeskSheetStepChild {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString duration MEMBER duration CONSTANT)
    Q_PROPERTY(QString target MEMBER target CONSTANT)
    Q_PROPERTY(int zone MEMBER zone CONSTANT)

public:
    int id = 0;
    QString duration; // "1:00"
    QString target;
    int zone = -1;

    bool operator==(const DeskSheetStepChild&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskSheetStepChild)
