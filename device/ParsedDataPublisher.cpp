/*
 * Forwards each parsed object from the parser's signal to the bus. The instance belongs to the
 * thread that first asks for it, and publishing runs there.
 */
#include "device/ParsedDataPublisher.h"

#include "core/KeyMapper.h"
#include "device/DataParser.h"

namespace {
ParsedDataPublisher *s_instance = nullptr;
}

ParsedDataPublisher *ParsedDataPublisher::getInstance()
{
    if (!s_instance)
        s_instance = new ParsedDataPublisher;
    return s_instance;
}

ParsedDataPublisher::ParsedDataPublisher(QObject *parent)
    : QObject(parent)
{
    // The parsers emit in the worker thread, so this connection queues.
    connect(DataParser::getInstance(), &DataParser::publishData, this, &ParsedDataPublisher::publishData);
}

ParsedDataPublisher::~ParsedDataPublisher()
{
    // Clearing the pointer lets a later getInstance build a new instance instead of returning a
    // dead one.
    if (s_instance == this)
        s_instance = nullptr;
}

void ParsedDataPublisher::publishData(QSharedPointer<QObject> dataObj, QString command)
{
    KeyMapper::getInstance()->publish(dataObj, command);
}
