#pragma once
// Runs korrin-render (KORRIN_RENDER, the built program) as its users do and collects the result.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <string>

struct ToolRun {
    int status;  // the exit status, -1 for a crash
    std::string out;
    std::string err;
};

// Runs the tool with the arguments, in the test's environment or the one given, in the test's
// working folder or the one given.
inline ToolRun RunRender(const QStringList& args,
                         const QProcessEnvironment& environment =
                             QProcessEnvironment::systemEnvironment(),
                         const QString& workingFolder = QString()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(KORRIN_RENDER), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return ToolRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   process.readAllStandardOutput().toStdString(),
                   process.readAllStandardError().toStdString()};
}
