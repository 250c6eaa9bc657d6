/*
 * Builds the on/off column for setting type 12 and marks it visible once, at construction.
 */
#include "controls/routing/RoutingToUSBControl.h"

#include "device/SettingKeyMap.h"

namespace {
constexpr int RoutingToUSBType = 12;
}

RoutingToUSBControl::RoutingToUSBControl(QObject *parent)
    : RoutingOnOffColumnControl(SettingKeyMap::RoutingToUSB, RoutingToUSBType, false, parent)
{
    // The base version is named explicitly because this class's own one ignores its argument.
    SettingsControlBase::pageVisibilityChanged(true);
}

void RoutingToUSBControl::pageVisibilityChanged(bool visible)
{
    Q_UNUSED(visible)
}
