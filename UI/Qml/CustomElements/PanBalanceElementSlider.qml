import QtQuick 2.0
import QmlAttributes 1.0

// A horizontal two-coloured slider: left of the centre in one colour, right of
// it in the other. Its markingsVisible has no effect.
SliderBase {
    id: panSlider

    property string sliderLeftPanColor
    property string sliderRightPanColor

    // Whole pixels from the slider's left edge to the grip's left edge.
    readonly property int gripX: Math.round(grip.x)

    positionValue: minValue + range * gripX / Math.max(width, 1)
    gripPressed: gripArea.pressed
    onWidthChanged: check()
    onPlaceGrip: grip.x = range > 0 ? (value - minValue) * width / range : 0

    Rectangle {
        id: leftGroove
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        width: panSlider.width / 2
        height: globalSizes.pOnePixel
        color: panSlider.sliderLeftPanColor
    }

    Rectangle {
        id: rightGroove
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        width: panSlider.width / 2
        height: globalSizes.pOnePixel
        color: panSlider.sliderRightPanColor
    }

    Rectangle {
        id: fill
        objectName: "panSliderFill"
        anchors.verticalCenter: parent.verticalCenter
        readonly property bool onLeft: panSlider.gripX < panSlider.width / 2
        x: onLeft ? panSlider.gripX : panSlider.width / 2
        width: onLeft ? panSlider.width / 2 - panSlider.gripX : panSlider.gripX - panSlider.width / 2
        height: globalSizes.pInputPanSliderThickness
        color: onLeft ? panSlider.sliderLeftPanColor : panSlider.sliderRightPanColor
        visible: width > 0
    }

    Rectangle {
        id: grip
        objectName: "panSliderGrip"
        anchors.verticalCenter: parent.verticalCenter
        width: globalSizes.pInputPanSliderGripWidth
        height: globalSizes.pInputPanSliderGripHeight
        color: globalColors.pWhiteColor

        MouseArea {
            id: gripArea
            objectName: "panSliderGripArea"
            anchors.fill: parent
            anchors.margins: -globalSizes.p10pix

            property real pressX
            property real pressLeft

            onPressed: {
                pressX = mapToItem(panSlider, mouse.x, mouse.y).x
                pressLeft = grip.x
                panSlider.controlPressed()
            }
            onPositionChanged: {
                if (!pressed)
                    return
                var x = mapToItem(panSlider, mouse.x, mouse.y).x
                grip.x = Math.max(0, Math.min(panSlider.width, pressLeft + x - pressX))
                panSlider.userMoved()
            }
            onReleased: panSlider.userReleased()
        }
    }
}
