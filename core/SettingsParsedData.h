/*
 * Carries one channel's setting and status flags as Qt properties. Every setter stores its value
 * before emitting the matching signal, and does so without comparing old and new, so a slot cannot
 * take the signal as proof of a change. Members have no locking, unlike the atomic flags in
 * DeviceType, so the worker must finish writing before the object is passed on.
 */
#pragma once

#include <QObject>

// Parsed response; filled in the worker thread, read in the GUI thread after publication.
class SettingsParsedData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int channelNumber READ channelNumber WRITE setChannelNumber NOTIFY channelNumberChanged)
    Q_PROPERTY(int channelSettings READ channelSettings WRITE setChannelSettings NOTIFY channelSettingsChanged)
    Q_PROPERTY(double settingValue READ settingValue WRITE setSettingValue NOTIFY settingValueChanged)
    Q_PROPERTY(bool muteStatus READ muteStatus WRITE setMuteStatus NOTIFY muteStatusChanged)
    Q_PROPERTY(bool onStatus READ onStatus WRITE setOnStatus NOTIFY onStatusChanged)
    Q_PROPERTY(bool peakStatus READ peakStatus WRITE setPeakStatus NOTIFY peakStatusChanged)
public:
    explicit SettingsParsedData(QObject *parent = nullptr);
    ~SettingsParsedData() override;

    int channelNumber() const { return m_channelNumber; }
    int channelSettings() const { return m_channelSettings; }
    double settingValue() const { return m_settingValue; }
    bool muteStatus() const { return m_muteStatus; }
    bool onStatus() const { return m_onStatus; }
    bool peakStatus() const { return m_peakStatus; }

    void setChannelNumber(int value)
    {
        m_channelNumber = value;
        emit channelNumberChanged();
    }
    void setChannelSettings(int value)
    {
        m_channelSettings = value;
        emit channelSettingsChanged();
    }
    void setSettingValue(double value)
    {
        m_settingValue = value;
        emit settingValueChanged();
    }
    void setMuteStatus(bool value)
    {
        m_muteStatus = value;
        emit muteStatusChanged();
    }
    void setOnStatus(bool value)
    {
        m_onStatus = value;
        emit onStatusChanged();
    }
    void setPeakStatus(bool value)
    {
        m_peakStatus = value;
        emit peakStatusChanged();
    }

signals:
    void channelNumberChanged();
    void channelSettingsChanged();
    void settingValueChanged();
    void muteStatusChanged();
    void onStatusChanged();
    void peakStatusChanged();

private:
    // Both integers start at 1, so a reader cannot tell an unfilled object from one explicitly set
    // to channel 1.
    int m_channelNumber = 1;
    int m_channelSettings = 1;
    // Kept as a double, so a fractional value survives, unlike the outgoing command, which is cut
    // to an integer.
    double m_settingValue = 0;
    bool m_muteStatus = false;
    bool m_onStatus = false;
    bool m_peakStatus = false;
};
