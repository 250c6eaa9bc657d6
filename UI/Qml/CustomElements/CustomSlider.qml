import QtQuick 2.0
import QmlAttributes 1.0

// A vertical slider: the level fader and the equalizer band slider.
SliderBase {
    id: customSlider

    positionValue: minValue + range * gripOffset / Math.max(groove.height, 1)

    // Whole pixels from the groove's bottom to the grip's centre.
    readonly property int gripOffset: Math.round(groove.height - (grip.y + grip.height / 2))

    gripPressed: gripArea.pressed
    onPlaceGrip: {
        var centre = range > 0 ? (value - minValue) * groove.height / range : 0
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
        onHeightChanged: customSlider.check()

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

            property real pressY
            property real pressCentre

            function moveTo(mouse) {
                var y = mapToItem(customSlider, mouse.x, mouse.y).y
                var centre = Math.max(0, Math.min(groove.height, pressCentre + y - pressY))
                grip.y = centre - grip.height / 2
            }

            onPressed: {
                pressY = mapToItem(customSlider, mouse.x, mouse.y).y
                pressCentre = grip.y + grip.height / 2
                customSlider.controlPressed()
            }
            onPositionChanged: {
                if (!pressed)
                    return
                moveTo(mouse)
                customSlider.userMoved()
            }
            onReleased: customSlider.userReleased()
        }
    }
}
