#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One row of the length menu: a preset (or Any) with its range in minutes and its matches.
struct DeskLengthMenuRow {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(double lower MEMBER lower CONSTANT)
    Q_PROPERTY(double upper MEMBER upper CONSTANT)
    Q_PROPERTY(bool checked MEMBER checked CONSTANT)
    Q_PROPERTY(bool counted MEMBER counted CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)

public:
    QString title;
    double lower = 0.0;
    double upper = 0.0;
    bool checked = false;
    bool counted = false; // Any shows no count
    int count = 0;

    bool operator==(const DeskLengthMenuRow&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskLengthMenuRow)
