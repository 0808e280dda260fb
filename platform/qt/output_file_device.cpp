/*
 * Hands each write to the OutputFile, which stays the caller's and must outlive the device; reads
 * fail.
 */
#include "platform/qt/output_file_device.h"

#include <string_view>

#include "platform/files/output_file.h"

OutputFileDevice::OutputFileDevice(OutputFile* file) : m_file(file) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 OutputFileDevice::readData(char*, qint64) { return -1; }

qint64 OutputFileDevice::writeData(const char* data, qint64 size) {
    if (size < 0) return -1;
    // The whole size or -1, with no partial count.
    return m_file->Write(std::string_view(data, static_cast<size_t>(size))) ? size : -1;
}
