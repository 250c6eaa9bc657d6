#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <atomic>

class DeviceType;
class PresetElementControl;

// The PRESETS page's control: owns the SAVE, LOAD and RESET cells of the twelve
// presets, asks the mixer for every preset's state, turns cell clicks into
// preset commands, keeps the cells in step with the mixer's reports and runs
// the reset-all sequence.
class PresetSettingsControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool resetButtonState READ resetButtonState WRITE setResetButtonState NOTIFY resetButtonStateChanged)
    Q_PROPERTY(bool resetEnable READ resetEnable WRITE setResetEnable NOTIFY resetEnableChanged)
    Q_PROPERTY(int loadChannel READ loadChannel WRITE setLoadChannel NOTIFY loadChannelChanged)
public:
    explicit PresetSettingsControl(QObject *parent = nullptr);
    ~PresetSettingsControl() override;

    bool resetButtonState() const { return m_resetButtonState; }
    bool resetEnable() const { return m_resetEnable; }
    int loadChannel() const { return m_loadChannel; }
    void setResetButtonState(bool state);
    // Signals only a change.
    void setResetEnable(bool enable);
    void setLoadChannel(int key);

    Q_INVOKABLE QVariant getSaveModel() const;
    Q_INVOKABLE QVariant getLoadModel() const;
    Q_INVOKABLE QVariant getResetModel() const;
    Q_INVOKABLE QVariant getSave8Model() const;
    Q_INVOKABLE QVariant getLoad8Model() const;
    Q_INVOKABLE QVariant getReset8Model() const;
    // 0 starts the reset of every preset; any other state does nothing.
    Q_INVOKABLE void resetClicked(int state);
    Q_INVOKABLE void startFactoryReset();
    Q_INVOKABLE void pageVisibilityChanged(bool visible);

    // The cells of a preset key, or null for a key without one.
    PresetElementControl *getSaveElement(int key) const;
    PresetElementControl *getLoadElement(int key) const;
    PresetElementControl *getResetElement(int key) const;

signals:
    void resetEnableChanged();
    void resetButtonStateChanged();
    void loadChannelChanged();

public slots:
    void onvalueChanged(QSharedPointer<QObject> data);
    void onPresetvalueChanged(QSharedPointer<QObject> data);
    void onTimeout();
    void onResetTimeOut();
    void onPresetStateChanged(QSharedPointer<QObject> data);

private:
    using ElementMap = QMap<int, QSharedPointer<PresetElementControl>>;

    void createSaveElements();
    void createLoadElements();
    void createResetElements();
    void createSaveModels();
    void createLoadModels();
    void createResetModels();
    // From a device number, or from the first preset with -1.
    void requestPresetStates(int from);
    bool pollRunning() const { return m_pollTimer.isActive(); }
    void subscribe(bool on);

    QList<QObject *> m_saveModel;
    QList<QObject *> m_loadModel;
    QList<QObject *> m_resetModel;
    QList<QObject *> m_save8Model;
    QList<QObject *> m_load8Model;
    QList<QObject *> m_reset8Model;
    ElementMap m_loadElements;
    ElementMap m_saveElements;
    ElementMap m_resetElements;
    bool m_resetEnable = false;
    bool m_resetButtonState = false;
    int m_loadChannel = -1;
    int m_pollLast = 0;
    int m_pollNext = 0;
    int m_resetLast = 0;
    int m_resetNext = 0;
    int m_lastClickedPreset = 0;
    int m_lastLoadedPreset = 0;
    bool m_pageVisible = false;
    DeviceType *m_deviceType = nullptr;
    QList<bool> m_storedFlags;
    // The loaded-preset key subscribed on showing, so hiding ends that very one.
    QString m_loadedReportKey;
    // One timer per sequence: a new start replaces the pending step.
    QTimer m_pollTimer;
    QTimer m_resetTimer;

    static std::atomic<int> s_instances;
};
