#pragma once

#include "controls/mix/WheelSettingsControl.h"

// The low-cut wheel of every input: 0 to 150 Hz in steps of 10.
class LowcutSettingsControl : public WheelSettingsControl
{
    Q_OBJECT
public:
    explicit LowcutSettingsControl(QObject *parent = nullptr);

public slots:
    void onvalueChanged(QSharedPointer<QObject> message) { onSettingReport(message); }
};
