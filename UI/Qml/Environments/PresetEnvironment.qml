import QtQuick 2.4
import PresetSettingsControl 1.0
import QmlAttributes 1.0
import "../CustomElements"

// The PRESETS page: a table of the row names, the SAVE, LOAD and reset cells
// of each preset, and the RESET ALL button.
Item {
    id: presetEnvironment
    objectName: "presetEnvironment"

    property bool pResetEnable: presetSettingsControl.resetEnable
    property bool isVARNE8: qQmlAttributes.isVARNE8
    property var varne14Model: presetNames(12)
    property var varne8Model: presetNames(6)
    // The three cell columns, left to right; taken again when the model changes.
    property var cellColumns: [
        { name: "saveColumn", cells: isVARNE8 ? presetSettingsControl.getSave8Model() : presetSettingsControl.getSaveModel(),
          color: qQmlAttributes.getColor(QmlAttributes.RoutingRecButtonColor), on: "SAVED", off: "SAVE" },
        { name: "loadColumn", cells: isVARNE8 ? presetSettingsControl.getLoad8Model() : presetSettingsControl.getLoadModel(),
          color: qQmlAttributes.getColor(QmlAttributes.RoutingOut2ButtonColor), on: "LOADED", off: "LOAD" },
        { name: "resetColumn", cells: isVARNE8 ? presetSettingsControl.getReset8Model() : presetSettingsControl.getResetModel(),
          color: qQmlAttributes.getColor(QmlAttributes.RoutingOut1ButtonColor), on: "RESET", off: "RESET" }
    ]

    function presetNames(count) {
        var names = []
        for (var i = 1; i <= count; ++i)
            names.push("PRESET " + i)
        return names
    }

    anchors.fill: parent

    onVisibleChanged: presetSettingsControl.pageVisibilityChanged(visible)
    Component.onCompleted: presetSettingsControl.pageVisibilityChanged(visible)
    // Ends the subscriptions before the control goes.
    Component.onDestruction: presetSettingsControl.pageVisibilityChanged(false)

    PresetSettingsControl {
        id: presetSettingsControl
        objectName: "presetSettingsControl"
    }

    Rectangle {
        id: frame
        objectName: "presetFrame"
        anchors.centerIn: parent
        width: parent.width - 20
        height: parent.height - 20
        color: qQmlAttributes.getColor(QmlAttributes.RoutingPageBckColor)
        border.width: 1
        border.color: globalColors.pBorderColor

        property real columnWidth: width / 5
        property real columnHeight: height * 12 / 13

        Rectangle {
            id: header
            objectName: "presetHeader"
            width: parent.width
            height: parent.height / 13
            color: qQmlAttributes.getColor(QmlAttributes.MainTabBackgroundColor)

            Row {
                anchors.fill: parent

                Repeater {
                    model: ["PRESETS", "SAVE", "LOAD", "FACTORY RESET", "RESET ALL"]

                    delegate: Item {
                        width: frame.columnWidth
                        height: header.height

                        Text {
                            objectName: "presetHeaderText_" + index
                            anchors.fill: parent
                            text: modelData
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: "#c0bdbf"
                            font.family: globalFonts.pFont_MainHeading
                            font.pixelSize: globalSizes.pHeaderTextSize
                            renderType: Text.NativeRendering
                        }

                        Rectangle {
                            visible: index < 4
                            anchors.right: parent.right
                            width: 1
                            height: parent.height
                            color: qQmlAttributes.getColor(QmlAttributes.BorderColor)
                        }
                    }
                }
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: qQmlAttributes.getColor(QmlAttributes.BorderColor)
            }
        }

        Rectangle {
            id: rowNameColumn
            objectName: "presetRowNames"
            anchors.top: header.bottom
            width: frame.columnWidth
            height: frame.columnHeight
            color: qQmlAttributes.getColor(QmlAttributes.MainTabBackgroundColor)

            ListView {
                id: rowNameList
                objectName: "presetRowNameList"
                anchors.fill: parent
                interactive: false
                model: isVARNE8 ? varne8Model : varne14Model

                delegate: Item {
                    width: rowNameColumn.width
                    height: rowNameColumn.height / 12

                    Text {
                        objectName: "presetRowName_" + (index + 1)
                        anchors.fill: parent
                        text: modelData
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: "#c0bdbf"
                        font.family: globalFonts.pFont_MainHeading
                        font.pixelSize: globalSizes.pHeaderTextSize
                        renderType: Text.NativeRendering
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: qQmlAttributes.getColor(QmlAttributes.BorderColor)
                    }
                }
            }

            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: qQmlAttributes.getColor(QmlAttributes.BorderColor)
            }
        }

        Repeater {
            model: cellColumns

            delegate: Item {
                id: cellColumn
                objectName: modelData.name
                x: frame.columnWidth * (index + 1)
                anchors.top: header.bottom
                width: frame.columnWidth
                height: frame.columnHeight

                property var column: modelData

                ListView {
                    anchors.fill: parent
                    interactive: false
                    model: cellColumn.column.cells

                    delegate: Item {
                        width: cellColumn.width
                        height: cellColumn.height / 12

                        Loader {
                            anchors.fill: parent
                            Component.onCompleted: setSource(modelData.viewPath, {
                                "presetelementcontrol": modelData,
                                "buttonColor": cellColumn.column.color,
                                "buttonTextOn": cellColumn.column.on,
                                "buttonTextOff": cellColumn.column.off
                            })
                        }
                    }
                }

                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: qQmlAttributes.getColor(QmlAttributes.BorderColor)
                }
            }
        }

        Item {
            id: resetAllColumn
            objectName: "resetAllColumn"
            x: frame.columnWidth * 4
            anchors.top: header.bottom
            width: frame.columnWidth
            height: frame.columnHeight

            Rectangle {
                id: resetAllButton
                objectName: "resetAllButton"
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height / 3
                width: parent.width / 2.4
                height: parent.height * 3 / 65
                color: resetAllMouseArea.pressed ? globalColors.pRoutingUSBButtonColor : globalColors.pNoColor
                border.width: 1
                border.color: globalColors.pButtonBorderColor
                enabled: pResetEnable
                opacity: enabled ? 1 : 0.5

                Text {
                    anchors.fill: parent
                    text: "RESET ALL"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: globalColors.pRoutingButtonONTextColor
                    font.family: globalFonts.pFont_MainHeading
                    font.pixelSize: globalSizes.pSecondaryTextSize
                    renderType: Text.NativeRendering
                }

                MouseArea {
                    id: resetAllMouseArea
                    anchors.fill: parent
                    // No confirmation: the mixer is told at once.
                    onClicked: presetSettingsControl.startFactoryReset()
                }
            }
        }
    }
}
