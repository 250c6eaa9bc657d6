/*
 * Binds the shared on/off routing column to the RoutingToRecValue key with setting type 11.
 */
#include "controls/routing/RoutingToRecControl.h"

#include "device/SettingKeyMap.h"

namespace {
constexpr int RoutingToRecType = 11;
}

RoutingToRecControl::RoutingToRecControl(QObject *parent)
    : RoutingOnOffColumnControl(SettingKeyMap::RoutingToRecValue, RoutingToRecType, true, parent)
{
}
