// Draws the calculator face of a model and size from the face layout: the body, the badge, the display
// window and every key with its legends. The face generator writes these pictures at build time.
#pragma once

#include <QImage>
#include <string_view>

#include "face/face_layout.h"

namespace torvane::shell {

// The picture of model "6141" or "6145" in a size: PictureWidth by PictureHeight device-independent pixels,
// drawn at a device pixel ratio (1, 2, 3, or one between, such as 1.5) from the same layout, so that a screen
// of that ratio shows every legend and edge sharp. The image carries its device pixel ratio.
QImage PaintFace(std::string_view model, FaceSize size, double pixelRatio = 1);

}  // namespace torvane::shell
