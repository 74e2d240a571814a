import QtQuick
import Tarvik.Design
import Tarvik.Hosting

// The host-a-ride sheet's workout pick over the sheet's logic, which the sheet hands in as it
// makes the pick: the home's workout library, the draft's workout as the box shows it, the
// rider's FTP; a pick becomes the draft's workout.
DeskHostWorkoutPick {
    id: pickBox

    property DeskHostRideSheetLogic logic: null

    library: picks.library
    ftp: pickBox.logic ? pickBox.logic.ftp : 200
    workoutName: picks.workoutName
    workoutLine: picks.workoutLine
    workoutZwo: picks.workoutZwo
    onChoosingChanged: if (pickBox.logic) pickBox.logic.choosingWorkout = pickBox.choosing
    onPicked: id => picks.pickWorkout(pickBox.picker, id)

    DeskHostPicks { id: picks; sheet: pickBox.logic }
}
