/*
 * Builds a wheel element for each key in the given order and stores reported values in it, so
 * derived classes supply only numbers and keys.
 */
#include "controls/mix/WheelSettingsControl.h"

#include "core/Constants.h"

WheelSettingsControl::WheelSettingsControl(const Traits &traits, const Wheel &wheel, QObject *parent)
    : ElementSettingsControl(traits, parent)
{
    // Each wheel starts at 0 and is created without a parent; the chosen deleter is handed over
    // with it.
    for (int key : wheel.keys)
        addElement(key,
                   new SettingsChannelStripControl(key, QString(), wheel.settingType, wheel.sliderMax,
                                                   wheel.sliderMin, wheel.sliderStep, 0,
                                                   QLatin1String(Constants::SettingsChannelStripQml)),
                   wheel.deleter);
}

void WheelSettingsControl::applyReport(int key, double value)
{
    // Stored as reported: the element does not limit it to the wheel's range.
    if (const auto element = getChannelObject(key))
        element->setCurrentValue(static_cast<int>(value));
}
