/*
 * Turns the courses model and a search text into the list of cards that QML shows. A new model, a
 * new search text and the model's own change signal all end in refresh(), which rebuilds the list
 * from scratch and then emits the one signal the properties share.
 */
#include "DeskHostCourseStepLogic.h"

#include "desktop/courses/DeskCourses.h"
#include "hosting/DeskHostCourseStep.h"

namespace tarvik {

DeskHostCourseStepLogic::DeskHostCourseStepLogic(QObject* parent) : QObject(parent) {}

void DeskHostCourseStepLogic::setCourses(DeskCourses* value)
{
    if (value == model.data())
        return;
    // Without this, a replaced model that is still alive would go on triggering refreshes.
    QObject::disconnect(modelConnection);
    model = value;
    if (value)
        modelConnection = connect(value, &DeskCourses::changed, this, &DeskHostCourseStepLogic::refresh);
    refresh();
}

void DeskHostCourseStepLogic::setQuery(const QString& value)
{
    if (value == search)
        return;
    search = value;
    refresh();
}

void DeskHostCourseStepLogic::refresh()
{
    std::vector<Route> rideable;
    if (model)
        for (const Route& route : model->routes())
            if (model->rideableIDs().contains(route.id))
                rideable.push_back(route);
    // Counted before the search narrows the list, so typing a query cannot make the search box
    // disappear.
    offered = rideable.size();
    DeskCourses* courses = model.data();
    const auto name = [courses](const std::string& id) {
        return courses->displayName(QString::fromStdString(id)).toStdString();
    };
    QList<DeskHostCourseCard> next;
    for (const Route& route : DeskHostCourseStep::routes(std::move(rideable), search.toStdString(), name))
        next.append({QString::fromStdString(route.id), QString::fromStdString(name(route.id)),
                     QString::fromStdString(route.deskFacts())});
    listed = next;
    emit changed();
}

} // namespace tarvik
