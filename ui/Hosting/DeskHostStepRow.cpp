/*
 * Turns a step label into the value QML reads; the braces fill the members in declared order.
 */
#include "DeskHostStepRow.h"

#include "hosting/DeskHostStepLabel.h"

namespace tarvik {

DeskHostStepRow DeskHostStepRow::of(const DeskHostStepLabel& label)
{
    return {label.number, QString::fromStdString(label.title), QString::fromStdString(label.state),
            QString::fromStdString(label.accessibleName)};
}

} // namespace tarvik
