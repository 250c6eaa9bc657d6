import QtQuick 2.0
import QmlAttributes 1.0
import ErrorPopUpControl 1.0

// The maker's and the model's name with the link's state as a dot; a click
// ends the connection and brings back a fresh device list.
Item {
    id: connectionIndicator

    property bool isVARNE8: qQmlAttributes.isVARNE8

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Text {
        id: indicatorText
        objectName: "indicatorText"
        height: parent.height
        anchors.left: parent.left
        anchors.leftMargin: globalSizes.p10pix / 2
        text: isVARNE8 ? "Zorvin \nVarne-8" : "Zorvin \nVarne-14"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        color: globalColors.pWhiteColor
        font.family: globalFonts.pFont_MainHeading
        font.pixelSize: globalSizes.pHeaderTextSize
        maximumLineCount: 2
        wrapMode: Text.Wrap
        renderType: Text.NativeRendering
    }

    Rectangle {
        id: indicator
        objectName: "indicatorDot"
        width: globalSizes.pIndicatorSize
        height: width
        radius: width / 2
        // Kept inside the indicator, clear of the separator at its right edge,
        // however wide the model's name is.
        anchors.right: parent.right
        anchors.rightMargin: globalSizes.p10pix
        anchors.bottom: parent.bottom
        anchors.bottomMargin: globalSizes.p10pix
        color: globalColors.pGreenColor
    }

    ErrorPopUpControl {
        id: errorPopUpControl
        onPopUpVisibleChanged: indicator.color = (popUpVisible === QmlAttributes.Connected)
                               ? globalColors.pGreenColor : globalColors.pRedColor
    }

    MouseArea {
        id: indicatorMouseArea
        objectName: "indicatorMouseArea"
        anchors.fill: parent
        onClicked: {
            errorPopUpControl.quit()
            quitConnection()
        }
    }
}
