import QtQuick 2.0
import QmlAttributes 1.0
import SplashScreenControl 1.0
import "../CustomElements"

// Shows the splash image for a second, then the device list in its loader; the
// device list later puts the main layout there.
Item {
    id: mSplashScreen

    property bool isQuit: false

    signal quitConnection()

    onQuitConnection: {
        loader.source = qQmlAttributes.getPagePath(QmlAttributes.DiscoveredDevices)
        isQuit = true
    }

    Item {
        id: mSplashItem
        anchors.fill: parent
        enabled: visible

        Image {
            id: splashImage
            anchors.fill: parent
            source: "qrc:/Images/Images/splash.png"
        }

        BusyIndicator {
            id: mBusyIndicator
            objectName: "splashBusyIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: parent.height * 0.18
            scale: 0.6
            width: parent.width * 0.03
            height: width
            visible: true
            on: visible
        }

        Timer {
            id: splashTimer
            interval: 1000
            running: true
            repeat: false
            onTriggered: loader.source = qQmlAttributes.getPagePath(QmlAttributes.DiscoveredDevices)
        }

        Loader {
            id: loader
            objectName: "splashLoader"
            anchors.fill: parent
        }
    }
}
