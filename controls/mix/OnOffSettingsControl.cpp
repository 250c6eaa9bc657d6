/*
 * Creates one on/off button per key, with each button starting off, and copies reported values
 * into them.
 */
#include "controls/mix/OnOffSettingsControl.h"

#include "core/Constants.h"

OnOffSettingsControl::OnOffSettingsControl(const Traits &traits, int settingType, const QList<int> &keys,
                                           QObject *parent)
    : ElementSettingsControl(traits, parent)
{
    for (int key : keys)
        addElement(key,
                   new SettingsOnOffButtonControl(key, QString(), settingType,
                                                  QLatin1String(Constants::SettingsOnOffButtonQml), false),
                   Deleter::Immediate);
}

// Zero is off and any other value on, so 1.0 gives true; a key without an element is ignored.
void OnOffSettingsControl::applyReport(int key, double value)
{
    if (const auto element = getChannelObject(key))
        element->setButtonState(value != 0.0);
}
