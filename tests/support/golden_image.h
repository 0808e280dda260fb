#pragma once
// Exact comparison of a rendered image with a golden PNG kept beside the tests.
//
// On a mismatch the actual image and a diff (differing pixels red on a faded copy of the golden)
// are written as OUTPUT_DIR/NAME.actual.png and NAME.diff.png, and the failure names them.
// With KORRIN_UPDATE_GOLDEN=1 in the environment the golden is rewritten from the actual image
// instead: only on purpose, and looked at before it is committed.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

::testing::AssertionResult MatchesGolden(const QImage& actual, const std::string& goldenPath,
                                         const std::string& outputDir, const std::string& name);
