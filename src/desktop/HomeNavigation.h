#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace tarvik {

// The recorded ride the history page shows by its id, none while it shows its list.
class HomeNavigation final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString openedRideID READ openedRideIDText WRITE setOpenedRideIDText NOTIFY openedRideIDChanged)

public:
    using QObject::QObject;

    const std::optional<std::string>& openedRideID() const { return opened; }
    void setOpenedRideID(std::optional<std::string> value);

    // QML face: the empty text stands for none.
    QString openedRideIDText() const { return opened ? QString::fromStdString(*opened) : QString(); }
    void setOpenedRideIDText(const QString& value);

signals:
    void openedRideIDChanged();

private:
    std::optional<std::string> opened;
};

} // namespace tarvik
