#pragma once

#include "controls/mix/WheelSettingsControl.h"

// The treble wheel of every input and output: -14 to 14 dB in steps of 2.
class TrebleSettingsControl : public WheelSettingsControl
{
    Q_OBJECT
public:
    explicit TrebleSettingsControl(QObject *parent = nullptr);

public slots:
    void onTrebleChanged(QSharedPointer<QObject> message) { onSettingReport(message); }
};
