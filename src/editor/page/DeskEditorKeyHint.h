#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One hint of the key legend under the inspector: the keys and what they do.
class DeskEditorKeyHint {
    Q_GADGET
    Q_PROPERTY(QString keys MEMBER keys CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    QString keys;
    QString title;

    bool operator==(const DeskEditorKeyHint&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEditorKeyHint)
