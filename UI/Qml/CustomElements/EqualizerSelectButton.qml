import QtQuick 2.0

// One output-select button of the EQUALIZER page. Its "Restore All" part
// works only while the button is on; on a button that is off, a click there
// falls through and selects the output instead.
Item {
    id: equalizerSelectButton

    property bool on: false
    property string onColor: globalColors.pPageControlInputLevelLabelColor
    property string offColor: "transparent"
    property string buttonText: "Output 1"
    // The width at which the name fills its half with a margin on each side.
    readonly property real textFitWidth: 2 * (buttonLabel.implicitWidth + globalSizes.p10pix)

    signal buttonClicked()
    signal restoreAll()

    width: globalSizes.pEqualizerSelectButtonHeight
    height: globalSizes.pEqualizerSelectButtonWidth

    Rectangle {
        id: background
        objectName: "selectButtonBackground"
        anchors.fill: parent
        border.width: 1
        border.color: globalColors.pButtonBorderColor
        color: equalizerSelectButton.on ? equalizerSelectButton.onColor : equalizerSelectButton.offColor
        opacity: 0.6
    }

    MouseArea {
        id: buttonArea
        objectName: "selectButtonArea"
        anchors.fill: parent
        onClicked: equalizerSelectButton.buttonClicked()
    }

    Item {
        id: leftPart
        width: parent.width / 2
        height: parent.height

        Text {
            id: buttonLabel
            objectName: "selectButtonText"
            anchors.fill: parent
            anchors.leftMargin: globalSizes.p10pix / 2
            anchors.rightMargin: globalSizes.p10pix / 2
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: equalizerSelectButton.buttonText
            color: equalizerSelectButton.on ? "black" : globalColors.pTextColor
            font.family: globalFonts.pFont_MainHeading
            font.pixelSize: globalSizes.pSecondaryTextSize
            maximumLineCount: 1
            elide: Text.ElideRight
            renderType: Text.NativeRendering
        }
    }

    Item {
        id: restorePart
        objectName: "restoreAllPart"
        anchors.left: leftPart.right
        anchors.leftMargin: globalSizes.p10pix / 2
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width / 2 - 2 * (globalSizes.p10pix / 2)
        height: parent.height - 5
        enabled: equalizerSelectButton.on
        // Shown faded while it would not restore, so that it does not invite a click.
        opacity: enabled ? 1 : 0.4

        Rectangle {
            id: restoreBox
            anchors.fill: parent
            border.width: 1
            border.color: globalColors.pButtonBorderColor
            color: restoreArea.pressed ? globalColors.pBorderColor : globalColors.pBlackColor
        }

        Text {
            id: restoreText
            objectName: "restoreAllText"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: globalStrings.pRestoreAll
            color: globalColors.pTextColor
            font.family: globalFonts.pFont_MainHeading
            font.pixelSize: globalSizes.pSecondaryTextSize
            maximumLineCount: 1
            renderType: Text.NativeRendering
        }

        MouseArea {
            id: restoreArea
            objectName: "restoreAllArea"
            anchors.fill: parent
            onClicked: equalizerSelectButton.restoreAll()
        }
    }
}
