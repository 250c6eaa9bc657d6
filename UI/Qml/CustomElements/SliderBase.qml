import QtQuick 2.0

// The value discipline both sliders share. Only the user's own moves are
// reported through currentValueChanged. A value written from outside (the
// mixer's report) is shown held to the range and the steps but never
// reported: a report would send the mixer its own value back, corrected, into
// whatever setting the mixer has selected at that moment.
//
// A held grip follows the pointer's movement, not the pointer's place: the
// drag keeps its own position in value units and each pointer move adds the
// distance moved, at the groove's size of that moment. A layout that moves or
// resizes the slider under the held grip (its column opening) so changes
// nothing of the value; the grip is put back on the drag's position.
Item {
    id: sliderBase

    property int maxValue: 1
    property int minValue: 0
    property int stepValue: 1
    property int value
    property bool markingsVisible: true

    // Set by the slider: whether it runs upwards (else to the right), and the
    // pixels its grip travels from one end to the other.
    property bool vertical: false
    property real travel: 1

    // Whether the user holds the grip (from press to release).
    property bool gripPressed: false
    // True while the slider reports a value the user made.
    property bool reporting: false
    // The held grip's position in value units: unclamped, so that a pointer
    // pulled past an end must come back as far before the grip moves again.
    property real dragTarget: 0
    // The pointer's last place in the scene: the slider itself may move
    // while it is held.
    property point lastPointer

    readonly property int step: stepValue > 0 ? stepValue : 1
    readonly property real range: Math.abs(maxValue - minValue)
    readonly property real lowest: Math.min(minValue, maxValue)
    readonly property real highest: Math.max(minValue, maxValue)
    readonly property real dragPosition: Math.max(lowest, Math.min(highest, dragTarget))
    property bool completed: false

    signal currentValueChanged(int value)
    signal controlPressed()
    // The slider puts its grip where the value v (a real number) stands.
    signal placeGrip(real v)

    // The nearest value inside the range and on a step.
    function validValue(v) {
        if (v <= lowest)
            return lowest
        if (v >= highest)
            return highest
        var r = Math.round((v - minValue) / step) * step + minValue
        if (r > highest)
            r -= step
        if (r < lowest)
            r += step
        return r
    }

    function check() {
        if (!completed)
            return
        if (gripPressed) {
            placeGrip(dragPosition)
            return
        }
        var r = validValue(value)
        if (r !== value) {
            value = r // runs check() again, which places the grip
            return
        }
        placeGrip(value)
    }

    function report(v) {
        value = v
        reporting = true
        currentValueChanged(v)
        reporting = false
    }

    // The grip is pressed with the pointer at this scene point: the drag
    // starts from the value shown.
    function userPressed(scenePoint) {
        lastPointer = scenePoint
        dragTarget = value
        gripPressed = true
        controlPressed()
    }

    // The pointer has moved to this scene point while the grip is held.
    function userMoved(scenePoint) {
        if (!gripPressed)
            return
        var moved = vertical ? lastPointer.y - scenePoint.y : scenePoint.x - lastPointer.x
        lastPointer = scenePoint
        dragTarget += moved * range / Math.max(travel, 1)
        placeGrip(dragPosition)
        var v = Math.round(dragPosition)
        if (v !== value)
            report(v)
    }

    // The grip was let go (or its grab was taken): the step applies now, and
    // the grip goes exactly onto the value.
    function userReleased() {
        if (!gripPressed)
            return
        gripPressed = false
        var v = validValue(Math.round(dragPosition))
        if (v !== value)
            report(v)
        check()
    }

    onValueChanged: check()
    onMinValueChanged: check()
    onMaxValueChanged: check()
    onStepValueChanged: check()
    onTravelChanged: check()
    Component.onCompleted: {
        completed = true
        check()
    }
}
