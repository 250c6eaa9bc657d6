#include "device/TcpAdaptor.h"

#include "core/Constants.h"
#include "device/SocketManager.h"

#include <QMetaType>
#include <QThread>

namespace {
TcpAdaptor *instance = nullptr;
}

TcpAdaptor *TcpAdaptor::getInstance()
{
    if (!instance)
        instance = new TcpAdaptor();
    return instance;
}

TcpAdaptor::TcpAdaptor(QObject *parent)
    : ITcpAdaptor(nullptr)
{
    Q_UNUSED(parent)
    initSocketThread();
}

void TcpAdaptor::initSocketThread()
{
    m_workerThread = new QThread();
    m_socketManager = new SocketManager();

    connect(this, &ITcpAdaptor::connectToHost, m_socketManager, &SocketManager::connectTo);
    connect(this, &ITcpAdaptor::retryConnecting, m_socketManager, &SocketManager::retryConnecting);
    connect(this, &ITcpAdaptor::terminateConnection, m_socketManager, &SocketManager::closeConnection);
    connect(this, &ITcpAdaptor::sendToServer, m_socketManager, &SocketManager::writeToSocket);

    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");

    connect(m_socketManager, &SocketManager::socketError, this, &TcpAdaptor::connectionError);
    connect(m_socketManager, &SocketManager::socketState, this, &TcpAdaptor::socketState);
    connect(m_workerThread, &QThread::started, m_socketManager, &SocketManager::initSocketManager);

    m_socketManager->moveToThread(m_workerThread);
    m_workerThread->start();
}

// Deferred deletions posted after the GUI event loop has ended never run, so
// the worker is torn down here: it writes what is still queued, closes and
// releases its socket in its own thread and ends its event loop. Nothing in
// the worker blocks for long (a connection attempt waits on the socket's
// signals, the last flush is bounded), so the thread is waited for: it must
// not outlive the objects that the end of the process destroys.
TcpAdaptor::~TcpAdaptor()
{
    if (instance == this)
        instance = nullptr;

    disconnect(m_socketManager, nullptr, this, nullptr);
    if (m_workerThread->isRunning()) {
        SocketManager *manager = m_socketManager;
        QMetaObject::invokeMethod(manager, [manager] { manager->shutdown(); }, Qt::QueuedConnection);
        m_workerThread->requestInterruption();
        m_workerThread->wait();
    }
    delete m_socketManager;
    delete m_workerThread;
}

void TcpAdaptor::setConnectTimeout(int ms)
{
    m_socketManager->setConnectTimeout(ms);
}

bool TcpAdaptor::isConnected() const
{
    return m_connectionState == QLatin1String(Constants::Connected);
}

QString TcpAdaptor::connectionState() const
{
    return m_connectionState;
}

void TcpAdaptor::socketState(QAbstractSocket::SocketState state)
{
    switch (state) {
    case QAbstractSocket::UnconnectedState:
    case QAbstractSocket::ClosingState:
        setConnectionState(QString::fromLatin1(Constants::ConnectionLost));
        break;
    case QAbstractSocket::ConnectingState:
        setConnectionState(QString::fromLatin1(Constants::Connecting));
        break;
    case QAbstractSocket::ConnectedState:
    case QAbstractSocket::BoundState:
        setConnectionState(QString::fromLatin1(Constants::Connected));
        break;
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ListeningState:
        break;
    }
}

void TcpAdaptor::connectionError(QAbstractSocket::SocketError error)
{
    Q_UNUSED(error)
    setConnectionState(QString::fromLatin1(Constants::ConnectionLost));
}

void TcpAdaptor::setConnectionState(const QString &state)
{
    if (state == m_connectionState)
        return;
    m_connectionState = state;
    emit connectionStateChanged(state);
}
