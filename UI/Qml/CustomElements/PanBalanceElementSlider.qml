import QtQuick 2.0
import QmlAttributes 1.0

// A horizontal two-coloured slider: left of the centre in one colour, right of
// it in the other. Its markingsVisible has no effect. The grip travels inside
// the slider (its left edge from 0 to the width less its own), so that at
// either end it stays clear of the captions beside the slider.
SliderBase {
    id: panSlider

    property string sliderLeftPanColor
    property string sliderRightPanColor

    travel: Math.max(width - grip.width, 1)
    // Whole pixels from the slider's left edge to the grip's centre.
    readonly property int gripCentre: Math.round(grip.x + grip.width / 2)

    onPlaceGrip: grip.x = range > 0 ? (v - minValue) * travel / range : 0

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
        readonly property real middle: Math.round(panSlider.width / 2)
        readonly property bool onLeft: panSlider.gripCentre < middle
        x: onLeft ? panSlider.gripCentre : middle
        width: Math.abs(panSlider.gripCentre - middle)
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

            onPressed: panSlider.userPressed(mapToItem(null, mouse.x, mouse.y))
            onPositionChanged: {
                if (pressed)
                    panSlider.userMoved(mapToItem(null, mouse.x, mouse.y))
            }
            onReleased: panSlider.userReleased()
            onCanceled: panSlider.userReleased()
        }
    }
}
