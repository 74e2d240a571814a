import QtQuick
import Tarvik.Design
import Tarvik.Hosting

// The host-a-ride sheet's course step over the sheet's logic, which the sheet hands in as it
// makes the step: the home's courses and the recap, the draft's course and the search text.
DeskHostCourseStep {
    id: step

    property DeskHostRideSheetLogic logic: null

    courses: picks.courses
    recap: picks.recap
    routeID: step.logic ? step.logic.routeID : ""
    query: step.logic ? step.logic.query : ""
    onChose: id => step.logic.routeID = id
    onQueryEdited: text => step.logic.query = text

    DeskHostPicks { id: picks; sheet: step.logic }
}
