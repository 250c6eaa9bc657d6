import QtQuick 2.0

// The value discipline both sliders share. Only the user's own moves are
// reported through currentValueChanged. A value written from outside (the
// mixer's report) is shown held to the range and the steps but never
// reported: a report would send the mixer its own value back, corrected, into
// whatever setting the mixer has selected at that moment.
Item {
    id: sliderBase

    property int maxValue: 1
    property int minValue: 0
    property int stepValue: 1
    property int value
    property bool markingsVisible: true

    // Set by the slider: whether its grip is held, and the value its grip's
    // position stands for.
    property bool gripPressed: false
    property real positionValue: minValue

    readonly property int step: stepValue > 0 ? stepValue : 1
    readonly property real range: Math.abs(maxValue - minValue)
    property bool completed: false

    signal currentValueChanged(int value)
    signal controlPressed()
    // The slider puts its grip on value.
    signal placeGrip()

    // The nearest value inside the range and on a step.
    function validValue(v) {
        var low = Math.min(minValue, maxValue)
        var high = Math.max(minValue, maxValue)
        if (v <= low)
            return low
        if (v >= high)
            return high
        var r = Math.round((v - minValue) / step) * step + minValue
        if (r > high)
            r -= step
        if (r < low)
            r += step
        return r
    }

    function check() {
        if (!completed || gripPressed)
            return
        var r = validValue(value)
        if (r !== value) {
            value = r // runs check() again, which places the grip
            return
        }
        placeGrip()
    }

    // Every pointer move while the grip is held.
    function userMoved() {
        var v = Math.round(positionValue)
        if (v !== value) {
            value = v
            currentValueChanged(v)
        }
    }

    // The grip was let go (gripPressed is already false): the step applies now.
    function userReleased() {
        var v = validValue(Math.round(positionValue))
        if (v !== value) {
            value = v
            currentValueChanged(v)
        } else {
            placeGrip()
        }
    }

    onValueChanged: check()
    onMinValueChanged: check()
    onMaxValueChanged: check()
    onStepValueChanged: check()
    Component.onCompleted: {
        completed = true
        check()
    }
}
