/*
 * Turns the command lines a client sends into changes of stored state, and that state back into
 * report lines. onLine() sorts a line by its form: queries are answered on the spot, values go to
 * onValue(), which relies on the type remembered from the last selection, and preset commands go
 * to onPreset(). Selections just join m_pending; when the quiet timer runs out, sendAnswers()
 * builds their lines from the state as it is then. The report functions change the same state
 * without a command and send at once.
 */
#include "support/MixerModel.h"

#include "core/Constants.h"
#include "support/FakeMixer.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
// Channel 13 and type 13 are different things that share a number: a line to channel 13 selects a
// type, and type 13 is one of the types it can select.
constexpr int SelectionChannel = 13;
constexpr int EqualizerType = 13;
// Type 14 means the high equalizer half on the Varne-8 and the presets on the Varne-14, so code
// that tests for it has to look at the model as well.
constexpr int HighHalfType = 14;
constexpr int PresetType14 = 14;
constexpr int PresetType8 = 15;

const QString Prefix = QLatin1String(Constants::SettingsPrefix);
const QString RoutingPrefix = QLatin1String(Constants::RoutingCommandPrefix);
const QString PresetPrefix = QLatin1String(Constants::PresetCommandPrefix);

QString received(const char *command)
{
    // Lines are compared without the last character of the command constant. chopped() needs at
    // least one character to remove.
    return QString::fromLatin1(command).chopped(1);
}

// The settings of an input column and of an output column.
const QList<int> InputTypes{1, 2, 3, 4, 6, 7, 8, 9};
const QList<int> OutputTypes{1, 2, 3, 5, 9, 10};
} // namespace

MixerModel::MixerModel(FakeMixer &mixer, QObject *parent)
    : QObject(parent)
    , m_mixer(mixer)
{
    // Single shot, so one quiet period sends one batch. Calling start() on the running timer
    // begins the interval again, which is how later lines push the answers back.
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(AnswerQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &MixerModel::sendAnswers);
    connect(&m_mixer, &FakeMixer::lineReceived, this, &MixerModel::onLine);
    // A connection's answers die with it.
    connect(&m_mixer, &FakeMixer::clientDisconnected, this, [this] {
        m_pending.clear();
        m_quiet.stop();
    });
}

void MixerModel::reset(bool varne8, bool dante)
{
    m_varne8 = varne8;
    m_dante = dante;
    m_selected = 2;
    m_activeOutput = 1;
    m_half = 0;
    m_loaded = 0;
    m_values.clear();
    m_mutes.clear();
    m_routing.clear();
    m_bands.clear();
    m_presets.clear();
    // Pending answers go together with the timer, or a selection made before the reset would be
    // answered from the new state.
    m_pending.clear();
    m_quiet.stop();
    m_faults.clear();
}

void MixerModel::randomize(QRandomGenerator &random)
{
    // Both ends are included: bounded(n) yields 0 to n - 1, hence the + 1. For {-7, 7} it is -7 +
    // bounded(15), which gives -7 to 7.
    const auto within = [&random](const QPair<int, int> &r) { return r.first + random.bounded(r.second - r.first + 1); };
    for (int channel : mixChannels()) {
        for (int type = 1; type <= 12; ++type) {
            if (hasSetting(type, channel))
                m_values.insert({type, channel}, within(range(type, channel)));
        }
        m_mutes.insert(channel, random.bounded(4) == 0);
    }
    // The Varne-8 takes just the masks 1 and 3, which 1 + 2 * (0 or 1) produces; the Varne-14
    // takes 0 to 3.
    for (int channel : routingChannels())
        m_routing.insert(channel, m_varne8 ? 1 + 2 * random.bounded(2) : random.bounded(4));
    for (int output = 1; output <= 2; ++output) {
        for (int band = 1; band <= (m_varne8 ? 6 : 12); ++band)
            m_bands.insert({output, band}, within(range(EqualizerType, band)));
    }
}

// Values, mutes and bands appear once they have been written, so one never set has no key while
// one set to 0 does. Routes and presets are listed for every channel and number of the model, with
// their defaults filled in.
QMap<QString, int> MixerModel::state() const
{
    QMap<QString, int> all;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        all.insert(QStringLiteral("%1/%2").arg(it.key().first).arg(it.key().second), it.value());
    for (auto it = m_mutes.cbegin(); it != m_mutes.cend(); ++it)
        all.insert(QStringLiteral("mute/%1").arg(it.key()), it.value() ? 1 : 0);
    for (int channel : routingChannels())
        all.insert(QStringLiteral("route/%1").arg(channel), routing(channel));
    for (auto it = m_bands.cbegin(); it != m_bands.cend(); ++it)
        all.insert(QStringLiteral("band/%1/%2").arg(it.key().first).arg(it.key().second), it.value());
    for (int p : presets())
        all.insert(QStringLiteral("stored/%1").arg(p), presetStored(p) ? 1 : 0);
    all.insert(QStringLiteral("loaded"), m_loaded);
    return all;
}

QList<int> MixerModel::mixChannels() const
{
    if (m_varne8)
        return {1, 3, 5, 7, 9, 11, 15, 17, 19};
    // 13 is left out because it is the selection channel. The Dante channels are added for the
    // Varne-14 alone; the Varne-8 has returned by now, whatever m_dante says.
    QList<int> channels{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 17, 18};
    if (m_dante)
        channels += {19, 20, 21, 22};
    return channels;
}

QList<int> MixerModel::recUsbChannels() const
{
    return mixChannels();
}

QList<int> MixerModel::routingChannels() const
{
    QList<int> channels = mixChannels();
    // Both outputs of the Varne-14 drop out here. On the Varne-8 the list has no 14, so only its
    // output 15 goes.
    channels.removeAll(14);
    channels.removeAll(15);
    return channels;
}

bool MixerModel::isOutputChannel(int channel)
{
    return channel == 14 || channel == 15;
}

bool MixerModel::hasSetting(int type, int channel) const
{
    // Types 11 and 12 stand in neither type list. They depend on the channel alone and so are
    // decided before the split into inputs and outputs.
    if (type == 11 || type == 12)
        return recUsbChannels().contains(channel);
    if (!mixChannels().contains(channel))
        return false;
    // On the Varne-8 output 1 is device channel 15.
    const bool output = m_varne8 ? channel == 15 : isOutputChannel(channel);
    return (output ? OutputTypes : InputTypes).contains(type);
}

QPair<int, int> MixerModel::range(int type, int channel) const
{
    // Says nothing about whether the channel has the type: type 4 on output 14 still yields 0 to
    // 15. Check hasSetting() first. For types 13 and 14 the channel plays no part, so a band
    // number can be passed in its place.
    switch (type) {
    case 1:
        return {0, 45};
    case 2:
    case 3:
    case 13:
    case 14:
        return {-7, 7};
    case 4:
    case 5:
        return {0, 15};
    case 6: {
        const int usbR = m_varne8 ? 19 : 18;
        return {0, channel == usbR ? 8 : 15};
    }
    case 7:
    case 8:
    case 11:
    case 12:
        return {0, 1};
    case 9:
        return {-14, 14};
    case 10:
        return {0, 75};
    default:
        return {0, 0};
    }
}

QList<int> MixerModel::presets() const
{
    QList<int> numbers;
    for (int p = 1; p <= 12; p += m_varne8 ? 2 : 1)
        numbers.append(p);
    return numbers;
}

QString MixerModel::settingLine(int type, int channel, int value) const
{
    // Each setting line carries the channel's mute flag, whatever its type. Channel 3, type 1,
    // value 20, not muted, gives the prefix followed by "3=1,20,0,0,0".
    return QStringLiteral("%1%2=%3,%4,%5,0,0")
        .arg(Prefix)
        .arg(channel)
        .arg(type)
        .arg(value)
        .arg(muted(channel) ? 1 : 0);
}

void MixerModel::send(const QString &line)
{
    m_mixer.send(line.toLatin1() + '\r');
    emit lineSent(line);
}

void MixerModel::fault(const QString &what, const QString &line)
{
    m_faults.append(QStringLiteral("\"%1\": %2").arg(line, what));
}

int MixerModel::bandOfChannel(int channel) const
{
    // The Varne-8 keeps its six bands on the odd channels: channel 5 is band (5 + 1) / 2 = 3, and
    // answerLines() goes back with 2 * 3 - 1 = 5.
    if (m_varne8)
        return channel % 2 == 1 && channel <= 11 ? (channel + 1) / 2 : 0;
    return channel >= 1 && channel <= 12 ? channel : 0;
}

void MixerModel::onLine(const QString &line)
{
    // Every line, whatever it is, delays the answers still to go.
    if (!m_pending.isEmpty())
        m_quiet.start();

    // The link's own lines; their answers are the session's.
    if (line == received(Constants::RemoteControlRequest) || line == received(Constants::RequestInputLevels)
        || line == received(Constants::QueryDanteChannel))
        return;

    // This has to be tried before the general value form, which would also match "KV3T7EN13=5" and
    // take the selection for a value.
    static const QRegularExpression selection(QStringLiteral("^KV3T7EN13=(\\d+)$"));
    static const QRegularExpression mute(QStringLiteral("^KV3T7EN(\\d+)MU=([01])$"));
    static const QRegularExpression valueSet(QStringLiteral("^KV3T7EN(\\d+)=(-?\\d+)$"));
    static const QRegularExpression routingQuery(QStringLiteral("^KV3T7RTO(\\d+)\\?$"));
    static const QRegularExpression routingSet(QStringLiteral("^KV3T7RTO(\\d+)=(\\d+)$"));
    static const QRegularExpression presetQuery(QStringLiteral("^KV3T7PRE(\\d+)\\?$"));
    static const QRegularExpression preset(QStringLiteral("^KV3T7PRE(\\d+)=([01](?:,[01])?)$"));

    QRegularExpressionMatch m;
    // Answered through channel 14 alone: value 1 means output 1 is active, 0 means output 2.
    if (line == received(Constants::QueryActiveOutput)) {
        if (m_varne8)
            fault(QStringLiteral("the Varne-8 has no equalizer outputs to ask for"), line);
        else
            send(settingLine(EqualizerType, 14, m_activeOutput == 1 ? 1 : 0));
    } else if ((m = selection.match(line)).hasMatch()) {
        // A number too large for an int reads as 0 and ends up as a fault like any other unknown
        // type.
        const int type = m.captured(1).toInt();
        if (type < 1 || type > 15 || (!m_varne8 && type == PresetType8)) {
            // The model test selects 15 on either model; only the Varne-8 answers it.
            if (type != PresetType8)
                fault(QStringLiteral("no setting type %1").arg(type), line);
            // The type is remembered even though it gets no answer. Values that follow then fail
            // in onValue() instead of landing in the type selected before.
            m_selected = type;
            return;
        }
        m_selected = type;
        // Type 13 gives half 1 and type 14 gives half 2. The half stays when another type is
        // selected later, so reportBand() still knows it.
        if (m_varne8 && (type == EqualizerType || type == HighHalfType))
            m_half = type - 12;
        queueAnswer(type);
    } else if ((m = mute.match(line)).hasMatch()) {
        const int channel = m.captured(1).toInt();
        // Counted before the channel is checked, so a line that ends as a fault counts too.
        ++m_linesFollowed;
        if (!mixChannels().contains(channel))
            fault(QStringLiteral("no device channel %1 to mute").arg(channel), line);
        else
            m_mutes.insert(channel, m.captured(2) == QLatin1String("1"));
    } else if ((m = valueSet.match(line)).hasMatch()) {
        ++m_linesFollowed;
        onValue(m.captured(1).toInt(), m.captured(2).toInt(), line);
    } else if ((m = routingQuery.match(line)).hasMatch()) {
        const int channel = m.captured(1).toInt();
        // The routing poll asks for Dante 1 whether the Varne-14 has Dante or not: a
        // question without an answer, not a change.
        if (!m_varne8 && channel == 19 && !m_dante)
            return;
        if (!routingChannels().contains(channel))
            fault(QStringLiteral("no routing of device channel %1").arg(channel), line);
        else
            send(QStringLiteral("%1%2=%3,0").arg(RoutingPrefix).arg(channel).arg(routing(channel)));
    } else if ((m = routingSet.match(line)).hasMatch()) {
        ++m_linesFollowed;
        const int channel = m.captured(1).toInt();
        // The pattern admits no minus sign, so on the Varne-14 an upper limit of 3 is enough.
        const int mask = m.captured(2).toInt();
        if (!routingChannels().contains(channel))
            fault(QStringLiteral("no routing of device channel %1").arg(channel), line);
        else if (m_varne8 ? mask != 1 && mask != 3 : mask > 3)
            fault(QStringLiteral("no routing mask %1").arg(mask), line);
        else
            m_routing.insert(channel, mask);
    } else if ((m = presetQuery.match(line)).hasMatch()) {
        const int device = m.captured(1).toInt();
        if (!presets().contains(device))
            fault(QStringLiteral("no preset %1").arg(device), line);
        else
            send(presetLine(device));
    } else if ((m = preset.match(line)).hasMatch()) {
        ++m_linesFollowed;
        onPreset(m.captured(1).toInt(), m.captured(2), line);
    } else {
        fault(QStringLiteral("not a command"), line);
    }
}

void MixerModel::onValue(int channel, int value, const QString &line)
{
    // A value line names just a channel and a number; what it sets depends on the last selection.
    // After selecting type 2, "KV3T7EN5=-3" stores -3 for type 2 on channel 5.
    const int type = m_selected;
    // Plain numbers to channel 13 were taken as selections earlier, so a negative one such as
    // "KV3T7EN13=-2" is what ends up here.
    if (channel == SelectionChannel) {
        fault(QStringLiteral("channel 13 is the selection"), line);
        return;
    }
    // Switches the output: channel 14 gives 1 and 15 gives 2. This must precede the band check,
    // which finds no band on those channels. The queued answer brings the bands of the newly
    // active output.
    if (type == EqualizerType && !m_varne8 && isOutputChannel(channel) && value == 1) {
        m_activeOutput = channel - 13;
        queueAnswer(EqualizerType);
        return;
    }
    const bool equalizer = type == EqualizerType || (m_varne8 && type == HighHalfType);
    if (equalizer) {
        const int band = bandOfChannel(channel);
        const QPair<int, int> r = range(type, channel);
        if (band == 0)
            fault(QStringLiteral("no equalizer band on device channel %1").arg(channel), line);
        else if (value < r.first || value > r.second)
            fault(QStringLiteral("band value out of range"), line);
        else
            m_bands.insert({m_varne8 ? type - 12 : m_activeOutput, band}, value);
        return;
    }
    // Equalizer types have returned above. What is left here is a preset type or an unknown one,
    // neither of which stores values.
    if (type < 1 || type > 12) {
        fault(QStringLiteral("setting type %1 takes no values").arg(type), line);
        return;
    }
    if (!hasSetting(type, channel)) {
        fault(QStringLiteral("device channel %1 has no setting of type %2").arg(channel).arg(type), line);
        return;
    }
    const QPair<int, int> r = range(type, channel);
    if (value < r.first || value > r.second) {
        fault(QStringLiteral("value out of the range %1..%2 of type %3").arg(r.first).arg(r.second).arg(type), line);
        return;
    }
    // No reply of its own: if the selection's answer is still pending, it is built later and
    // contains this value.
    m_values.insert({type, channel}, value);
}

void MixerModel::onPreset(int device, const QString &fields, const QString &line)
{
    // Resetting all presets names 1 to 12 on either model; the Varne-8 has only the odd ones.
    if (device < 1 || device > 12) {
        fault(QStringLiteral("no preset %1").arg(device), line);
        return;
    }
    const bool exists = presets().contains(device);
    // Accepted without a fault for the even numbers the Varne-8 lacks, though these get no status
    // line. Clearing the loaded preset also clears m_loaded, so that never names an empty preset.
    if (fields == QLatin1String("0,0")) {
        m_presets.remove(device);
        if (m_loaded == device)
            m_loaded = 0;
    } else if (!exists) {
        fault(QStringLiteral("no preset %1").arg(device), line);
        return;
    } else if (fields == QLatin1String("0,1")) {
        // Copies the whole current state. m_loaded stays as it was, so storing 3 while 5 is loaded
        // reports "3=0,1".
        m_presets.insert(device, {m_values, m_mutes, m_routing, m_bands});
    } else if (fields == QLatin1String("1")) {
        // Must come before the lookup below: operator[] would insert an empty snapshot for a
        // missing number, and the preset would then count as stored.
        if (!m_presets.contains(device)) {
            fault(QStringLiteral("preset %1 holds nothing to load").arg(device), line);
            return;
        }
        const Snapshot &s = m_presets[device];
        m_values = s.values;
        m_mutes = s.mutes;
        m_routing = s.routing;
        m_bands = s.bands;
        m_loaded = device;
    } else {
        fault(QStringLiteral("not a preset command"), line);
        return;
    }
    if (exists)
        send(presetLine(device));
}

QString MixerModel::presetLine(int device) const
{
    return QStringLiteral("%1%2=%3,%4")
        .arg(PresetPrefix)
        .arg(device)
        .arg(m_loaded == device ? 1 : 0)
        .arg(presetStored(device) ? 1 : 0);
}

void MixerModel::holdAnswers(int ms)
{
    // Answers already waiting are dropped, and queueAnswer() discards new ones during the hold
    // instead of saving them for later. A hold of 0 ms ends one that is running.
    m_pending.clear();
    m_quiet.stop();
    m_held.start();
    m_heldMs = ms;
}

void MixerModel::queueAnswer(int type)
{
    if (m_held.isValid() && m_held.elapsed() < m_heldMs)
        return;
    // A type selected again moves to the end and is answered once: selecting 1, 2, 1 in quick
    // succession leaves 2, 1.
    m_pending.removeAll(type);
    m_pending.append(type);
    m_quiet.start();
}

void MixerModel::sendAnswers()
{
    // The list is taken and emptied before anything is sent, so a selection that comes in
    // meanwhile starts a new batch and is not wiped with this one.
    const QList<int> types = m_pending;
    m_pending.clear();
    QStringList lines;
    for (int type : types)
        lines += answerLines(type);
    // All lines of the batch go out in a single write; lineSent() follows afterwards, line by
    // line.
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + '\r';
    m_mixer.send(bytes);
    for (const QString &line : lines)
        emit lineSent(line);
}

QStringList MixerModel::answerLines(int type) const
{
    QStringList lines;
    // Tested ahead of the presets because both claim type 14; on the Varne-8 it must end here.
    if (type == EqualizerType || (m_varne8 && type == HighHalfType)) {
        const int output = m_varne8 ? type - 12 : m_activeOutput;
        // For the Varne-8's type 14 this reads half 2 and puts bands 1 to 6 on channels 1, 3, ...,
        // 11. The member function needs this-> because the loop variable hides its name.
        for (int band = 1; band <= (m_varne8 ? 6 : 12); ++band)
            lines.append(settingLine(type, m_varne8 ? 2 * band - 1 : band, this->band(output, band)));
    } else if (type == PresetType14 || type == PresetType8) {
        // The loaded preset; the Varne-8 answers its own preset type even when none is.
        if (m_loaded > 0)
            lines.append(settingLine(type, m_loaded, 1));
        else if (type == PresetType8)
            lines.append(settingLine(type, 1, 0));
    } else {
        for (int channel : mixChannels()) {
            if (hasSetting(type, channel))
                lines.append(settingLine(type, channel, value(type, channel)));
        }
    }
    return lines;
}

QString MixerModel::reportValue(int type, int channel, int value)
{
    // Stored without checking type, channel or range; the caller must pass a combination the model
    // has.
    m_values.insert({type, channel}, value);
    const QString line = settingLine(type, channel, value);
    send(line);
    return line;
}

QString MixerModel::reportMute(int channel, bool muted)
{
    // Set first, because the line built by reportValue() reads the flag from here. The level is
    // written back unchanged, which gives it a key in state() even if it had none.
    m_mutes.insert(channel, muted);
    // The mute travels with the level.
    return reportValue(1, channel, value(1, channel));
}

QString MixerModel::reportRouting(int channel, int mask)
{
    m_routing.insert(channel, mask);
    const QString line = QStringLiteral("%1%2=%3,0").arg(RoutingPrefix).arg(channel).arg(mask);
    send(line);
    return line;
}

QString MixerModel::reportBand(int band, int value)
{
    // With no half selected yet on the Varne-8, the low half is used. Half 2, band 4 goes out as
    // type 14 on channel 7.
    const int output = equalizerOutput() > 0 ? equalizerOutput() : 1;
    m_bands.insert({output, band}, value);
    const int type = m_varne8 ? 12 + output : EqualizerType;
    const QString line = settingLine(type, m_varne8 ? 2 * band - 1 : band, value);
    send(line);
    return line;
}

QString MixerModel::reportPreset(int device, bool loaded, bool stored)
{
    // The snapshot is the current state, so a preset reported as loaded matches the settings held
    // and nothing has to be restored.
    if (stored)
        m_presets.insert(device, {m_values, m_mutes, m_routing, m_bands});
    else
        m_presets.remove(device);
    // Loaded without stored counts as not loaded, and the line is built from the result, not from
    // the arguments.
    if (loaded && stored)
        m_loaded = device;
    else if (m_loaded == device)
        m_loaded = 0;
    const QString line = presetLine(device);
    send(line);
    return line;
}

QString MixerModel::reportRandom(QRandomGenerator &random, const QString &page)
{
    const auto pick = [&random](const QList<int> &from) { return from.at(random.bounded(from.size())); };
    const auto within = [&random](const QPair<int, int> &r) { return r.first + random.bounded(r.second - r.first + 1); };
    if (page == QLatin1String("ROUTE")) {
        if (random.bounded(2) == 0) {
            const int channel = pick(routingChannels());
            return reportRouting(channel, m_varne8 ? pick({1, 3}) : random.bounded(4));
        }
        const int type = 11 + random.bounded(2);
        return reportValue(type, pick(recUsbChannels()), random.bounded(2));
    }
    if (page == QLatin1String("EQUALIZER"))
        return reportBand(1 + random.bounded(m_varne8 ? 6 : 12), within(range(EqualizerType, 1)));
    if (page == QLatin1String("PRESETS")) {
        // Stored two times out of three, and a third of those also loaded, since an empty preset
        // cannot be.
        const bool stored = random.bounded(3) > 0;
        return reportPreset(pick(presets()), stored && random.bounded(3) == 0, stored);
    }
    const int channel = pick(mixChannels());
    if (random.bounded(5) == 0)
        return reportMute(channel, !muted(channel));
    // pick() needs a non-empty list. Type 1 exists on inputs and outputs alike, so there is at
    // least one to choose. The value drawn may equal the one already held.
    QList<int> types;
    for (int type = 1; type <= 10; ++type) {
        if (hasSetting(type, channel))
            types.append(type);
    }
    const int type = pick(types);
    return reportValue(type, channel, within(range(type, channel)));
}
