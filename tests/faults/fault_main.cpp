// The fault table's entry point: a private mount namespace where the process may make one, then
// one QApplication for the widget's cases.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QApplication>

#include "fault_table.h"

bool g_privateMounts = false;

int main(int argc, char** argv) {
    // Mounts made from here on are seen by this process and its children alone, and go when the
    // last of them ends, whatever a case leaves behind.
    g_privateMounts = geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
                      mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
