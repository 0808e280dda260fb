#pragma once
// Golden-image comparison for pixel tests. The golden NAME.png lives in the test's data folder
// and is compared pixel by pixel (colour only, exact). With KORRIN_UPDATE_GOLDEN=1 in the
// environment the image is written as the new golden instead, on purpose only, and looked at
// before it is committed.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

// On a mismatch writes NAME.actual.png (the image) and NAME.diff.png (equal pixels faded,
// differing ones red) into outputDir and fails with their paths and the first difference.
testing::AssertionResult MatchesGolden(const QImage& image, const QString& goldenDir,
                                       const QString& outputDir, const QString& name);
