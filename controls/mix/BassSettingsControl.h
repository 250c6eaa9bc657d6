#pragma once

#include "controls/mix/WheelSettingsControl.h"

// The bass wheel of every input and output: -14 to 14 dB in steps of 2.
class BassSettingsControl : public WheelSettingsControl
{
    Q_OBJECT
public:
    explicit BassSettingsControl(QObject *parent = nullptr);

public slots:
    void onBassChanged(QSharedPointer<QObject> message) { onSettingReport(message); }
};
