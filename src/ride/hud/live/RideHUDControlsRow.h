#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The controls row of the display as its buttons read it: the level with the easier and harder
// buttons, the ERG toggle, pause, skip and the view button.
class RideHUDControlsRow {
    Q_GADGET
    Q_PROPERTY(QString level MEMBER level CONSTANT)
    Q_PROPERTY(QString levelAccessibility MEMBER levelAccessibility CONSTANT)
    Q_PROPERTY(QString levelHelp MEMBER levelHelp CONSTANT)
    Q_PROPERTY(bool levelRolls MEMBER levelRolls CONSTANT)
    Q_PROPERTY(double levelValue MEMBER levelValue CONSTANT)
    Q_PROPERTY(QString minus MEMBER minus CONSTANT)
    Q_PROPERTY(QString plus MEMBER plus CONSTANT)
    Q_PROPERTY(bool showsErg MEMBER showsErg CONSTANT)
    Q_PROPERTY(bool showsShifter MEMBER showsShifter CONSTANT)
    Q_PROPERTY(bool ergOn MEMBER ergOn CONSTANT)
    Q_PROPERTY(QString ergHelp MEMBER ergHelp CONSTANT)
    Q_PROPERTY(QString pause MEMBER pause CONSTANT)
    Q_PROPERTY(QString pauseHelp MEMBER pauseHelp CONSTANT)
    Q_PROPERTY(QString pauseIcon MEMBER pauseIcon CONSTANT)
    Q_PROPERTY(bool locked MEMBER locked CONSTANT)
    Q_PROPERTY(bool canMinus MEMBER canMinus CONSTANT)
    Q_PROPERTY(bool canPlus MEMBER canPlus CONSTANT)
    Q_PROPERTY(bool showsSkip MEMBER showsSkip CONSTANT)
    Q_PROPERTY(QString viewIcon MEMBER viewIcon CONSTANT)
    Q_PROPERTY(QString viewHelp MEMBER viewHelp CONSTANT)

public:
    QString level;
    QString levelAccessibility;
    QString levelHelp;
    bool levelRolls = false;
    double levelValue = 0;
    QString minus;
    QString plus;
    bool showsErg = false;
    bool showsShifter = false;
    bool ergOn = false;
    QString ergHelp;
    QString pause;
    QString pauseHelp;
    QString pauseIcon;   // "play" while paused, else "pause"
    bool locked = false; // the trainer dropped, or the finished ride stands paused
    bool canMinus = false;
    bool canPlus = false;
    bool showsSkip = false;
    QString viewIcon; // "box" in the world, "map" on the map
    QString viewHelp;

    bool operator==(const RideHUDControlsRow&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDControlsRow)
