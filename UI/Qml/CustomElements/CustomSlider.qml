import QtQuick 2.0
import QmlAttributes 1.0

// A vertical slider: the level fader and the equalizer band slider.
SliderBase {
    id: customSlider

    vertical: true
    travel: groove.height

    onPlaceGrip: {
        var centre = range > 0 ? (v - minValue) * groove.height / range : 0
        grip.y = groove.height - centre - grip.height / 2
    }

    Item {
        id: markings
        objectName: "sliderMarkings"
        anchors.horizontalCenter: groove.horizontalCenter
        width: 2 * globalSizes.pOnePixel
        height: groove.height
        visible: customSlider.markingsVisible
        z: -1

        Repeater {
            id: markingRepeater
            model: customSlider.range > 0 ? Math.floor(customSlider.range / customSlider.step) + 1 : 0
            delegate: Rectangle {
                y: index * groove.height / Math.max(markingRepeater.count - 1, 1)
                width: markings.width
                height: globalSizes.pOnePixel
                color: globalColors.pInputSliderBackground
                opacity: 0.2
            }
        }
    }

    Rectangle {
        id: groove
        objectName: "sliderGroove"
        anchors.horizontalCenter: parent.horizontalCenter
        width: globalSizes.pInputSliderWidth
        height: customSlider.height
        color: globalColors.pInputSliderBackground

        Rectangle {
            id: grooveFill
            objectName: "sliderFill"
            anchors.bottom: parent.bottom
            width: parent.width
            height: Math.max(0, Math.min(groove.height, groove.height - (grip.y + grip.height / 2)))
            color: globalColors.pInputSliderForeground
        }
    }

    Item {
        id: grip
        objectName: "sliderGrip"
        anchors.horizontalCenter: parent.horizontalCenter
        width: globalSizes.pInputSliderParentGripWidth
        height: globalSizes.pInputSliderGripHeight
        y: customSlider.height - height / 2

        Image {
            id: gripImage
            anchors.centerIn: parent
            width: globalSizes.pInputSliderGripWidth
            height: globalSizes.pInputSliderGripHeight
            sourceSize.width: width
            sourceSize.height: height
            source: qQmlAttributes.getImage(QmlAttributes.FaderCap)
        }

        MouseArea {
            id: gripArea
            objectName: "sliderGripArea"
            anchors.fill: parent

            onPressed: customSlider.userPressed(mapToItem(null, mouse.x, mouse.y))
            onPositionChanged: {
                if (pressed)
                    customSlider.userMoved(mapToItem(null, mouse.x, mouse.y))
            }
            onReleased: customSlider.userReleased()
            onCanceled: customSlider.userReleased()
        }
    }
}
