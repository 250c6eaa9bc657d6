/*
 * Carries preset results as Qt properties, so both C++ and QML can read them. Each setter stores
 * its value and then emits its signal, even when the value is unchanged. The fields are plain
 * members without locking, so filling must be finished before the object is handed to another
 * thread.
 */
#pragma once

#include <QObject>

// Parsed response; filled in the worker thread, read in the GUI thread after publication.
class PresetParsedData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int presetNumber READ presetNumber WRITE setPresetNumber NOTIFY presetNumberChanged)
    Q_PROPERTY(bool presetStatus READ presetStatus WRITE setPresetStatus NOTIFY presetStatusChanged)
    Q_PROPERTY(bool configStatus READ configStatus WRITE setConfigStatus NOTIFY configStatusChanged)
public:
    explicit PresetParsedData(QObject *parent = nullptr);
    ~PresetParsedData() override;

    int presetNumber() const { return m_presetNumber; }
    bool presetStatus() const { return m_presetStatus; }
    bool configStatus() const { return m_configStatus; }

    void setPresetNumber(int value)
    {
        m_presetNumber = value;
        emit presetNumberChanged();
    }
    void setPresetStatus(bool value)
    {
        m_presetStatus = value;
        emit presetStatusChanged();
    }
    void setConfigStatus(bool value)
    {
        m_configStatus = value;
        emit configStatusChanged();
    }

signals:
    void presetNumberChanged();
    void presetStatusChanged();
    void configStatusChanged();

private:
    // An object that was never filled reads as preset 1 with both flags false.
    int m_presetNumber = 1;
    bool m_presetStatus = false;
    bool m_configStatus = false;
};
