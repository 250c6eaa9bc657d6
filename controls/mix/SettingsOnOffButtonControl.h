#pragma once

#include <QObject>
#include <QString>
#include <atomic>

class DeviceType;
class KeyMapper;

// One on/off setting of one channel (auto-mixing, priority, routing to Rec or
// USB). A click publishes the new state; the owner writes the mixer's reports.
class SettingsOnOffButtonControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(bool buttonState READ buttonState WRITE setButtonState NOTIFY buttonStateChanged)
    Q_PROPERTY(QString viewPath READ viewPath CONSTANT)
    Q_PROPERTY(int channelNumber READ channelNumber WRITE setChannelNumber NOTIFY channelNumberChanged)
public:
    SettingsOnOffButtonControl(int channelNumber, const QString &label, int settingType, const QString &viewPath,
                               bool buttonState, QObject *parent = nullptr);
    ~SettingsOnOffButtonControl() override;

    QString label() const { return m_label; }
    bool buttonState() const { return m_buttonState; }
    QString viewPath() const { return m_viewPath; }
    int channelNumber() const { return m_channelNumber; }
    int settingType() const { return m_settingType; }

    void setLabel(const QString &label);
    void setButtonState(bool state);
    void setChannelNumber(int value);

    // The argument is the state the button showed when clicked.
    Q_INVOKABLE void buttonClicked(bool automixingState);
    Q_INVOKABLE bool getButtonState(int channelnumber);
    Q_INVOKABLE void onControlActive();
    Q_INVOKABLE QString getLabel();

signals:
    void buttonStateChanged();
    void labelChanged();
    void channelNumberChanged();

private:
    bool m_buttonState;
    QString m_label;
    QString m_viewPath;
    int m_channelNumber;
    DeviceType *m_deviceType;
    int m_settingType;
    KeyMapper *m_keyMapper;

    static std::atomic<int> s_instances;
};
