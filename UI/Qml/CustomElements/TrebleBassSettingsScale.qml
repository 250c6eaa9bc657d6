import QtQuick 2.0

// The labels beside a band's slider: the slider runs from -7 to 7, and each
// label is twice the slider value at its height.
Item {
    id: trebleBassSettingsScale
    objectName: "trebleBassSettingsScale"

    readonly property var labels: ["14", "12", "10", "8", "6", "4", "2", "0",
                                   "-2", "-4", "-6", "-8", "-10", "-12", "-14"]

    width: 10
    height: parent ? parent.height : 0
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    anchors.verticalCenterOffset: -5

    Repeater {
        id: scaleLabels
        model: trebleBassSettingsScale.labels

        delegate: Text {
            objectName: "scaleLabel_" + index
            y: trebleBassSettingsScale.height / 14 * index
            width: trebleBassSettingsScale.width
            horizontalAlignment: Text.AlignRight
            text: modelData
            color: globalColors.pTextColor
            font.family: globalFonts.pFont_SubHeading
            font.pixelSize: globalSizes.pBasicTextSize
            font.bold: true
            renderType: Text.NativeRendering
        }
    }
}
