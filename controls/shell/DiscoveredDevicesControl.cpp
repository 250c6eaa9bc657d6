/*
 * Keeps a flat list of the mixers found by discovery and drives the connection to the one picked.
 * Each discovery result replaces all rows. connectToDevice stores the address and hands it to the
 * link, whose state texts come back through setConnectionState. Connected first loads the labels
 * for the stored address and requests the initial state, and QML is notified once "sendresponse"
 * is published; other new states are notified at once.
 */
#include "controls/shell/DiscoveredDevicesControl.h"

#include "core/Constants.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/LabelMap.h"
#include "core/PublishKeys.h"
#include "device/CommandGenerator.h"
#include "device/TcpAdaptor.h"
#include "device/UDPSocketManager.h"

DiscoveredDevicesControl::DiscoveredDevicesControl(QObject *parent)
    : QAbstractListModel(parent)
{
    m_discovery = UDPSocketManager::getInstance();
    connect(m_discovery, &UDPSocketManager::broadcastDataRecieved, this,
            &DiscoveredDevicesControl::onBroadcastDataRecieved);
    connect(m_discovery, &UDPSocketManager::noDeviceFound, this, &DiscoveredDevicesControl::noDeviceFound);
    // Every new device list starts a discovery.
    m_discovery->startBroadcast(QString::fromLatin1(DiscoveryQuery));

    m_link = TcpAdaptor::getInstance();
    connect(m_link, &TcpAdaptor::connectionStateChanged, this, &DiscoveredDevicesControl::setConnectionState);

    KeyMapper::getInstance()->subscribeToKey(this, &DiscoveredDevicesControl::onValueChanged,
                                             QString::fromLatin1(PublishKeys::SendResponse));
    m_commandGenerator = CommandGenerator::getInstance();

    // Nothing is known of the next mixer: a mixer without Dante channels,
    // connected after one with them, must not show them.
    DeviceType::getInstance()->setVarneVersion(false);
    DeviceType::getInstance()->setDanteState(false);
}

DiscoveredDevicesControl::~DiscoveredDevicesControl()
{
    KeyMapper::getInstance()->unsubscribeFromKey(this, &DiscoveredDevicesControl::onValueChanged,
                                                 QString::fromLatin1(PublishKeys::SendResponse));
}

int DiscoveredDevicesControl::rowCount(const QModelIndex &) const
{
    return m_devices.size();
}

QVariant DiscoveredDevicesControl::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.row() >= m_devices.size())
        return QVariant();
    // A row is a position in the map's key order, and keys compare as text: of two addresses that
    // differ only in their last part, the one ending in 10 comes before the one ending in 9.
    const auto it = std::next(m_devices.constBegin(), index.row());
    switch (role) {
    case DeviceIPRole:
        return it.key();
    case DeviceTypeRole:
        return it.value();
    default:
        return QVariant();
    }
}

bool DiscoveredDevicesControl::removeRows(int row, int count, const QModelIndex &parent)
{
    if (row < 0 || count <= 0 || row + count > m_devices.size())
        return false;
    // The last row is inclusive: removing 3 rows from row 0 announces rows 0 to 2.
    beginRemoveRows(parent, row, row + count - 1);
    m_devices.clear();
    endRemoveRows();
    return true;
}

QHash<int, QByteArray> DiscoveredDevicesControl::roleNames() const
{
    return {{DeviceIPRole, "deviceIP"}, {DeviceTypeRole, "deviceType"}};
}

void DiscoveredDevicesControl::connectToDevice(const QString &ip)
{
    // Stored before the link is asked to connect, because setConnectionState loads the labels by
    // this address.
    m_deviceAddress = ip;
    emit m_link->connectToHost(ip, DevicePort);
}

void DiscoveredDevicesControl::startBroadcast()
{
    m_discovery->startBroadcast(QString::fromLatin1(DiscoveryQuery));
}

QString DiscoveredDevicesControl::connectionState() const
{
    return m_connectionState;
}

void DiscoveredDevicesControl::onBroadcastDataRecieved(QMap<QString, QString> deviceData)
{
    if (rowCount() > 0)
        removeRows(0, rowCount());
    for (auto it = deviceData.constBegin(); it != deviceData.constEnd(); ++it) {
        // The old rows are gone and deviceData is walked in ascending key order, so each new key
        // lands at the end of m_devices, which is the row announced here.
        beginInsertRows(QModelIndex(), rowCount(), rowCount());
        m_devices.insert(it.key(), it.value());
        endInsertRows();
    }
}

void DiscoveredDevicesControl::setConnectionState(QString state)
{
    // A repeated Connected stops here, so the labels and the initial state are not requested
    // again.
    if (state == m_connectionState)
        return;
    // From here the getter already returns Connected, although its change signal waits for
    // onValueChanged.
    m_connectionState = state;
    if (state == QLatin1String(Constants::Connected)) {
        // The page is told once the command generator reports "sendresponse".
        LabelMap::getInstance()->loadLabels(m_deviceAddress);
        m_commandGenerator->requestInitialState();
        return;
    }
    emit connectionStateChanged();
}

void DiscoveredDevicesControl::onValueChanged(QSharedPointer<QObject>)
{
    emit connectionStateChanged();
}
