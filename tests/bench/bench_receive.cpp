// Throughput of the receive path on a realistic mixed stream: framing,
// dispatch and parsing, and the same with publication on the bus.
#include "core/KeyMapper.h"
#include "core/PublishKeys.h"
#include "device/LineFramer.h"
#include "device/ParsedDataPublisher.h"
#include "device/ParserSelector.h"
#include "device/SettingKeyMap.h"
#include "core/PresetParsedData.h"
#include "core/RemoteControlParsedData.h"
#include "core/RoutingParsedData.h"
#include "core/SettingsParsedData.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int ReadSize = 1448; // one TCP segment's payload

// One 100 ms window of a busy mixer: a setting dump (every "EN" line of its
// own channel and type, so coalescing saves nothing), meters, routing and
// preset answers and remote-control reports.
struct Stream
{
    QByteArray bytes;
    int lines = 0;
};

const Stream &window()
{
    static const Stream stream = [] {
        Stream s;
        auto add = [&s](const QString &line) {
            s.bytes += line.toLatin1() + '\r';
            ++s.lines;
        };
        int en = 0;
        for (int i = 0; i < 120; ++i) {
            // 200 setting lines, 120 meter lines, 40 routing, 24 preset, 16 remote control
            for (int k = 0; k < 2 && en < 200; ++k, ++en) {
                const int channel = en % 20 + 1;
                const int type = en / 20 + 1;
                add(QStringLiteral("KV3T7EN%1=%2,%3,%4,1,%5")
                        .arg(channel).arg(type).arg((en * 7) % 29 - 14).arg(en % 2).arg(en % 3 == 0));
            }
            add(QStringLiteral("KV3T7CS%1=%2,0,1,%3").arg(i % 20 + 1).arg(i % 15).arg(i % 14 == 0));
            if (i % 3 == 0)
                add(QStringLiteral("KV3T7RTO%1=%2,0").arg(i % 20 + 1).arg(i % 4));
            if (i % 5 == 0)
                add(QStringLiteral("KV3T7PRE%1=%2,1").arg(i % 12 + 1).arg(i % 2));
            if (i % 8 == 0)
                add(QStringLiteral("KV3T7DRI=1"));
        }
        return s;
    }();
    return stream;
}

void receiveWindow(LineFramer &framer, ParserSelector &selector, const QByteArray &bytes)
{
    for (int pos = 0; pos < bytes.size(); pos += ReadSize) {
        const QStringList lines = framer.append(bytes.mid(pos, ReadSize));
        for (const QString &line : lines)
            selector.selectParser(line);
    }
    selector.flush();
}

// Reads the fields of every published object, as the controls do.
class FieldReader : public QObject
{
    Q_OBJECT
public:
    FieldReader()
    {
        const QStringList keys = {
            PublishKeys::SettingValue,       SettingKeyMap::LevelValue,      SettingKeyMap::TrebleValue,
            SettingKeyMap::BassValue,        SettingKeyMap::LowCutValue,     SettingKeyMap::LimiterValue,
            SettingKeyMap::CompressorValue,  SettingKeyMap::AutoMixingValue, SettingKeyMap::PriorityValue,
            SettingKeyMap::PanBalanceValue,  SettingKeyMap::DelayValue,      SettingKeyMap::InputLevel,
            SettingKeyMap::RoutingValue,     SettingKeyMap::PresetValue,     SettingKeyMap::RemoteControlValue};
        for (const QString &key : keys) {
            if (key == QLatin1String(SettingKeyMap::RoutingValue))
                KeyMapper::getInstance()->subscribeToKey(this, &FieldReader::onRouting, key);
            else if (key == QLatin1String(SettingKeyMap::PresetValue))
                KeyMapper::getInstance()->subscribeToKey(this, &FieldReader::onPreset, key);
            else if (key == QLatin1String(SettingKeyMap::RemoteControlValue))
                KeyMapper::getInstance()->subscribeToKey(this, &FieldReader::onRemoteControl, key);
            else
                KeyMapper::getInstance()->subscribeToKey(this, &FieldReader::onSetting, key);
        }
    }

    void onSetting(QSharedPointer<QObject> data)
    {
        const auto d = qSharedPointerCast<SettingsParsedData>(data);
        sum += d->channelNumber() + d->channelSettings() + d->settingValue() + d->muteStatus() + d->onStatus()
            + d->peakStatus();
        ++deliveries;
    }
    void onRouting(QSharedPointer<QObject> data)
    {
        const auto d = qSharedPointerCast<RoutingParsedData>(data);
        sum += d->channelNumber() + d->routingValue() + d->danteValue();
        ++deliveries;
    }
    void onPreset(QSharedPointer<QObject> data)
    {
        const auto d = qSharedPointerCast<PresetParsedData>(data);
        sum += d->presetNumber() + d->presetStatus() + d->configStatus();
        ++deliveries;
    }
    void onRemoteControl(QSharedPointer<QObject> data)
    {
        sum += qSharedPointerCast<RemoteControlParsedData>(data)->remoteControlStatus();
        ++deliveries;
    }

    double sum = 0;
    long deliveries = 0;
};

void BM_FrameDispatchParse(benchmark::State &state)
{
    const Stream &stream = window();
    LineFramer framer;
    ParserSelector selector;
    for (auto _ : state)
        receiveWindow(framer, selector, stream.bytes);
    state.SetItemsProcessed(state.iterations() * stream.lines);
    state.SetBytesProcessed(state.iterations() * stream.bytes.size());
}
BENCHMARK(BM_FrameDispatchParse);

// Bytes to bus: the publisher is called directly (same thread), so every
// object reaches the subscriber before the flush returns.
void BM_BytesToBus(benchmark::State &state)
{
    const Stream &stream = window();
    ParsedDataPublisher::getInstance();
    FieldReader reader;
    LineFramer framer;
    ParserSelector selector;
    for (auto _ : state)
        receiveWindow(framer, selector, stream.bytes);
    benchmark::DoNotOptimize(reader.sum);
    state.SetItemsProcessed(state.iterations() * stream.lines);
    // Printed as time per line (an inverted rate).
    state.counters["per_line"] = benchmark::Counter(double(state.iterations() * stream.lines),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["deliveries_per_window"] = double(reader.deliveries) / double(state.iterations());
    delete ParsedDataPublisher::getInstance();
}
BENCHMARK(BM_BytesToBus);

} // namespace

int main(int argc, char **argv)
{
    // The selector's flush timer needs an application object; its event loop never runs here.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "bench_receive.moc"
