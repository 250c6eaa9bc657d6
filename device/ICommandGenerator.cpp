/*
 * Passes the parent on to QObject, which then owns the generator.
 */
#include "device/ICommandGenerator.h"

ICommandGenerator::ICommandGenerator(QObject *parent)
    : QObject(parent)
{
}
