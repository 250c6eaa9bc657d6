#pragma once

#include <QAbstractListModel>
#include <QMap>
#include <QSharedPointer>
#include <QString>

class CommandGenerator;
class TcpAdaptor;
class UDPSocketManager;

// The device list: one row per mixer that answered the last discovery
// (address, type), ordered by address text. Connecting goes through the link;
// the page learns that the connection is ready only with "sendresponse".
class DiscoveredDevicesControl : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString connectionState READ connectionState WRITE setConnectionState NOTIFY connectionStateChanged)
public:
    enum Roles { DeviceIPRole = Qt::UserRole + 1, DeviceTypeRole };

    static constexpr char DiscoveryQuery[] = "GET_VARNE_TYPE?";
    static constexpr int DevicePort = 50000;

    explicit DiscoveredDevicesControl(QObject *parent = nullptr);
    ~DiscoveredDevicesControl() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Its one caller removes all rows, so the whole list goes.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void connectToDevice(const QString &ip);
    Q_INVOKABLE void startBroadcast();

    QString connectionState() const;

signals:
    void connectionStateChanged();
    void noDeviceFound();

public slots:
    void onBroadcastDataRecieved(QMap<QString, QString> deviceData);
    void setConnectionState(QString state);

private slots:
    void onValueChanged(QSharedPointer<QObject> data);

private:
    UDPSocketManager *m_discovery = nullptr;
    TcpAdaptor *m_link = nullptr;
    QMap<QString, QString> m_devices;
    QString m_connectionState;
    CommandGenerator *m_commandGenerator = nullptr;
    QString m_deviceAddress;
};
