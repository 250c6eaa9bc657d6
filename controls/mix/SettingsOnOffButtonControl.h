#pragma once

#include "controls/mix/ElementControlBase.h"

#include <atomic>

class DeviceType;
class KeyMapper;

// One on/off setting of one channel (auto-mixing, priority, routing to Rec or
// USB). A click publishes the new state; the owner writes the mixer's reports.
class SettingsOnOffButtonControl : public ElementControlBase
{
    Q_OBJECT
    Q_PROPERTY(bool buttonState READ buttonState WRITE setButtonState NOTIFY buttonStateChanged)
public:
    SettingsOnOffButtonControl(int channelNumber, const QString &label, int settingType, const QString &viewPath,
                               bool buttonState, QObject *parent = nullptr);
    ~SettingsOnOffButtonControl() override;

    bool buttonState() const { return m_buttonState; }
    int settingType() const { return m_settingType; }
    void setButtonState(bool state);

    // The argument is the state the button showed when clicked.
    Q_INVOKABLE void buttonClicked(bool automixingState);
    Q_INVOKABLE bool getButtonState(int channelnumber);
    Q_INVOKABLE void onControlActive();
    Q_INVOKABLE QString getLabel();

signals:
    void buttonStateChanged();

private:
    bool m_buttonState;
    DeviceType *m_deviceType;
    int m_settingType;
    KeyMapper *m_keyMapper;

    static std::atomic<int> s_instances;
};
