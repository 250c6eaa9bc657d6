/*
 * Sets up on/off buttons of setting type 8 for eighteen channel keys, without 14 and 15, and keeps
 * no instance count.
 */
#include "controls/mix/PrioritySettingsControl.h"

#include "device/SettingKeyMap.h"

PrioritySettingsControl::PrioritySettingsControl(QObject *parent)
    : OnOffSettingsControl({"PrioritySettingsControl", nullptr, SettingKeyMap::PriorityValue, ReceiveMap::CommonReceive}, 8,
                           {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 22, 21, 20, 19}, parent)
{
}
