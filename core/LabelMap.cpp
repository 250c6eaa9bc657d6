/*
 * Holds channel names by integer key and persists edits through QSettings. The constructor fills
 * in defaults, loadLabels() overlays names stored for the same address, and setLabel() records an
 * accepted edit both in the live table and in the set of changes. Only the destructor writes that
 * set, so edits reach the store when the instance is deleted.
 */
#include "core/LabelMap.h"

#include <QDate>
#include <QSettings>

LabelMap *LabelMap::s_instance = nullptr;

namespace {
constexpr char IpKey[] = "ip";
constexpr char DateKey[] = "date";

QSettings openStore()
{
    // QSettings cannot be copied; returning the temporary directly relies on guaranteed elision.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(LabelMap::organizationName()),
                     QString::fromLatin1(LabelMap::applicationName()));
}

// Tells label entries from the "ip" and "date" entries: "14" converts to a number, "ip" does not.
bool isChannelKeyText(const QString &key)
{
    bool ok = false;
    key.toInt(&ok);
    return ok;
}
} // namespace

LabelMap::LabelMap()
    : QObject(nullptr)
{
    setDefaults();
}

LabelMap *LabelMap::getInstance()
{
    if (!s_instance)
        s_instance = new LabelMap;
    return s_instance;
}

LabelMap::~LabelMap()
{
    QSettings store = openStore();
    if (!m_changedLabels.isEmpty()) {
        // Labels of another mixer must not be applied to this one later.
        if (store.value(QString::fromLatin1(IpKey)).toString() != m_ip) {
            const QStringList keys = store.allKeys();
            for (const QString &key : keys) {
                if (isChannelKeyText(key))
                    store.remove(key);
            }
        }
        store.setValue(QString::fromLatin1(DateKey), QDate::currentDate());
        store.setValue(QString::fromLatin1(IpKey), m_ip);
        for (auto it = m_changedLabels.constBegin(); it != m_changedLabels.constEnd(); ++it)
            store.setValue(QString::number(it.key()), it.value());
    }
    store.sync();
    if (s_instance == this)
        s_instance = nullptr;
}

void LabelMap::setDefaults()
{
    m_labels.clear();
    for (int key = 1; key <= 12; ++key)
        m_labels.insert(key, QStringLiteral("Input %1").arg(key));
    m_labels.insert(14, QStringLiteral("Output 1"));
    m_labels.insert(15, QStringLiteral("Output 2"));
    m_labels.insert(17, QStringLiteral("USB L"));
    m_labels.insert(18, QStringLiteral("USB R"));
    // Gives keys 19 to 22. Keys 13 and 16 stay absent, so setLabel() and loadLabels() ignore them.
    for (int n = 1; n <= 4; ++n)
        m_labels.insert(18 + n, QStringLiteral("DANTE %1").arg(n));
}

QString LabelMap::getLabel(int channelKey) const
{
    return m_labels.value(channelKey);
}

void LabelMap::setLabel(int channelKey, const QString &label)
{
    if (label.isEmpty() || !m_labels.contains(channelKey))
        return;
    m_labels.insert(channelKey, label);
    m_changedLabels.insert(channelKey, label);
}

void LabelMap::loadLabels(const QString &ip)
{
    // A table that outlives a connection must not carry one mixer's names,
    // or its edits, over to another.
    if (ip != m_ip) {
        setDefaults();
        m_changedLabels.clear();
    }
    m_ip = ip;
    if (ip.isEmpty())
        return;

    QSettings store = openStore();
    if (store.value(QString::fromLatin1(IpKey)).toString() != ip)
        return;
    const QStringList keys = store.allKeys();
    for (const QString &key : keys) {
        const QString text = store.value(key).toString();
        if (text.isEmpty()) {
            store.remove(key);
            continue;
        }
        // Text that is not a number converts to 0, which is not in the table, so "ip" and "date"
        // never become labels.
        const int channelKey = key.toInt();
        if (m_labels.contains(channelKey))
            m_labels.insert(channelKey, text);
    }
}
