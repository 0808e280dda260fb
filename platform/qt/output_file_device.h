#pragma once
// A QIODevice that writes into an OutputFile (platform/files/output_file.h), so that Qt's
// encoders (the PNG writer, the PDF writer, the SVG writer) write a picture straight into the
// file that replaces the target whole or not at all.
//
// It is open for writing from its construction, sequential and unbuffered: each write goes to
// the file's own buffer at once. A write the file refuses returns -1 (an encoder then fails, or
// goes on and the failure shows at the file's Commit); the file keeps the reason. The device
// does not commit: the caller finishes and commits the file once the picture is complete.

#include <QIODevice>

#include "platform/qt/qt_export.h"

class OutputFile;

class KORRIN_QT_EXPORT OutputFileDevice : public QIODevice {
public:
    explicit OutputFileDevice(OutputFile* file);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    OutputFile* m_file;
};
