// One process of the single-instance handover test: it does what the
// application's start-up does with the instance name, and reports on stdout.
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSet>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString name = args.value(1);

    SingleInstance instance;
    if (SingleInstance::hasPrevious(name, args)) {
        std::printf("handed over\n");
        return 0;
    }
    instance.listen(name);
    std::printf("%s\n", instance.isListening() ? "listening" : "not listening");
    std::fflush(stdout);

    int deleted = 0;
    QSet<QObject *> watched;
    QObject::connect(&instance, &SingleInstance::newInstance, [&] {
        std::printf("new instance\n");
        std::fflush(stdout);
        // Count the accepted sockets that go away once their data arrived.
        for (QLocalSocket *socket : instance.server()->findChildren<QLocalSocket *>()) {
            if (watched.contains(socket))
                continue;
            watched.insert(socket);
            QObject::connect(socket, &QObject::destroyed, [&] {
                std::printf("socket deleted %d\n", ++deleted);
                std::fflush(stdout);
            });
        }
    });
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    return app.exec();
}
