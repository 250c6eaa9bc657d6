#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

// Republishes the parser's objects on the bus, in the GUI thread.
class ParsedDataPublisher : public QObject
{
    Q_OBJECT
public:
    static ParsedDataPublisher *getInstance();
    ~ParsedDataPublisher() override;

public slots:
    void publishData(QSharedPointer<QObject> dataObj, QString command);

private:
    explicit ParsedDataPublisher(QObject *parent = nullptr);
};
