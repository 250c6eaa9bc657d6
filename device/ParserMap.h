#pragma once

#include <QString>

class DataParser;

// Dispatches a response line to its parser by the line's first seven characters.
namespace ParserMap {

using Parser = void (DataParser::*)(const QString &line);

// Lines whose prefix has no parser are dropped.
void parse(const QString &line);

} // namespace ParserMap
