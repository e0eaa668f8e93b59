// Draws the calculator face of a model and size from the face layout: the body, the badge, the display
// window and every key with its legends. The face generator writes these pictures at build time.
#pragma once

#include <QImage>
#include <string_view>

#include "face/face_layout.h"

namespace torvane::shell {

// The picture of model "6141" or "6145" in a size: PictureWidth by PictureHeight pixels.
QImage PaintFace(std::string_view model, FaceSize size);

}  // namespace torvane::shell
