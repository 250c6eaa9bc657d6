import QtQuick 2.0
import QtQuick.Controls 1.2
import RoutingToRecControl 1.0
import RoutingToUSBControl 1.0
import RoutingToOutElementControl 1.0
import QmlAttributes 1.0

// The ROUTE page: one row per source, whether it goes to Rec, to USB and to
// the outputs. The output control polls the mixer's routing for the page's
// whole life; the USB control listens for its whole life; only the Rec
// control follows the page's visibility.
Item {
    id: routePage
    objectName: "routingToRecSettings"

    property bool isVARNE8: qQmlAttributes.isVARNE8

    anchors.fill: parent

    onVisibleChanged: routingToRecControl.pageVisibilityChanged(visible)
    Component.onCompleted: routingToRecControl.pageVisibilityChanged(visible)
    Component.onDestruction: routingToRecControl.pageVisibilityChanged(false)

    // A column of the table: a fixed list with a line along its right edge.
    component RouteColumn: Item {
        id: column

        property alias model: list.model
        property Component delegate
        property alias count: list.count

        ListView {
            id: list
            anchors.fill: parent
            interactive: false
            delegate: column.delegate
        }

        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: globalColors.pBorderColor
        }
    }

    // A cell that shows its element in the element's own document.
    component RouteCell: Item {
        property var element
        property var cellProperties

        Loader {
            anchors.fill: parent
            Component.onCompleted: setSource(element.viewPath, cellProperties)
        }
    }

    RoutingToRecControl {
        id: routingToRecControl
        objectName: "routingToRecControl"
    }

    RoutingToUSBControl {
        id: routingToUSBControl
        objectName: "routingToUSBControl"
    }

    RoutingToOutElementControl {
        id: routingToOutElementControl
        objectName: "routingToOutElementControl"
    }

    Rectangle {
        id: rect
        objectName: "routeTable"

        // The Varne-8 has no output 2: its column folds to nothing.
        property real columnWidth: routePage.isVARNE8 ? width / 4 : width / 5
        property real out2Width: routePage.isVARNE8 ? 0 : width / 5
        property real listHeight: height * 18 / 19
        property real rowHeight: routePage.isVARNE8 ? listHeight / 13 : listHeight / 20

        width: parent.width - 20
        height: parent.height - 20
        anchors.centerIn: parent
        color: globalColors.pRoutingPageBckColor
        border.width: 1
        border.color: globalColors.pBorderColor

        Rectangle {
            id: mTableHeader
            objectName: "routeHeader"
            anchors.top: parent.top
            width: parent.width
            height: parent.height / 19
            color: globalColors.pMainTabBackgroundColor

            Row {
                anchors.fill: parent

                Repeater {
                    model: ["ROUTE", "To Rec", "To USB", "To OUT1", "To OUT2"]

                    Label {
                        objectName: "routeHeader_" + index
                        width: index === 4 ? rect.out2Width : rect.columnWidth
                        height: mTableHeader.height
                        clip: true

                        Text {
                            objectName: "routeHeaderText_" + index
                            anchors.fill: parent
                            text: modelData
                            textFormat: Text.PlainText
                            renderType: Text.NativeRendering
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: globalColors.pTextColor
                            font.family: globalFonts.pFont_MainHeading
                            font.pixelSize: globalSizes.pHeaderTextSize
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }

                        Rectangle {
                            anchors.right: parent.right
                            width: 1
                            height: parent.height
                            visible: index < 4
                            color: globalColors.pBorderColor
                        }
                    }
                }
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: globalColors.pBorderColor
            }
        }

        Item {
            id: inputChannelList
            anchors.top: mTableHeader.bottom
            anchors.left: parent.left
            width: rect.columnWidth
            height: rect.listHeight

            RouteColumn {
                id: inputGrid
                objectName: "inputGrid"
                anchors.fill: parent
                model: routePage.isVARNE8 ? routingToRecControl.getModel8() : routingToRecControl.getModel()

                delegate: Item {
                    objectName: "routeName_" + modelData.channelNumber
                    width: inputGrid.width
                    height: rect.rowHeight

                    Label {
                        anchors.fill: parent
                        visible: routePage.visible

                        Text {
                            id: rowName
                            objectName: "routeNameText_" + modelData.channelNumber
                            anchors.fill: parent
                            textFormat: Text.PlainText
                            renderType: Text.NativeRendering
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: globalColors.pTextColor
                            font.family: globalFonts.pFont_MainHeading
                            font.pixelSize: globalSizes.pHeaderTextSize
                            elide: Text.ElideRight
                            maximumLineCount: 1

                            // Labels edited on the MIX page show the next time the page is shown.
                            Component.onCompleted: text = modelData.getLabel()
                            onVisibleChanged: text = modelData.getLabel()
                        }
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: globalColors.pBorderColor
                    }
                }
            }
        }

        RouteColumn {
            id: recGrid
            objectName: "recGrid"
            anchors.top: mTableHeader.bottom
            anchors.left: inputChannelList.right
            width: rect.columnWidth
            height: rect.listHeight
            model: routePage.isVARNE8 ? routingToRecControl.getModel8() : routingToRecControl.getModel()

            delegate: RouteCell {
                objectName: "recCell_" + modelData.channelNumber
                width: recGrid.width
                height: rect.rowHeight
                element: modelData
                cellProperties: {
                    "settingsonoffbuttoncontrol": modelData,
                    "buttonColor": globalColors.pRoutingRecButtonColor,
                    "onText": globalStrings.pOnText,
                    "offText": globalStrings.pOffText
                }
            }
        }

        RouteColumn {
            id: usbGrid
            objectName: "usbGrid"
            anchors.top: mTableHeader.bottom
            anchors.left: recGrid.right
            width: rect.columnWidth
            height: rect.listHeight
            model: routePage.isVARNE8 ? routingToUSBControl.getModel8() : routingToUSBControl.getModel()

            delegate: RouteCell {
                objectName: "usbCell_" + modelData.channelNumber
                width: usbGrid.width
                height: rect.rowHeight
                element: modelData
                cellProperties: {
                    "settingsonoffbuttoncontrol": modelData,
                    "buttonColor": globalColors.pRoutingUSBButtonColor,
                    "onText": globalStrings.pOnText,
                    "offText": globalStrings.pOffText
                }
            }
        }

        RouteColumn {
            id: out1Grid
            objectName: "out1Grid"
            anchors.top: mTableHeader.bottom
            anchors.left: usbGrid.right
            width: rect.columnWidth
            height: rect.listHeight
            model: routePage.isVARNE8 ? routingToOutElementControl.getModel8Out1()
                                      : routingToOutElementControl.getModelOut1()

            delegate: RouteCell {
                objectName: "out1Cell_" + modelData.channelNumber
                width: out1Grid.width
                height: rect.rowHeight
                element: modelData
                cellProperties: {
                    "routingtooutbuttoncontrol": modelData,
                    "buttonColor": globalColors.pRoutingOut1ButtonColor
                }
            }
        }

        RouteColumn {
            id: out2Grid
            objectName: "out2Grid"
            anchors.top: mTableHeader.bottom
            anchors.left: out1Grid.right
            width: rect.out2Width
            height: rect.listHeight
            model: routePage.isVARNE8 ? 0 : routingToOutElementControl.getModelOut2()

            delegate: RouteCell {
                objectName: "out2Cell_" + modelData.channelNumber
                width: out2Grid.width
                height: rect.rowHeight
                element: modelData
                cellProperties: {
                    "routingtooutbuttoncontrol": modelData,
                    "buttonColor": globalColors.pRoutingOut2ButtonColor
                }
            }
        }
    }
}
