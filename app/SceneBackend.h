#pragma once

#include <QString>

// Picks the Qt Quick scene graph before the first window exists. Where
// OpenGL is itself a software rasteriser (Mesa's llvmpipe under a virtual X
// server, a machine without a GPU driver), Qt Quick's OpenGL renderer draws
// the whole window on the CPU for every frame, several cores flat out while
// a spinner turns; its software renderer draws only what changed and looks
// the same.
namespace SceneBackend {

// Whether an OpenGL renderer string names a software rasteriser.
bool isSoftwareRasteriser(const QString &renderer);

// Whether the software scene graph is the better one here: OpenGL is missing
// or a software rasteriser (on an X server that offers no direct rendering
// that is known at once, else OpenGL is asked). A scene graph named in
// QT_QUICK_BACKEND or QMLSCENE_DEVICE stands, and so does an empty one
// (which keeps OpenGL): then false.
bool prefersSoftware();

// Sets the software scene graph where it is preferred, deciding once per
// process; call before the first window. True when it was set here.
bool choose();

} // namespace SceneBackend
