#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One reading under the workout's name: "45:00" over "Duration".
class DeskEditorReading {
    Q_GADGET
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    QString value;
    QString title;

    bool operator==(const DeskEditorReading&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEditorReading)
