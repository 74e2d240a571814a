import QtQuick

// A short timed script bound to the view that owns it: steps run in order, each a pause
// ({pause: ms}), a wait for `ready` that gives up after a limit ({untilReady: ms}, polled every
// 50 ms) or an action ({run: function}). It stops with its view; nothing outlives it.
QtObject {
    id: script

    property bool ready: false
    property var steps: []
    property int position: 0
    property int waited: 0
    readonly property bool running: position < steps.length && timer.running

    function start(newSteps) {
        steps = newSteps
        position = 0
        advance()
    }

    function stop() {
        timer.stop()
        steps = []
        position = 0
    }

    function advance() {
        while (position < steps.length) {
            const step = steps[position]
            if (step.run !== undefined) {
                position += 1
                step.run()
                continue
            }
            if (step.pause !== undefined) {
                timer.interval = Math.max(0, step.pause)
                waited = -1
                timer.restart()
                return
            }
            if (step.untilReady !== undefined) {
                if (ready) {
                    position += 1
                    continue
                }
                timer.interval = 50
                waited = 0
                timer.restart()
                return
            }
            position += 1
        }
    }

    property Timer timer: Timer {
        repeat: false
        onTriggered: {
            const step = script.steps[script.position]
            if (step === undefined)
                return
            if (step.untilReady !== undefined) {
                script.waited += 50
                if (!script.ready && script.waited < step.untilReady) {
                    restart()
                    return
                }
            }
            script.position += 1
            script.advance()
        }
    }
}
