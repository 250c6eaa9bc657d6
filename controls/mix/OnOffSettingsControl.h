#pragma once

#include "controls/mix/ElementSettingsControl.h"
#include "controls/mix/SettingsOnOffButtonControl.h"

#include <QList>

// A controller of an on/off setting of the inputs (auto-mixing, priority).
class OnOffSettingsControl : public ElementSettingsControl<SettingsOnOffButtonControl>
{
protected:
    OnOffSettingsControl(const Traits &traits, int settingType, const QList<int> &keys, QObject *parent);
    void applyReport(int key, double value) override;
};
