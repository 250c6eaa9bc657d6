#pragma once

#include "controls/mix/ElementSettingsControl.h"
#include "controls/mix/SettingsChannelStripControl.h"

#include <QList>

// A controller of a wheel setting (treble, bass, low cut, compressor,
// limiter, delay); the value on the wire is the wheel's step index.
class WheelSettingsControl : public ElementSettingsControl<SettingsChannelStripControl>
{
protected:
    struct Wheel
    {
        int settingType;
        int sliderMax;
        int sliderMin;
        int sliderStep;
        QList<int> keys; // in creation order
        Deleter deleter;
    };

    WheelSettingsControl(const Traits &traits, const Wheel &wheel, QObject *parent);
    void applyReport(int key, double value) override;
};
