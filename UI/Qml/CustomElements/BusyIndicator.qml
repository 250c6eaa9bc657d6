import QtQuick 2.0
import QmlAttributes 1.0

// The spinner of the splash screen and the main layout.
Image {
    id: container

    property bool on: true

    width: parent ? parent.width * 0.01 : 0
    height: width
    source: qQmlAttributes.getImage(QmlAttributes.BusyIndicator)
    fillMode: Image.PreserveAspectFit
    smooth: true

    NumberAnimation on rotation {
        from: 0
        to: 360
        duration: 1200
        loops: Animation.Infinite
        // A hidden spinner would still have every frame drawn.
        running: container.on && container.visible
    }
}
