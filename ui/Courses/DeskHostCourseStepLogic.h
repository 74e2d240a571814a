#pragma once

#include "DeskHostCourseCard.h"
#include "hosting/DeskHostCourseStep.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class DeskCourses;

// Behind the hosting wizard's course step: the rideable catalogue courses, shortest first,
// narrowed by the search to those whose name holds it, each with the name and facts its card
// shows. Follows the courses model.
class DeskHostCourseStepLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvik::DeskCourses* courses READ courses WRITE setCourses NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskHostCourseCard> routes READ routes NOTIFY changed)
    // Whether there are enough courses to need the search box.
    Q_PROPERTY(bool searchable READ searchable NOTIFY changed)

public:
    explicit DeskHostCourseStepLogic(QObject* parent = nullptr);

    DeskCourses* courses() const { return model; }
    void setCourses(DeskCourses* value);
    QString query() const { return search; }
    void setQuery(const QString& value);
    QList<DeskHostCourseCard> routes() const { return listed; }
    bool searchable() const { return DeskHostCourseStep::showsSearch(offered); }

signals:
    void changed();

private:
    void refresh();

    QPointer<DeskCourses> model;
    QMetaObject::Connection modelConnection;
    QString search;
    QList<DeskHostCourseCard> listed;
    std::size_t offered = 0;
};

} // namespace tarvik
