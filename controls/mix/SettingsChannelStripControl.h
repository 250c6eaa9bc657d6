#pragma once

#include "controls/mix/ElementControlBase.h"

class DeviceType;
class KeyMapper;

// One wheel or slider setting of one channel, or one equalizer band. The
// user's moves are published for the command generator; the owning controller
// writes the mixer's reports through the property writers, which send nothing.
class SettingsChannelStripControl : public RangeElementBase
{
    Q_OBJECT
    Q_PROPERTY(int currentValue READ currentValue WRITE setCurrentValue NOTIFY currentValuechanged)
public:
    SettingsChannelStripControl(int channelNumber, const QString &label, int settingType, int sliderMax,
                                int sliderMin, int sliderStep, int currentValue, const QString &viewPath,
                                QObject *parent = nullptr);

    int currentValue() const { return m_currentValue; }
    int settingType() const { return m_settingType; }
    void setCurrentValue(int value);

    Q_INVOKABLE bool getSliderState(int channelnumber);
    Q_INVOKABLE void onvalueChanged(int value);
    Q_INVOKABLE void onControlActive();

signals:
    void currentValuechanged();
    // The user's own value has just been sent.
    void userChanged();

private:
    int m_currentValue;
    KeyMapper *m_keyMapper;
    DeviceType *m_deviceType;
    int m_settingType;
};
