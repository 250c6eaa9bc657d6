/*
 * Starts the program unless an instance already answers, then runs the window until the event loop
 * ends.
 */
#include "app/Application.h"
#include "app/SingleInstance.h"

#include <QApplication>
#include <QQuickView>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    const QString name = Application::instanceName();
    SingleInstance instance;
    if (SingleInstance::hasPrevious(name, QCoreApplication::arguments()))
        return 0;
    // Only after hasPrevious() returned false: listen() first removes whatever server holds the
    // name.
    instance.listen(name);

    Application application;
    application.start();
    application.view()->show();
    const int result = app.exec();
    // exec() has already run the deferred deletions; tear down explicitly.
    application.shutdown();
    return result;
}
