#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

// Parses one response line of each kind into its parsed-data object and hands
// it on with its bus key. The parsers run in the link's worker thread; the
// signal reaches the publisher in the GUI thread queued.
class DataParser : public QObject
{
    Q_OBJECT
public:
    static DataParser *getInstance();

    void parseSettingsResponse(const QString &line);
    void parseInputLevelResponse(const QString &line);
    void parseRoutingResponse(const QString &line);
    void parsePresetResponse(const QString &line);
    void parseRemoteControlResponse(const QString &line);

signals:
    void publishData(QSharedPointer<QObject> dataObj, QString command);

private:
    explicit DataParser(QObject *parent = nullptr);
};
