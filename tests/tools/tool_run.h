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

// The environment is this program's, with the variables of `environment` ("NAME=VALUE") set;
// "NAME=" leaves one empty, which programs take as not set.
inline ToolRun RunRender(const QStringList& args, const QStringList& environment = {}) {
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& v : environment) {
        variables.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    }
    process.setProcessEnvironment(variables);
    process.start(QStringLiteral(KORRIN_RENDER), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return ToolRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   process.readAllStandardOutput().toStdString(),
                   process.readAllStandardError().toStdString()};
}
