/*
 * Addresses of QML documents in Qt's resource system; each must match a path compiled into the
 * resources, or loading it fails.
 */
#pragma once

namespace PagePaths {
constexpr char MainLayoutWindow[] = "qrc:/UI/Qml/MainWindow/MainLayoutWindow.qml";
constexpr char ParentWindow[] = "qrc:/UI/Qml/MainWindow/ParentWindow.qml";
constexpr char PresetEnvironment[] = "qrc:/UI/Qml/Environments/PresetEnvironment.qml";
constexpr char RoutingToRecSettings[] = "qrc:/UI/Qml/Screens/RoutingToRecSettings.qml";
constexpr char MixEnvironment[] = "qrc:/UI/Qml/Environments/MixEnvironment.qml";
} // namespace PagePaths
