/*
 * Turns a format, a size and a paint function into settings for WritePicture, which draws and
 * encodes into out.
 */
#include "tools/korrin-render/picture.h"

#include "platform/qt/picture_output.h"

bool RenderPicture(PictureFormat format, int width, int height, const PaintFn& paint,
                   QIODevice* out, std::string* error) {
    PictureSettings picture;
    picture.size = QSize(width, height);
    picture.onWhite = true;  // the window colour the view erases to
    picture.creator = QStringLiteral("korrin-render");
    // There is no default case: a new PictureFormat without its own case would leave
    // picture.format unassigned here.
    switch (format) {
        case PictureFormat::Png: picture.format = PictureSettings::Format::kPng; break;
        case PictureFormat::Svg:
            picture.format = PictureSettings::Format::kSvg;
            picture.title = QStringLiteral("korrin-render picture");
            break;
        case PictureFormat::Pdf: picture.format = PictureSettings::Format::kPdf; break;
    }
    // Every result but kWritten ends in the same message, which tells only the size, such as
    // 64x48; on success error stays untouched.
    if (WritePicture(picture, paint, out) == PictureResult::kWritten) return true;
    *error = "cannot make a picture of " + std::to_string(width) + "x" + std::to_string(height) +
             " pixels";
    return false;
}
