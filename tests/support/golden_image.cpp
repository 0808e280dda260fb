#include "tests/support/golden_image.h"

#include <QDir>

namespace {

QImage Opaque(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

}  // namespace

testing::AssertionResult MatchesGolden(const QImage& image, const QString& goldenDir,
                                       const QString& outputDir, const QString& name) {
    const QString goldenPath = QDir(goldenDir).filePath(name + ".png");
    if (qEnvironmentVariable("KORRIN_UPDATE_GOLDEN") == QLatin1String("1")) {
        QDir().mkpath(goldenDir);
        if (!Opaque(image).save(goldenPath, "PNG")) {
            return testing::AssertionFailure() << "cannot write " << goldenPath.toStdString();
        }
        return testing::AssertionSuccess() << "golden written: " << goldenPath.toStdString();
    }

    const QImage golden(goldenPath);
    if (golden.isNull()) {
        return testing::AssertionFailure() << "no golden " << goldenPath.toStdString()
                                           << " (make it with KORRIN_UPDATE_GOLDEN=1)";
    }
    const QImage actual = Opaque(image);
    const QImage expected = Opaque(golden);
    QImage diff(actual.size(), QImage::Format_RGB32);
    long differing = expected.size() == actual.size() ? 0 : -1;
    QPoint first(-1, -1);
    if (differing == 0) {
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                const QRgb a = actual.pixel(x, y) & 0xFFFFFFu;
                if (a == (expected.pixel(x, y) & 0xFFFFFFu)) {
                    const int grey = 192 + qGray(a) / 4;
                    diff.setPixel(x, y, qRgb(grey, grey, grey));
                    continue;
                }
                if (differing++ == 0) first = QPoint(x, y);
                diff.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
        if (differing == 0) return testing::AssertionSuccess();
    } else {
        diff = actual;
    }

    QDir().mkpath(outputDir);
    const QString actualPath = QDir(outputDir).filePath(name + ".actual.png");
    const QString diffPath = QDir(outputDir).filePath(name + ".diff.png");
    actual.save(actualPath, "PNG");
    diff.save(diffPath, "PNG");
    testing::AssertionResult failure = testing::AssertionFailure();
    if (differing < 0) {
        failure << "size " << actual.width() << "x" << actual.height() << " instead of "
                << expected.width() << "x" << expected.height();
    } else {
        failure << differing << " pixels differ, the first at (" << first.x() << ", "
                << first.y() << ")";
    }
    return failure << "\n  actual: " << actualPath.toStdString()
                   << "\n  diff:   " << diffPath.toStdString();
}
