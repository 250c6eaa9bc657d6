/*
 * Joins the application's command generator and TCP link to a fake mixer, then reads back what
 * reached it. open() has to succeed before linesSoFar() can be used.
 */
#include "support/ConnectedLink.h"

#include "device/CommandGenerator.h"
#include "device/ParsedDataPublisher.h"
#include "device/TcpAdaptor.h"

#include <QtTest>

namespace {
// A line no control sends.
const QString Marker = QStringLiteral("KV3T7DRI=1");
} // namespace

ConnectedLink::ConnectedLink() = default;

ConnectedLink::~ConnectedLink()
{
    // open() got these from getInstance(), but they are deleted here; when it stopped at listen()
    // they are still null and delete does nothing.
    delete m_generator;
    delete m_link;
    delete m_publisher;
}

bool ConnectedLink::open(int timeoutMs)
{
    if (!m_mixer.listen())
        return false;
    m_link = TcpAdaptor::getInstance();
    m_generator = CommandGenerator::getInstance();
    m_publisher = ParsedDataPublisher::getInstance();
    // UniqueConnection keeps a repeated open() from sending each command twice.
    QObject::connect(m_generator, &ICommandGenerator::TCPWrite, m_link, &ITcpAdaptor::sendToServer,
                     Qt::UniqueConnection);
    emit m_link->connectToHost(m_mixer.address(), m_mixer.port());
    QElapsedTimer clock;
    clock.start();
    while (!m_link->isConnected() && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    // The link can report a connection before the mixer has accepted it, so both ends are checked.
    return m_link->isConnected() && m_mixer.waitForConnection(timeoutMs);
}

QStringList ConnectedLink::linesSoFar(int timeoutMs)
{
    m_generator->sendCommand(Marker + QLatin1Char('\r'));
    if (!m_mixer.waitForLine(Marker, timeoutMs))
        return {QStringLiteral("(the marker line never arrived)")};
    // Only this copy loses the marker; the mixer keeps it until clearLines().
    QStringList lines = m_mixer.lineTexts();
    lines.removeLast();
    return lines;
}
