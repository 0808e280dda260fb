#pragma once
// The picture korrin-render writes: a paint run on the Qt surface of a white device of the
// picture's size (platform/qt/picture_output.h), written into the output file as it is encoded.
//
// - PNG: a 32-bit image of WxH pixels, filled white first (the window colour the view erases to).
// - SVG: a drawing WxH units large (a unit is one pixel, 1/96 inch), with a white rectangle
//   under everything; lines are one-pixel cosmetic strokes, texts real text. Its title is
//   "korrin-render picture".
// - PDF: one page WxH points large, one point per pixel; lines and texts as in SVG, on the
//   page's white. Its creator is "korrin-render".

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/qt/picture_output.h"
#include "tools/korrin-render/options.h"

class QIODevice;

using PaintFn = PicturePaint;

// Runs paint on a surface of width x height pixels in the format and writes the encoded file to
// out. On a failure (no memory for the image, an encoder fault, a write that out refused)
// returns false with a message; out may then have part of the file, which the caller drops.
bool RenderPicture(PictureFormat format, int width, int height, const PaintFn& paint,
                   QIODevice* out, std::string* error);
