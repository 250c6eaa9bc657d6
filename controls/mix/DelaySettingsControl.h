#pragma once

#include "controls/mix/WheelSettingsControl.h"

// The delay wheel of the two outputs: 0 to 75.
class DelaySettingsControl : public WheelSettingsControl
{
    Q_OBJECT
public:
    explicit DelaySettingsControl(QObject *parent = nullptr);

public slots:
    void onvalueChanged(QSharedPointer<QObject> message) { onSettingReport(message); }
};
