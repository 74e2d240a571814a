#include "hosting/DeskHostCourseStep.h"

#include "events/DeskEventFormat.h"

#include <QString>

#include <algorithm>

namespace tarvik {

namespace {

// A space separator or a tab, as the search and the recap trim them.
bool isBlank(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trim(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

} // namespace

std::string DeskHostCourseStep::trimmed(const std::string& text)
{
    return trim(QString::fromStdString(text)).toStdString();
}

std::vector<Route> DeskHostCourseStep::routes(std::vector<Route> courses, const std::string& query,
                                              const DisplayName& displayName)
{
    std::stable_sort(courses.begin(), courses.end(),
                     [](const Route& a, const Route& b) { return a.lengthMeters < b.lengthMeters; });
    // Composed and decomposed forms of a letter match; accents still count.
    const QString wanted = trim(QString::fromStdString(query)).normalized(QString::NormalizationForm_C);
    if (wanted.isEmpty())
        return courses;
    std::vector<Route> out;
    for (Route& course : courses) {
        const QString name = QString::fromStdString(displayName(course.id)).normalized(QString::NormalizationForm_C);
        if (name.contains(wanted, Qt::CaseInsensitive))
            out.push_back(std::move(course));
    }
    return out;
}

std::string DeskHostCourseStep::recap(const DeskHostDraft& draft, Date now)
{
    std::string what = trimmed(draft.title);
    if (what.empty()) {
        if (draft.kind == DeskEvent::Kind::workoutTogether)
            what = draft.workout ? draft.workout->name : DeskEventFormat::kind("workout_together");
        else
            what = DeskEventFormat::kind(draft.kind == DeskEvent::Kind::race ? DeskEvent::Kind::race : DeskEvent::Kind::groupRide);
    }
    // Editing changes one date of a repeating ride ("Changes apply to this date only."): the
    // recap tells that date, not the rule the event keeps.
    const QString when = draft.repeats && !draft.editing ? DeskEventFormat::repeats(*draft.repeats, draft.start, true)
                                                         : DeskEventFormat::badge(draft.start, now);
    return what + " · " + when.toStdString() + " · " + DeskEventFormat::length(draft.minutes);
}

} // namespace tarvik
