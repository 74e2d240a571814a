#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One on-screen message of the selected block: its place among them, its time in the block and
// its text.
class DeskEditorMessage {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    int index = 0;
    QString time;
    QString text;

    bool operator==(const DeskEditorMessage&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEditorMessage)
