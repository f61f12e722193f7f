import QtQuick 2.14

// A one-shot delay: setTimeout(cb, delayTime) runs cb once, delayTime ms
// from now, and leaves the timer clean for the next use.
Timer {
    id: delayTimer

    function setTimeout(cb, delayTime) {
        delayTimer.interval = delayTime
        delayTimer.repeat = false
        delayTimer.triggered.connect(cb)
        delayTimer.triggered.connect(function release() {
            delayTimer.triggered.disconnect(cb)
            delayTimer.triggered.disconnect(release)
        })
        delayTimer.start()
    }
}
