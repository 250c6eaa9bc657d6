#pragma once

#include "controls/mix/WheelSettingsControl.h"

// The limiter wheel of the two outputs: an inverted scale from 20 down to -25 dBu.
class LimiterSettingsControl : public WheelSettingsControl
{
    Q_OBJECT
public:
    explicit LimiterSettingsControl(QObject *parent = nullptr);

public slots:
    void onvalueChanged(QSharedPointer<QObject> message) { onSettingReport(message); }
};
