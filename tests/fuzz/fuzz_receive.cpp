// Feeds arbitrary bytes through the whole receive path: line framing, the
// parser selector (with its flush), the parsers, and the bus, where a
// subscriber reads every field of every published object.
#include "core/KeyMapper.h"
#include "core/PublishKeys.h"
#include "device/LineFramer.h"
#include "device/ParsedDataPublisher.h"
#include "device/ParserSelector.h"
#include "device/SettingKeyMap.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <cstdint>

namespace {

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
            SettingKeyMap::PanBalanceValue,  SettingKeyMap::DelayValue,      SettingKeyMap::RoutingToRecValue,
            SettingKeyMap::RoutingToUSB,     SettingKeyMap::EqualizerValue,  SettingKeyMap::Preset,
            SettingKeyMap::Varne8Preset,     SettingKeyMap::InputLevel,      SettingKeyMap::RoutingValue,
            SettingKeyMap::PresetValue,      SettingKeyMap::RemoteControlValue, QString()};
        for (const QString &key : keys)
            KeyMapper::getInstance()->subscribeToKey(this, &FieldReader::onData, key);
    }

    void onData(QSharedPointer<QObject> data)
    {
        // A trap ends the process, which the fuzzer records as a crash together with the input
        // that led to it.
        if (!data)
            __builtin_trap();
        const QMetaObject *meta = data->metaObject();
        // Starting at propertyOffset() leaves out inherited properties such as objectName. Values
        // that do not convert to a number count as 0; what matters is that each getter runs.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            m_sum += meta->property(i).read(data.data()).toDouble();
    }

    double m_sum = 0;
};

struct Harness
{
    Harness()
    {
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so
        // these must outlast the constructor.
        static int argc = 1;
        static char name[] = "fuzz_receive";
        static char *argv[] = {name, nullptr};
        app = new QCoreApplication(argc, argv);
        ParsedDataPublisher::getInstance();
        reader = new FieldReader;
    }
    QCoreApplication *app;
    FieldReader *reader;
};

Harness &harness()
{
    // Built on the first input and kept for the whole run, as the application and the
    // subscriptions are shared by all inputs. It is not destroyed at exit.
    static Harness *instance = new Harness;
    return *instance;
}

// The first byte picks how the stream is cut into reads; the whole input,
// that byte included, is the stream.
size_t chunkLength(const uint8_t *data, size_t size, size_t index)
{
    const uint8_t mode = data[0];
    switch (mode & 3) {
    case 0:
        return size;
    case 1:
        return 1;
    case 2:
        return size_t(mode >> 2) + 1;
    default:
        return size_t(data[index % size] % 23) + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The subscriber has to be in place before the first line is parsed, or published objects
    // would go unread.
    harness();
    if (size == 0)
        return 0;
    // Framer and selector are new for each input, so half a line or pending lines cannot pass from
    // one input to the next.
    LineFramer framer;
    ParserSelector selector;
    size_t pos = 0;
    size_t reads = 0;
    while (pos < size) {
        // The last read is cut to what is left: 10 bytes in reads of 4 go as 4, 4 and 2.
        const size_t length = std::min(chunkLength(data, size, reads++), size - pos);
        const QByteArray bytes(reinterpret_cast<const char *>(data + pos), int(length));
        pos += length;
        const QStringList lines = framer.append(bytes);
        for (const QString &line : lines)
            selector.selectParser(line);
        // Checked after every read, so a buffer that outgrows its limit for a moment is caught
        // even if a later CR would empty it.
        if (framer.bufferedBytes() > LineFramer::MaxLineLength + 1)
            __builtin_trap();
        if (selector.pendingCount() > ParserSelector::MaxPendingLines)
            __builtin_trap();
    }
    selector.flush();
    if (selector.pendingCount() != 0)
        __builtin_trap();
    return 0;
}

#include "fuzz_receive.moc"
