#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One tab of the settings page: the pane's case name ("updates") and the title the tab reads.
class DeskSettingsPaneTab {
    Q_GADGET
    QML_VALUE_TYPE(deskSettingsPaneTab)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    QString name;
    QString title;

    bool operator==(const DeskSettingsPaneTab&) const = default;
};

} // namespace tarvik
