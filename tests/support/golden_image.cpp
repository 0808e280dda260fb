/*
 * Brings both pictures to RGB32 and walks them once, which yields the diff picture and the count
 * that decides the result. The walk also runs when the golden is absent or of another size, so
 * those failures get a diff too.
 */
#include "tests/support/golden_image.h"

#include <QColor>
#include <cstdlib>
#include <cstring>

namespace {

bool UpdateRequested() {
    // Just the exact value 1 asks for a rewrite; 0, true or an empty value still compares.
    const char* flag = std::getenv("KORRIN_UPDATE_GOLDEN");
    return flag != nullptr && std::strcmp(flag, "1") == 0;
}

QImage DiffImage(const QImage& golden, const QImage& actual, long long* differing) {
    QImage diff(actual.size(), QImage::Format_RGB32);
    *differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            // White stands in where the golden has no pixel, so white parts of a larger picture
            // count as equal.
            const QRgb g = golden.valid(x, y) ? golden.pixel(x, y) : qRgb(255, 255, 255);
            if ((a & 0xFFFFFFu) != (g & 0xFFFFFFu)) {
                ++*differing;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                // Squeezes 0..255 into 192..255: black becomes 192, white 192 + 63 = 255.
                const int grey = 192 + qGray(g) / 4;
                diff.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    }
    return diff;
}

}  // namespace

::testing::AssertionResult MatchesGolden(const QImage& actualIn, const std::string& goldenPath,
                                         const std::string& outputDir, const std::string& name) {
    const QImage actual = actualIn.convertToFormat(QImage::Format_RGB32);
    // Comes before the golden is read, so a first golden can be made where none exists.
    if (UpdateRequested()) {
        if (!actual.save(QString::fromStdString(goldenPath), "PNG")) {
            return ::testing::AssertionFailure() << "cannot write golden " << goldenPath;
        }
        return ::testing::AssertionSuccess() << "golden rewritten: " << goldenPath;
    }

    QImage golden(QString::fromStdString(goldenPath));
    if (!golden.isNull()) golden = golden.convertToFormat(QImage::Format_RGB32);

    long long differing = 0;
    const bool sameSize = !golden.isNull() && golden.size() == actual.size();
    const QImage diff = DiffImage(golden, actual, &differing);
    // A count of 0 is not enough: the walk covers the actual picture's area, so a 10x10 golden
    // whose top left 8x8 part equals an 8x8 picture also gives 0.
    if (sameSize && differing == 0) return ::testing::AssertionSuccess();

    const std::string actualPath = outputDir + "/" + name + ".actual.png";
    const std::string diffPath = outputDir + "/" + name + ".diff.png";
    actual.save(QString::fromStdString(actualPath), "PNG");
    diff.save(QString::fromStdString(diffPath), "PNG");
    auto failure = ::testing::AssertionFailure();
    if (golden.isNull()) {
        failure << "no golden image at " << goldenPath;
    } else if (!sameSize) {
        failure << "size " << actual.width() << "x" << actual.height()
                << " differs from the golden's " << golden.width() << "x" << golden.height();
    } else {
        failure << differing << " pixels differ from " << goldenPath;
    }
    return failure << "\n  actual: " << actualPath << "\n  diff:   " << diffPath;
}
