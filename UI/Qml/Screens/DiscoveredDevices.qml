import QtQuick 2.2
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.1
import QmlAttributes 1.0
import DiscoveredDevicesControl 1.0

// The device list: discovery progress and results, Connect per row; once the
// connection is ready it puts the main layout in its own place.
Item {
    id: discoveryPage
    objectName: "discoveryPage"

    property bool noDeviceVisible: false
    property bool busyIndicatorOn: false
    property bool errorVisibility: false
    property int rowIndex: -1
    property int listviewCount: deviceList.count

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    onListviewCountChanged: {
        if (deviceList.count > 0) {
            scanningItem.visible = false
            listItem.visible = true
            noDeviceVisible = false
        }
    }
    // The device list takes over from the splash screen's spinner.
    Component.onCompleted: mBusyIndicator.visible = false

    // One style for every spinner of the page: left to its default, each
    // spinner would have the controls' settings make a style component that
    // lives as long as the engine, one more for every device list and row.
    Component {
        id: spinnerStyle
        BusyIndicatorStyle {}
    }

    DiscoveredDevicesControl {
        id: discoveredDevicesControl
        objectName: "discoveredDevicesControl"

        onConnectionStateChanged: {
            busyIndicatorOn = false
            errorVisibility = false
            if (connectionState === qQmlAttributes.getString(QmlAttributes.Connected)) {
                loader.source = qQmlAttributes.getPagePath(QmlAttributes.MainLayout)
                discoveryPage.visible = false
                noDeviceVisible = false
            } else if (connectionState === qQmlAttributes.getString(QmlAttributes.Connecting)) {
                busyIndicatorOn = true
            } else if (connectionState === qQmlAttributes.getString(QmlAttributes.ConnectionLost)) {
                errorVisibility = true
                busyIndicatorOn = false
            }
        }
        onNoDeviceFound: {
            scanningItem.visible = false
            mBusyIndicator2.visible = false
            listItem.visible = false
            noDeviceVisible = true
        }
    }

    Rectangle {
        id: background
        anchors.fill: parent
        color: "black"
    }

    Item {
        id: scanningItem
        objectName: "scanningItem"
        anchors.top: parent.top
        anchors.topMargin: parent.height / 4
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width * 3 / 4
        height: parent.height / 4
        visible: true

        Rectangle {
            id: scanningBox
            anchors.fill: parent
            color: "transparent"

            Text {
                id: scanningText
                anchors.centerIn: parent
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Scanning for Devices"
                color: "white"
                font.pixelSize: globalSizes.pScaninngTextSize
                font.family: globalFonts.pFont_MainHeading
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        BusyIndicator {
            id: scanningBusyIndicator
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: parent.height * 0.18
            scale: 0.6
            width: parent.width * 0.03
            running: scanningItem.visible
            style: spinnerStyle
        }
    }

    Item {
        id: noDeviceItem
        objectName: "noDeviceItem"
        anchors.top: parent.top
        width: parent.width
        height: parent.height / 2
        visible: noDeviceVisible && !scanningItem.visible

        Image {
            id: noDeviceImage
            anchors.centerIn: parent
            source: "qrc:/Images/Images/Error.png"
        }

        Text {
            id: noDeviceText
            objectName: "noDeviceText"
            anchors.top: noDeviceImage.bottom
            anchors.topMargin: 2 * globalSizes.p10pix
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "No Device Found!"
            color: "white"
            font.pixelSize: globalSizes.pHeaderTextSize
            font.family: globalFonts.pFont_MainHeading
            elide: Text.ElideMiddle
        }

        Text {
            id: networkHintText
            anchors.top: noDeviceText.bottom
            anchors.topMargin: 2 * globalSizes.p10pix
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Please check your network settings and try again."
            color: "white"
            font.bold: true
            font.pixelSize: globalSizes.pHeaderTextSize
            font.family: globalFonts.pFont_MainHeading
        }

        Rectangle {
            id: tryAgainButton
            objectName: "tryAgainButton"
            anchors.top: networkHintText.bottom
            anchors.topMargin: 2 * globalSizes.p10pix
            anchors.horizontalCenter: parent.horizontalCenter
            width: 16 * globalSizes.p10pix
            height: 4 * globalSizes.p10pix
            radius: 0.4 * globalSizes.p10pix
            color: "transparent"
            border.color: "orange"
            border.width: 0.2 * globalSizes.p10pix
            scale: tryAgainArea.pressed ? 1.03 : 1

            Text {
                anchors.centerIn: parent
                text: qsTr("Try Again")
                color: "white"
                font.bold: true
                font.pixelSize: globalSizes.pHeaderTextSize
                font.family: globalFonts.pFont_MainHeading
            }

            MouseArea {
                id: tryAgainArea
                anchors.fill: parent
                onClicked: {
                    mBusyIndicator2.visible = true
                    discoveredDevicesControl.startBroadcast()
                }
            }
        }

        BusyIndicator {
            id: mBusyIndicator2
            objectName: "tryAgainBusyIndicator"
            anchors.top: tryAgainButton.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            scale: 0.6
            visible: false
            running: visible
            style: spinnerStyle
        }
    }

    Item {
        id: listItem
        objectName: "listItem"
        anchors.fill: parent
        visible: false

        Rectangle {
            id: tableHeader
            anchors.top: parent.top
            anchors.topMargin: parent.height / 4
            anchors.left: parent.left
            anchors.leftMargin: parent.width / 8
            width: parent.width * 3 / 4
            height: parent.height * 0.1
            color: "transparent"
            border.color: "orange"
            border.width: 2

            Text {
                id: ipHeader
                anchors.left: parent.left
                anchors.leftMargin: 40
                width: tableHeader.width / 3
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                text: "IP Address"
                color: "white"
                font.bold: true
                font.pixelSize: globalSizes.pHeaderTextSize
                font.family: globalFonts.pFont_MainHeading
                maximumLineCount: 1
            }

            Text {
                id: typeHeader
                anchors.left: ipHeader.right
                width: tableHeader.width / 3
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                text: "Device Type"
                color: "white"
                font.bold: true
                font.pixelSize: globalSizes.pHeaderTextSize
                font.family: globalFonts.pFont_MainHeading
                maximumLineCount: 1
            }

            Text {
                id: selectHeader
                anchors.left: typeHeader.right
                width: 120
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                text: "Select"
                color: "white"
                font.bold: true
                font.pixelSize: globalSizes.pHeaderTextSize
                font.family: globalFonts.pFont_MainHeading
                maximumLineCount: 1
            }
        }

        Rectangle {
            id: refreshButton
            objectName: "refreshButton"
            anchors.right: tableHeader.right
            anchors.bottom: tableHeader.top
            anchors.bottomMargin: globalSizes.p10pix
            height: globalSizes.pPageControlInputHieght
            width: 2 * height
            radius: 0.5 * globalSizes.p10pix
            color: "transparent"
            border.color: "orange"
            scale: refreshArea.pressed ? 1.03 : 1

            Text {
                anchors.centerIn: parent
                text: qsTr("Refresh")
                color: "white"
                font.bold: true
                font.pixelSize: globalSizes.pHeaderTextSize
                font.family: globalFonts.pFont_MainHeading
            }

            MouseArea {
                id: refreshArea
                anchors.fill: parent
                onClicked: discoveredDevicesControl.startBroadcast()
            }
        }

        ListView {
            id: deviceList
            objectName: "deviceList"
            anchors.top: tableHeader.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.leftMargin: parent.width / 8
            width: parent.width * 3 / 4
            clip: true
            model: discoveredDevicesControl

            delegate: Rectangle {
                id: deviceRow
                objectName: "deviceRow_" + index
                width: deviceList.width
                height: tableHeader.height * 0.8
                color: "transparent"
                border.color: "orange"

                Text {
                    id: ipText
                    objectName: "deviceIPText"
                    anchors.left: parent.left
                    anchors.leftMargin: 40
                    anchors.verticalCenter: parent.verticalCenter
                    width: deviceRow.width / 3
                    text: deviceIP
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: globalSizes.pHeaderTextSize
                    font.family: globalFonts.pFont_MainHeading
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }

                Text {
                    id: typeText
                    objectName: "deviceTypeText"
                    anchors.left: ipText.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: deviceRow.width / 3
                    text: deviceType
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: globalSizes.pHeaderTextSize
                    font.family: globalFonts.pFont_MainHeading
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }

                Rectangle {
                    id: connectButton
                    objectName: "connectButton"
                    anchors.left: typeText.right
                    anchors.verticalCenter: parent.verticalCenter
                    height: globalSizes.pEqualizerSelectButtonHeight
                    width: 3 * height
                    radius: 4
                    color: "transparent"
                    border.color: "orange"
                    border.width: 2
                    scale: connectArea.pressed ? 1.03 : 1

                    Text {
                        anchors.centerIn: parent
                        text: qsTr("Connect")
                        color: "white"
                        font.bold: true
                        font.pixelSize: globalSizes.pHeaderTextSize
                        font.family: globalFonts.pFont_MainHeading
                    }

                    MouseArea {
                        id: connectArea
                        anchors.fill: parent
                        onClicked: {
                            discoveredDevicesControl.connectToDevice(deviceIP)
                            rowIndex = index
                            mSplashScreen.isQuit = false
                        }
                    }
                }

                BusyIndicator {
                    id: rowBusyIndicator
                    objectName: "rowBusyIndicator"
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: deviceRow.width * 0.06
                    scale: 0.6
                    visible: busyIndicatorOn && index === rowIndex
                    running: visible
                    style: spinnerStyle
                }
            }
        }

        Item {
            id: errorMessage
            objectName: "connectionFailure"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: parent.height / 8
            width: parent.width
            height: parent.height / 8
            visible: errorVisibility && !mSplashScreen.isQuit

            Image {
                id: errorImage
                anchors.centerIn: parent
                source: "qrc:/Images/Images/Error.png"
            }

            Text {
                id: failureText
                anchors.top: errorImage.bottom
                anchors.topMargin: 2 * globalSizes.p10pix
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Connection Failure !"
                color: "white"
                font.pixelSize: globalSizes.pHeaderTextSize
                font.family: globalFonts.pFont_MainHeading
                elide: Text.ElideMiddle
            }

            Text {
                id: failureHintText
                anchors.top: failureText.bottom
                anchors.topMargin: 2 * globalSizes.p10pix
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "The Device might be connected to other App."
                color: "white"
                font.bold: true
                font.pixelSize: globalSizes.pHeaderTextSize
                font.family: globalFonts.pFont_MainHeading
            }
        }
    }
}
