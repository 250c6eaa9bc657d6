#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTimer>

class FakeMixer;
class QRandomGenerator;

// What a real mixer keeps, behind a FakeMixer: the value of every setting type
// for every device channel, the mutes, the routing masks, the equalizer bands
// (per output on the Varne-14, per half on the Varne-8), the selected setting
// type and equalizer output, and the presets with the settings they hold. It
// follows every line the mixer receives, answers queries at once and answers a
// selection with the selected type's values once the link has been quiet for a
// moment (so that a selection and the values right behind it count as one
// change), and can report changes of its own. Lines the model has no place for
// (a device channel, setting or preset it lacks, a value out of range) are
// kept as faults.
class MixerModel : public QObject
{
    Q_OBJECT
public:
    // Quiet time after which the pending answers to selections go out: long
    // enough that the values a press or a typed level sends right behind its
    // selection are in the answer, short enough for the refresh chains.
    static constexpr int AnswerQuietMs = 150;

    explicit MixerModel(FakeMixer &mixer, QObject *parent = nullptr);

    // A new mixer of this model, everything at its start: values 0, nothing
    // muted, no routing, flat equalizers, no preset stored.
    void reset(bool varne8, bool dante);
    // Every value, mute, routing and band set at random, nothing sent.
    void randomize(QRandomGenerator &random);
    bool isVarne8() const { return m_varne8; }
    bool hasDante() const { return m_dante; }

    // Device channels of the MIX settings and the mutes; of the Rec and USB
    // routing; of the routing to the outputs.
    QList<int> mixChannels() const;
    QList<int> recUsbChannels() const;
    QList<int> routingChannels() const;
    // Whether the channel has the setting type (1-12).
    bool hasSetting(int type, int channel) const;
    static bool isOutputChannel(int channel);
    // Range of a setting type's values on a channel (types 1-14).
    QPair<int, int> range(int type, int channel) const;
    // The presets' device numbers (1-12, or 1, 3, ..., 11).
    QList<int> presets() const;

    int value(int type, int channel) const { return m_values.value({type, channel}); }
    bool muted(int channel) const { return m_mutes.value(channel); }
    int routing(int channel) const { return m_routing.value(channel, m_varne8 ? 1 : 0); }
    // Band 1-12 of output 1 or 2 (Varne-14); band 1-6 of half 1 (low) or 2 (high) (Varne-8).
    int band(int output, int band) const { return m_bands.value({output, band}); }
    // The Varne-14's active equalizer output; the Varne-8's selected half (the
    // last equalizer type selected), 0 while none was.
    int equalizerOutput() const { return m_varne8 ? m_half : m_activeOutput; }
    int selectedType() const { return m_selected; }
    bool presetStored(int device) const { return m_presets.contains(device); }
    int loadedPreset() const { return m_loaded; }

    // Everything held, flattened: "<type>/<channel>", "mute/<channel>",
    // "route/<channel>", "band/<output>/<band>", "stored/<preset>", "loaded";
    // the selections (type and equalizer output) left out.
    QMap<QString, int> state() const;

    // Lines the model had no place for, since the last clearFaults().
    QStringList faults() const { return m_faults; }
    void clearFaults() { m_faults.clear(); }
    // Lines with a value or a mute, by kind, since creation.
    int linesFollowed() const { return m_linesFollowed; }
    // Answers no selection for this long (a mixer busy elsewhere).
    void holdAnswers(int ms);
    // True when no answer waits for the link to go quiet.
    bool answersSent() const { return m_pending.isEmpty(); }

    // The mixer's own changes, sent as its reports at once. Each returns the line sent.
    QString reportValue(int type, int channel, int value);
    QString reportMute(int channel, bool muted);
    QString reportRouting(int channel, int mask);
    QString reportBand(int band, int value); // of the active output or selected half
    QString reportPreset(int device, bool loaded, bool stored);
    // One random change of the kinds a page shows: "MIX", "ROUTE", "EQUALIZER", "PRESETS".
    QString reportRandom(QRandomGenerator &random, const QString &page);

    // The report line of a value as the mixer writes it.
    QString settingLine(int type, int channel, int value) const;

signals:
    // Every line the model sends, as it goes out.
    void lineSent(const QString &line);

private:
    struct Snapshot
    {
        QHash<QPair<int, int>, int> values;
        QHash<int, bool> mutes;
        QHash<int, int> routing;
        QHash<QPair<int, int>, int> bands;
    };

    void onLine(const QString &line);
    void onValue(int channel, int value, const QString &line);
    void onPreset(int device, const QString &fields, const QString &line);
    void fault(const QString &what, const QString &line);
    void queueAnswer(int type);
    void sendAnswers();
    QStringList answerLines(int type) const;
    QString presetLine(int device) const;
    void send(const QString &line);
    // Band storage of a device channel under the equalizer types; 0 when none.
    int bandOfChannel(int channel) const;

    FakeMixer &m_mixer;
    QTimer m_quiet;
    bool m_varne8 = false;
    bool m_dante = false;
    int m_selected = 2;
    int m_activeOutput = 1;
    int m_half = 0;
    int m_loaded = 0;
    QHash<QPair<int, int>, int> m_values;
    QHash<int, bool> m_mutes;
    QHash<int, int> m_routing;
    QHash<QPair<int, int>, int> m_bands;
    QHash<int, Snapshot> m_presets;
    QList<int> m_pending;
    QStringList m_faults;
    int m_linesFollowed = 0;
    QElapsedTimer m_held;
    int m_heldMs = 0;
};
