import QtQuick 2.4
import MainWindowControl 1.0
import "../CustomElements"
import "../Strings"
import "../Screens"

// The top bar (connection indicator, tabs, busy indicator) over the active tab's page.
Item {
    id: mainLayoutWindow

    property bool busyVisible: mainWindowControl.busyIndicatorVisible

    anchors.fill: parent

    onVisibleChanged: mainWindowControl.pageVisibilityChanged(visible)
    Component.onCompleted: mainWindowControl.pageVisibilityChanged(visible)
    // Ends the "settingvalue" subscription before the control goes.
    Component.onDestruction: mainWindowControl.pageVisibilityChanged(false)

    Rectangle {
        id: background
        anchors.fill: parent
        color: globalColors.pBlackColor
    }

    MainWindowControl {
        id: mainWindowControl
        objectName: "mainWindowControl"
    }

    Item {
        id: topBar
        width: parent.width
        height: globalSizes.pTabBarHeight

        Rectangle {
            id: topBarBackground
            anchors.fill: parent
            color: globalColors.pTabBarBackground
        }

        ConnectionIndicator {
            id: connectionbutton
            objectName: "connectionIndicator"
            anchors.left: parent.left
            height: topBar.height
            width: height * 2
        }

        Rectangle {
            id: indicatorSeparator
            objectName: "indicatorSeparator"
            anchors.right: connectionbutton.right
            anchors.verticalCenter: parent.verticalCenter
            width: globalSizes.pTabBorderWidth
            height: topBar.height * 0.8
            color: globalColors.pBlackColor
        }

        TabBar {
            id: mainTabButtons
            objectName: "mainTabBar"
            height: topBar.height
            anchors.left: connectionbutton.right
            anchors.leftMargin: globalSizes.pTabLeftMargin
            anchors.right: topBar.right
            tabModel: mainWindowControl.mainTabButtonNames()
            activeTab: mainWindowControl.activeTab
            onTabClicked: mainWindowControl.buttonClicked(tab)
            onTabChanged: activePage = mainWindowControl.getActivePage(activeTab)
        }

        BusyIndicator {
            id: mBusyIndicator
            objectName: "mainBusyIndicator"
            anchors.right: topBar.right
            anchors.rightMargin: topBar.width / 20
            anchors.verticalCenter: parent.verticalCenter
            visible: busyVisible
            on: visible
            scale: 0.6
            width: topBar.width * 0.03
            height: width
        }
    }

    Item {
        id: mainWindowEnvironment
        objectName: "mainWindowEnvironment"
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
