import QtQuick 2.0
import QmlAttributes 1.0

// A rotary knob of one wheel setting over a SettingsChannelStripControl. The
// value exchanged with the control is the step index. Angles are in degrees,
// clockwise from straight down around the knob's centre: the knob turns from
// 45 (lower left) through 180 (up) to 315 (lower right).
Item {
    id: wheelControl

    property var settingschannelstripcontrol
    property string header: ""
    property string valueSuffix: "dB"
    property int pSliderValue: settingschannelstripcontrol ? settingschannelstripcontrol.currentValue : 0
    property bool isDeviceEnabled: false

    readonly property real startAngle: 45
    readonly property real endAngle: 315
    readonly property int sliderMax: settingschannelstripcontrol ? settingschannelstripcontrol.sliderMax : 0
    readonly property int sliderMin: settingschannelstripcontrol ? settingschannelstripcontrol.sliderMin : 0
    readonly property int sliderStep: settingschannelstripcontrol ? settingschannelstripcontrol.sliderStep : 1
    // A negative step is an inverted scale (compressor, limiter): index 0 is
    // sliderMin and each index goes one step towards sliderMax.
    readonly property bool inverted: sliderStep < 0
    readonly property int steps: sliderStep !== 0 ? Math.floor(Math.abs((sliderMax - sliderMin) / sliderStep)) : 0
    readonly property real stepAngle: steps > 0 ? (endAngle - startAngle) / steps : 0
    // The angle the knob is turned to.
    property real angle: startAngle
    property bool held: false

    // The value text keeps to a circle inside the ring that the handle never
    // reaches: the handle points in from the groove and ends where that circle
    // begins, so the two stay clear of each other at every angle. It reaches
    // a third of the way in at most, far enough to show past the ring.
    readonly property real ringInnerRadius: knob.width / 2 - globalSizes.pInputWheelControlGrooveFillWidth
    readonly property real handleInnerRadius: Math.max(groove.width / 2 - globalSizes.pInputWheelControlGripHeight,
                                                       0.63 * knob.width / 2)
    readonly property real textRadius: Math.max(0, Math.min(ringInnerRadius, handleInnerRadius) - globalSizes.pOnePixel)
    // The number over its suffix: two lines, each at most 1.95 em wide ("dBu")
    // and 1.1 em high, fit the circle up to an em of 2 r / hypot(1.95, 2.2).
    readonly property int valueTextSize: Math.max(1, Math.min(globalSizes.pHeaderTextSize,
                                                              Math.floor(0.68 * textRadius)))

    function angleOf(v) {
        return (inverted ? v : v - sliderMin / sliderStep) * stepAngle + startAngle
    }

    function valueOfAngle(a) {
        var k = stepAngle > 0 ? Math.round((a - startAngle) / stepAngle) : 0
        return inverted ? k : k + sliderMin / sliderStep
    }

    function valueNumber(v) {
        return (inverted ? sliderMin + sliderStep * v : v * sliderStep).toString()
    }

    function valueText(v) {
        return valueNumber(v) + " " + valueSuffix
    }

    function turnTo(a) {
        angle = Math.max(startAngle, Math.min(endAngle, a))
    }

    // The angle of a point given in the knob's coordinates; the bottom gap
    // (and the centre itself) give an angle outside the knob's travel.
    function pointAngle(x, y) {
        var a = Math.atan2(knob.width / 2 - x, y - knob.height / 2) * 180 / Math.PI
        return a < 0 ? a + 360 : a
    }

    function refreshAvailability() {
        isDeviceEnabled = settingschannelstripcontrol
                ? settingschannelstripcontrol.getSliderState(settingschannelstripcontrol.channelNumber) : false
    }

    visible: width !== 0

    onPSliderValueChanged: {
        if (!held)
            turnTo(angleOf(pSliderValue))
    }
    onStepAngleChanged: {
        if (!held)
            turnTo(angleOf(pSliderValue))
    }
    onSettingschannelstripcontrolChanged: refreshAvailability()
    Component.onCompleted: {
        refreshAvailability()
        turnTo(angleOf(pSliderValue))
    }

    component ValueLine: Text {
        anchors.horizontalCenter: parent.horizontalCenter
        textFormat: Text.PlainText
        font.bold: true
        font.family: globalFonts.pFont_MainHeading
        font.pixelSize: wheelControl.valueTextSize
        color: globalColors.pPageControlInputLevelLabelColor
        renderType: Text.NativeRendering
    }

    Connections {
        target: qQmlAttributes
        function onDeviceFlagsChanged() { wheelControl.refreshAvailability() }
    }

    Text {
        id: heading
        objectName: "wheelHeader"
        anchors.bottom: knob.top
        width: parent.width
        height: globalSizes.pTabBarHeight
        text: wheelControl.header
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: globalFonts.pFont_MainHeading
        font.pixelSize: globalSizes.pHeaderTextSize
        color: globalColors.pPageControlInputChannelLabelColor
        renderType: Text.NativeRendering
    }

    Item {
        id: knob
        objectName: "wheelKnob"
        anchors.centerIn: parent
        width: parent.width / 2
        height: width
        enabled: wheelControl.isDeviceEnabled
        opacity: wheelControl.isDeviceEnabled ? 1 : 0.5

        // The arc from the start angle to the current one: a ring in two
        // clipped halves, each holding a clipped half-ring that turns about the
        // knob's centre.
        Item {
            id: leftHalf
            width: knob.width / 2
            height: knob.height
            clip: true

            Item {
                id: leftHalfRing
                objectName: "wheelLeftHalfRing"
                width: knob.width / 2
                height: knob.height
                clip: true
                transformOrigin: Item.Right
                rotation: wheelControl.angle <= 90 ? 180 + wheelControl.angle
                                                   : (wheelControl.angle <= 180 ? wheelControl.angle - 180 : 0)

                Rectangle {
                    width: knob.width
                    height: knob.height
                    radius: width / 2
                    color: globalColors.pNoColor
                    border.color: globalColors.pInputWheelControlGrooveColor
                    border.width: globalSizes.pInputWheelControlGrooveFillWidth
                }
            }

            // Hides the ring below the start angle.
            Rectangle {
                anchors.bottom: parent.bottom
                width: knob.width / 2
                height: knob.height / 2
                color: globalColors.pPageControlInputBackgroundColor
                transform: Rotation {
                    origin.x: knob.width / 2
                    origin.y: 0
                    angle: -45
                }
            }
        }

        Item {
            id: rightHalf
            x: knob.width / 2
            width: knob.width / 2
            height: knob.height
            clip: true

            Item {
                id: rightHalfRing
                objectName: "wheelRightHalfRing"
                width: knob.width / 2
                height: knob.height
                clip: true
                transformOrigin: Item.Left
                rotation: wheelControl.angle > 180 ? wheelControl.angle : 180

                Rectangle {
                    x: -knob.width / 2
                    width: knob.width
                    height: knob.height
                    radius: width / 2
                    color: globalColors.pNoColor
                    border.color: globalColors.pInputWheelControlGrooveColor
                    border.width: globalSizes.pInputWheelControlGrooveFillWidth
                }
            }
        }

        Rectangle {
            id: groove
            objectName: "wheelGroove"
            anchors.centerIn: parent
            width: knob.width - globalSizes.pInputPanSliderThickness
            height: width
            radius: width / 2
            color: globalColors.pNoColor
            border.color: globalColors.pInputWheelControlGrooveColor
            border.width: globalSizes.pInputPanSliderGripWidth
            rotation: wheelControl.angle

            // Where the grip is taken: as long as a full grip, whatever the
            // length of the handle drawn in it.
            Item {
                id: grip
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: globalSizes.pInputWheelControlGripWidth
                height: globalSizes.pInputWheelControlGripHeight

                Rectangle {
                    id: handle
                    objectName: "wheelHandle"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: Math.max(0, groove.width / 2 - wheelControl.handleInnerRadius)
                    color: globalColors.pInputWheelControlGrooveColor
                }

                MouseArea {
                    id: handleArea
                    objectName: "wheelHandleArea"
                    anchors.fill: parent
                    anchors.margins: -knob.width / 4

                    onPressed: {
                        wheelControl.settingschannelstripcontrol.onControlActive()
                        wheelControl.held = true
                    }
                    onReleased: wheelControl.held = false
                    onCanceled: wheelControl.held = false
                    onPositionChanged: {
                        if (!pressed)
                            return
                        var p = mapToItem(knob, mouse.x, mouse.y)
                        var a = wheelControl.pointAngle(p.x, p.y)
                        if (a < wheelControl.startAngle || a > wheelControl.endAngle)
                            return
                        wheelControl.turnTo(a)
                        wheelControl.settingschannelstripcontrol.onvalueChanged(wheelControl.valueOfAngle(a))
                    }
                }
            }
        }

        // The value text, its number over its suffix.
        Column {
            id: valueLabel
            objectName: "wheelValueText"

            property string text: wheelControl.valueText(wheelControl.pSliderValue)

            anchors.centerIn: parent

            ValueLine {
                objectName: "wheelValueNumber"
                text: wheelControl.valueNumber(wheelControl.pSliderValue)
            }
            ValueLine {
                objectName: "wheelValueSuffix"
                text: wheelControl.valueSuffix
                visible: text !== ""
            }
        }
    }

    Text {
        id: minText
        objectName: "wheelMinText"
        anchors.top: knob.bottom
        anchors.left: knob.left
        text: wheelControl.sliderMin
        textFormat: Text.PlainText
        font.family: globalFonts.pFont_MainHeading
        font.pixelSize: globalSizes.pSecondaryTextSize
        color: globalColors.pPageControlInputChannelLabelColor
        renderType: Text.NativeRendering
    }

    Text {
        id: maxText
        objectName: "wheelMaxText"
        anchors.top: knob.bottom
        anchors.right: knob.right
        text: wheelControl.sliderMax
        textFormat: Text.PlainText
        font.family: globalFonts.pFont_MainHeading
        font.pixelSize: globalSizes.pSecondaryTextSize
        color: globalColors.pPageControlInputChannelLabelColor
        renderType: Text.NativeRendering
    }
}
