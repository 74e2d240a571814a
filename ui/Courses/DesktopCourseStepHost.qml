import QtQuick
import Tarvik.Design
import Tarvik.Courses

// The course step as the home view shows it while the shell holds one: over the shell's
// courses model, "Back" ends the step and "Start ride" (once the course is selected) goes to
// the shell's beginRide().
Item {
    id: host
    // The shell model (DesktopShellModel) and the rider's app model.
    required property var shell
    property var appModel: null
    readonly property alias logic: stepLogic

    objectName: "courseStepHost"

    DesktopCourseStepLogic {
        id: stepLogic
        objectName: "courseStepLogic"
        courses: host.shell ? host.shell.courses : null
        shell: host.shell
        appModel: host.appModel
        onStarted: host.shell.beginRide()
        onWentBack: host.shell.clearCourseStep()
    }
    Loader {
        anchors.fill: parent
        active: stepLogic.courses !== null
        sourceComponent: DesktopCourseStep { logic: stepLogic }
    }
}
