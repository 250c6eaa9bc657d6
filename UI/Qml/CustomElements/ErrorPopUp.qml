import QtQuick 2.0
import QmlAttributes 1.0
import ErrorPopUpControl 1.0

// Overlay for a lost or retried connection. Kept in the resources; no page loads it.
Item {
    id: errorPopUp
    objectName: "errorPopUp"

    property string pConnectionLost: "Connection lost"
    property string pRetrying: "Connecting..."
    property string pRetry: "Retry"
    property string pError: "Error!"
    property string pQuit: "Quit"

    anchors.fill: parent
    visible: false
    enabled: visible

    Rectangle {
        id: veil
        anchors.fill: parent
        color: "#282827"
        opacity: 0.3
    }

    MouseArea {
        id: blocker
        anchors.fill: parent
    }

    Rectangle {
        id: popUpBox
        anchors.centerIn: parent
        width: globalSizes.pErrorPopupWidth
        height: globalSizes.pErrorPopupHeight
        color: "#333333"
        radius: 5

        Text {
            id: heading
            objectName: "errorPopUpHeading"
            anchors.top: parent.top
            width: parent.width
            height: globalSizes.pPopOverHeadingHeight
            text: errorPopUpControl.popUpVisible === QmlAttributes.Connecting ? pRetrying : pError
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: globalColors.pWhiteColor
            font.family: globalFonts.pFont_MainHeading
            font.pixelSize: 25
        }

        Text {
            id: message
            anchors.top: heading.bottom
            anchors.bottom: separatorLine.top
            width: parent.width
            visible: errorPopUpControl.popUpVisible === QmlAttributes.ConnectionLost
            text: pConnectionLost
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: globalColors.pWhiteColor
            font.family: globalFonts.pFont_MainHeading
            font.pixelSize: 18
        }

        BusyIndicator {
            id: retrySpinner
            anchors.centerIn: message
            width: globalSizes.pPopOverHeadingHeight / 2
            visible: errorPopUpControl.popUpVisible === QmlAttributes.Connecting
            on: visible
        }

        Rectangle {
            id: separatorLine
            anchors.bottom: buttons.top
            width: parent.width
            height: globalSizes.pOnePixel
            color: "#d8d8d8"
        }

        Row {
            id: buttons
            anchors.bottom: parent.bottom
            width: parent.width
            height: globalSizes.pPopOverHeadingHeight

            Rectangle {
                id: retryButton
                width: buttons.width / 2
                height: buttons.height
                color: globalColors.pNoColor
                opacity: retryArea.pressed ? 0.2 : 1

                Text {
                    anchors.centerIn: parent
                    text: pRetry
                    color: globalColors.pWhiteColor
                    font.family: globalFonts.pFont_MainHeading
                    font.pixelSize: 18
                }

                MouseArea {
                    id: retryArea
                    anchors.fill: parent
                    onClicked: errorPopUpControl.retry()
                }
            }

            Rectangle {
                id: quitButton
                objectName: "errorPopUpQuit"
                width: buttons.width / 2
                height: buttons.height
                color: globalColors.pNoColor
                opacity: quitArea.pressed ? 0.2 : 1

                Text {
                    anchors.centerIn: parent
                    text: pQuit
                    color: globalColors.pWhiteColor
                    font.family: globalFonts.pFont_MainHeading
                    font.pixelSize: 18
                }

                MouseArea {
                    id: quitArea
                    anchors.fill: parent
                    onClicked: {
                        quitConnection()
                        errorPopUpControl.quit()
                    }
                }
            }
        }
    }

    ErrorPopUpControl {
        id: errorPopUpControl
        onPopUpVisibleChanged: errorPopUp.visible = popUpVisible !== QmlAttributes.Connected
    }
}
