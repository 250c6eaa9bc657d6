#pragma once

#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace NetworkNamespace {

// True when the network namespace has no way out (as right after
// "unshare -n"): besides loopback only veth pairs with both ends in this
// namespace, such as tests make. Discovery broadcasts on every interface,
// so its tests run only then.
inline bool isIsolated()
{
    // "3: v0@v1: <...>" names a local peer, "4: eth0@if15: <...>" a foreign one.
    QSet<QString> localPairs;
    QProcess ip;
    ip.start(QStringLiteral("ip"), {QStringLiteral("-o"), QStringLiteral("link"), QStringLiteral("show")});
    if (ip.waitForFinished(5000) && ip.exitStatus() == QProcess::NormalExit && ip.exitCode() == 0) {
        static const QRegularExpression line(QStringLiteral("^\\d+:\\s+([^:@\\s]+)@([^:\\s]+):"));
        QMap<QString, QString> peerOf;
        const QStringList lines = QString::fromLocal8Bit(ip.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &l : lines) {
            const QRegularExpressionMatch m = line.match(l);
            if (m.hasMatch())
                peerOf.insert(m.captured(1), m.captured(2));
        }
        for (auto it = peerOf.constBegin(); it != peerOf.constEnd(); ++it) {
            if (peerOf.value(it.value()) == it.key())
                localPairs.insert(it.key());
        }
    }

    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        if (i.type() == QNetworkInterface::Loopback || localPairs.contains(i.name()))
            continue;
        return false;
    }
    return true;
}

} // namespace NetworkNamespace
