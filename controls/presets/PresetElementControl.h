/*
 * Declares a button object whose properties QML binds to and whose click goes out as a message
 * holding a preset key and an option. Saving, loading and resetting share this one class and
 * differ in m_presetOption. The lit state and the enabled state are separate, so a button can be
 * enabled and unlit.
 */
#pragma once

#include <QObject>
#include <QString>
#include <atomic>

class DeviceType;

// One cell of the PRESETS table: the SAVE, LOAD or RESET button of one preset.
// A click lights the cell and tells the page control, which sends the command.
class PresetElementControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool configState READ configState WRITE setConfigState NOTIFY configStateChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QString viewPath READ viewPath CONSTANT)
    Q_PROPERTY(int channelNumber READ channelNumber WRITE setChannelNumber NOTIFY channelNumberChanged)
    Q_PROPERTY(int presetOption READ presetOption WRITE setPresetOption NOTIFY presetOptionChanged)
    Q_PROPERTY(bool buttonState READ buttonState WRITE setButtonState NOTIFY buttonStateChanged)
    Q_PROPERTY(bool buttonEnable READ buttonEnable WRITE setButtonEnable NOTIFY buttonEnableChanged)
public:
    // These values travel in the message of a click, and the subscriber's switch compares against
    // them, so both sides must use this enum.
    enum PresetOption { Save = 1, Load = 2, Reset = 3 };

    PresetElementControl(int channelNumber, const QString &label, int presetOption, bool buttonEnable,
                         const QString &viewPath, bool buttonState, bool configState, QObject *parent = nullptr);
    ~PresetElementControl() override;

    bool configState() const { return m_configState; }
    QString label() const { return m_label; }
    QString viewPath() const { return m_viewPath; }
    int channelNumber() const { return m_channelNumber; }
    int presetOption() const { return m_presetOption; }
    bool buttonState() const { return m_buttonState; }
    bool buttonEnable() const { return m_buttonEnable; }

    // Each setter emits its signal even when the value is unchanged.
    void setConfigState(bool state);
    void setLabel(const QString &label);
    void setChannelNumber(int value);
    void setPresetOption(int option);
    void setButtonState(bool state);
    void setButtonEnable(bool enable);

    Q_INVOKABLE void buttonClicked();
    // Whether the connected model has this preset: the whole cell's enabled state.
    Q_INVOKABLE bool getButtonState(int channelnumber);

signals:
    void configStateChanged();
    void labelChanged();
    void channelNumberChanged();
    void presetOptionChanged();
    void buttonStateChanged();
    void buttonEnableChanged();

private:
    void publishPresetState();

    bool m_configState;
    QString m_label;
    QString m_viewPath;
    // Key of the preset, not the number the mixer uses: on the Varne-8 key 4 is preset 7.
    int m_channelNumber;
    int m_presetOption;
    // Asked for the model on each getButtonState call; the answer is not stored.
    DeviceType *m_deviceType;
    bool m_buttonState;
    bool m_buttonEnable;

    static std::atomic<int> s_instances;
};
