#pragma once
// The picture korrin-render writes: a paint run on the Qt surface of a white device of the
// picture's size (platform/qt/picture_output.h), encoded in memory so a file gets it whole or not
// at all.
//
// - PNG: a 32-bit image of WxH pixels, filled white first (the window colour the view erases to).
// - SVG: a drawing WxH units large (a unit is one pixel, 1/96 inch), with a white rectangle
//   under everything; lines are one-pixel cosmetic strokes, texts real text. Its title is
//   "korrin-render picture".
// - PDF: one page WxH points large, one point per pixel; lines and texts as in SVG, on the
//   page's white. Its creator is "korrin-render".

#include <QByteArray>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/qt/picture_output.h"
#include "tools/korrin-render/options.h"

using PaintFn = PicturePaint;

// Runs paint on a surface of width x height pixels in the format and returns the encoded file.
// On a failure (no memory for the image, an encoder fault) returns false with a message.
bool RenderPicture(PictureFormat format, int width, int height, const PaintFn& paint,
                   QByteArray* file, std::string* error);
