/*
 * Construction connects the generator's write signals to the links; destruction deletes the
 * generator first, then both links, the publisher and the enabler.
 */
#pragma once

#include <QObject>

class DeviceType;
class ICommandGenerator;
class ISerialCommunication;
class ITcpAdaptor;
class ParsedDataPublisher;
class RemoteControlEnabler;

// Wires the command generator to the link and owns the link-side objects.
class AppInitializer : public QObject
{
    Q_OBJECT
public:
    AppInitializer(ISerialCommunication *serial, ITcpAdaptor *link, ICommandGenerator *generator);
    ~AppInitializer() override;

private:
    ICommandGenerator *m_commandGenerator;
    ITcpAdaptor *m_link;
    // May be null: the serial connection is then left out.
    ISerialCommunication *m_serialLink;
    RemoteControlEnabler *m_remoteControlEnabler;
    ParsedDataPublisher *m_publisher = nullptr;
    DeviceType *m_deviceType;
};
