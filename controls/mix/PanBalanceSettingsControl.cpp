/*
 * Gives twenty channel keys a slider from -14 to 14 that starts at the centre, and writes the
 * mixer's reports into those sliders.
 */
#include "controls/mix/PanBalanceSettingsControl.h"

#include "core/Constants.h"
#include "device/SettingKeyMap.h"

PanBalanceSettingsControl::PanBalanceSettingsControl(QObject *parent)
    : ElementSettingsControl({"PanBalanceSettingsControl", nullptr, SettingKeyMap::PanBalanceValue,
                              ReceiveMap::CommonReceive},
                             parent)
{
    for (int key : {1, 2, 3, 4, 5, 6, 14, 7, 8, 9, 10, 11, 12, 15, 17, 18, 19, 20, 21, 22})
        addElement(key,
                   new PanBalanceElementControl(key, QString(), 14, -14, 1,
                                                QLatin1String(Constants::PanBalanceElementQml), 0),
                   Deleter::Immediate);
}

void PanBalanceSettingsControl::applyReport(int key, double value)
{
    // The cast drops the fraction towards zero, so -3.7 becomes -3; a key without a slider is
    // skipped.
    if (const auto element = getChannelObject(key))
        element->setCurrentValue(static_cast<int>(value));
}
