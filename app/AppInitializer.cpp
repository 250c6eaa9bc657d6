#include "app/AppInitializer.h"

#include "core/DeviceType.h"
#include "device/ICommandGenerator.h"
#include "device/ISerialCommunication.h"
#include "device/ITcpAdaptor.h"
#include "device/ParsedDataPublisher.h"
#include "device/RemoteControlEnabler.h"

AppInitializer::AppInitializer(ISerialCommunication *serial, ITcpAdaptor *link, ICommandGenerator *generator)
    : QObject(nullptr)
    , m_commandGenerator(generator)
    , m_link(link)
    , m_serialLink(serial)
    , m_remoteControlEnabler(new RemoteControlEnabler)
    , m_deviceType(DeviceType::getInstance())
{
    if (m_serialLink)
        connect(m_commandGenerator, &ICommandGenerator::SerialWrite, m_serialLink,
                &ISerialCommunication::onSerialWrite, Qt::UniqueConnection);
    connect(m_commandGenerator, &ICommandGenerator::TCPWrite, m_link, &ITcpAdaptor::sendToServer,
            Qt::UniqueConnection);
    m_publisher = ParsedDataPublisher::getInstance();
}

AppInitializer::~AppInitializer()
{
    // Deleted directly, after the scene: no event loop runs at this point to
    // carry out deferred deletions. The link's destructor lets its worker write
    // what is pending and close the socket before the thread ends.
    delete m_commandGenerator;
    delete m_link;
    delete m_serialLink;
    delete m_publisher;
    delete m_remoteControlEnabler;
}
