#pragma once

#include "controls/mix/WheelSettingsControl.h"

// The compressor wheel of every input: an inverted scale from 20 down to -25 dBu.
class CompressorSettingsControl : public WheelSettingsControl
{
    Q_OBJECT
public:
    explicit CompressorSettingsControl(QObject *parent = nullptr);

public slots:
    void onvalueChanged(QSharedPointer<QObject> message) { onSettingReport(message); }
};
