#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QVariant>

class DeviceType;
class SettingsChannelStripControl;
class SettingsParsedData;

// The EQUALIZER page's control. The Varne-14 has a twelve-band equalizer on
// each of its two outputs; the Varne-8 has one, shown as two halves of six
// bands in the places of the outputs (Low reported as setting type 13, High as
// 14). The control owns the band elements, selects the output the user works
// on, fills the bands from the mixer's reports and restores all bands to 0.
class EqualizerSettingsControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool out1ButtonState READ out1ButtonState WRITE setOut1ButtonState NOTIFY out1ButtonStateChanged)
public:
    static constexpr int BandCount = 12;
    static constexpr int BandsPerHalf = 6;

    explicit EqualizerSettingsControl(QObject *parent = nullptr);
    ~EqualizerSettingsControl() override;

    bool out1ButtonState() const { return m_out1ButtonState; }
    void setOut1ButtonState(bool state);

    // The band elements, for tests and the page; null for a band the map lacks.
    QSharedPointer<SettingsChannelStripControl> getOut1Band(int band) const;
    QSharedPointer<SettingsChannelStripControl> getOut2Band(int band) const;
    // Band reports held back until the mixer names its active output.
    int pendingValueCount() const { return m_pendingValues.size(); }

signals:
    void out1ButtonStateChanged();

public slots:
    void onvalueChanged(QSharedPointer<QObject> message);
    void onvarne8valuechanged(QSharedPointer<QObject> message);

public:
    Q_INVOKABLE QVariant getOut1Model();
    Q_INVOKABLE QVariant getOut2Model();
    Q_INVOKABLE QVariant getOut1Model8();
    Q_INVOKABLE QVariant getOut2Model8();
    Q_INVOKABLE void onAdjustOut1Clicked();
    Q_INVOKABLE void onAdjustOut2Clicked();
    Q_INVOKABLE void restoreAllOut1();
    Q_INVOKABLE void restoreAllOut2();
    Q_INVOKABLE bool isDeviceVarne8();
    Q_INVOKABLE void pageVisibilityChanged(bool visible);

private:
    using BandMap = QMap<int, QSharedPointer<QObject>>;
    using PendingValue = QSharedPointer<SettingsParsedData>;

    void selectOutput(int output);
    void requestActiveOutput();
    void holdPending(const PendingValue &value);
    // A band the user has just set: its held report is older than the command.
    void dropPending(int channel);
    void applyPendingToOut1(const QList<PendingValue> &pending);
    void applyPendingToOut2(const QList<PendingValue> &pending);
    void applyPending(const QList<PendingValue> &pending, const BandMap &bands);
    void restoreAll(const BandMap &bands);
    void createOut1Bands();
    void createOut2Bands();
    void createBands(BandMap &bands, QList<QObject *> &model, QList<QObject *> &model8, bool upperHalf);
    static QSharedPointer<SettingsChannelStripControl> bandOf(const BandMap &bands, int band);

    QList<QObject *> m_out1Model;
    QList<QObject *> m_out2Model;
    QList<QObject *> m_out1Model8;
    QList<QObject *> m_out2Model8;
    bool m_out1ButtonState = true;
    QList<PendingValue> m_pendingValues;
    bool m_pageVisible = false;
    BandMap m_out1Bands;
    BandMap m_out2Bands;
    DeviceType *m_deviceType = nullptr;
};
