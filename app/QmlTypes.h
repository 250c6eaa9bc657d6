#pragma once

// Registers the control classes that QML documents create, and the
// attributes object's enumerations. Call once, before loading any document.
void registerQmlTypes();
