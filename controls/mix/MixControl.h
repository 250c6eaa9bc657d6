/*
 * Declares the object through which QML reaches the mixing page: it reads the channel lists, looks
 * up setting objects by key and reports button clicks and page visibility. The lists and the ten
 * controller pointers are members, so the six model getters hand out stored state and build
 * nothing of their own. The setting classes are only forward-declared here, so code that calls
 * into them must include their headers.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <atomic>

class AutoMixingSettingsControl;
class BassSettingsControl;
class CompressorSettingsControl;
class DelaySettingsControl;
class LevelSettingsControl;
class LimiterSettingsControl;
class LowcutSettingsControl;
class PanBalanceSettingsControl;
class PrioritySettingsControl;
class TrebleSettingsControl;

// The MIX page's control: its sub-tab, the channel lists of each model, the
// element of every channel and setting, and the page's visibility, which it
// passes on to the ten settings controllers it owns.
class MixControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString activeTab READ activeTab WRITE setActiveTab NOTIFY activeTabChanged)
public:
    explicit MixControl(QObject *parent = nullptr);
    ~MixControl() override;

    QString activeTab() const { return m_activeTab; }
    void setActiveTab(const QString &tab);

    // The six model getters wrap the member list in a QVariant; the lists are implicitly shared,
    // so the caller holds its own value and a later change to the member does not reach it.
    Q_INVOKABLE QVariant getOutModel() const { return m_outModel; }
    Q_INVOKABLE QVariant getInModel() const { return m_inModel; }
    Q_INVOKABLE QVariant getDigitalInModel() const { return m_digitalInModel; }
    Q_INVOKABLE QVariant getInModel8() const { return m_inModel8; }
    Q_INVOKABLE QVariant getDigitalInModel8() const { return m_digitalInModel8; }
    Q_INVOKABLE QVariant getOutModel8() const { return m_outModel8; }
    Q_INVOKABLE QVariant mTabButtonNames() const;
    Q_INVOKABLE QVariant mTabButtonNames8() const;
    Q_INVOKABLE void buttonClicked(const QString &buttonName);
    Q_INVOKABLE void pageVisibilityChanged(bool visible);

    Q_INVOKABLE QVariant getLevelObject(int key) const;
    Q_INVOKABLE QVariant getTrebleObject(int key) const;
    Q_INVOKABLE QVariant getBassObject(int key) const;
    Q_INVOKABLE QVariant getLowcutObject(int key) const;
    Q_INVOKABLE QVariant getCompressorObject(int key) const;
    Q_INVOKABLE QVariant getPriorityObject(int key) const;
    Q_INVOKABLE QVariant getAutomixObject(int key) const;
    Q_INVOKABLE QVariant getPanBalanceObject(int key) const;
    Q_INVOKABLE QVariant getDelayObject(int key) const;
    Q_INVOKABLE QVariant getLimiterObject(int key) const;

signals:
    void activeTabChanged();

private:
    void createModels();
    void createSettingsControls();

    QString m_activeTab;
    // Starts false, as the same flag in SettingsControlBase does, where a first call with false
    // therefore changes nothing.
    bool m_pageVisible = false;
    QVariantList m_inModel;
    QVariantList m_digitalInModel;
    QVariantList m_inModel8;
    QVariantList m_digitalInModel8;
    QVariantList m_outModel;
    QVariantList m_outModel8;
    // The ten pointers start null and must be set before anything is called through them.
    LevelSettingsControl *m_levelSettings = nullptr;
    TrebleSettingsControl *m_trebleSettings = nullptr;
    BassSettingsControl *m_bassSettings = nullptr;
    LowcutSettingsControl *m_lowcutSettings = nullptr;
    CompressorSettingsControl *m_compressorSettings = nullptr;
    PrioritySettingsControl *m_prioritySettings = nullptr;
    AutoMixingSettingsControl *m_autoMixingSettings = nullptr;
    PanBalanceSettingsControl *m_panBalanceSettings = nullptr;
    DelaySettingsControl *m_delaySettings = nullptr;
    LimiterSettingsControl *m_limiterSettings = nullptr;

    // One counter for the whole class, atomic so that counting from several threads loses no
    // change.
    static std::atomic<int> s_instances;
};
