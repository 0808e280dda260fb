#include "platform/qt/qt_font_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <array>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/files/input_file.h"
#include "platform/gdi/trace_format.h"
#include "platform/qt/sfnt_names.h"

#ifndef KORRIN_FONT_DIR
#error "KORRIN_FONT_DIR names the folder of the font files (set by the build)"
#endif

namespace {

struct FamilyFiles {
    const char* family;      // the program's own name
    const char* fileStem;    // files are STEM-STYLE.ttf
    const char* fileFamily;  // the family the files name themselves
    const char* usedFor;     // the texts drawn in it, for the message about a missing file
};

// Indexed by FontKind.
constexpr FamilyFiles kFamilies[] = {
    {"Korrin Sans", "LiberationSans", "Liberation Sans",
     "sans-serif texts (Arial, dialogs, faces that are not installed)"},
    {"Korrin Serif", "LiberationSerif", "Liberation Serif", "serif texts (Times New Roman)"},
    {"Korrin Mono", "LiberationMono", "Liberation Mono", "monospaced texts (Courier New)"},
};
constexpr size_t kKinds = std::size(kFamilies);

struct StyleFile {
    const char* fileStyle;  // in the file's name
    const char* style;      // in the font's names
    const char* usedFor;    // for the message
};

constexpr StyleFile kStyles[] = {
    {"Regular", "Regular", "regular"},
    {"Bold", "Bold", "bold"},
    {"Italic", "Italic", "italic"},
    {"BoldItalic", "Bold Italic", "bold italic"},
};

// The largest font file read: the faces are some 400 KiB each, the largest fonts of any script
// some tens of MiB.
constexpr size_t kLargestFontFile = size_t{64} << 20;

QString FontFolder() {
    const QString fromEnvironment = qEnvironmentVariable("KORRIN_FONT_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(KORRIN_FONT_DIR) : fromEnvironment;
}

// The path comes from the environment: its bytes outside printable ASCII are shown as \xHH.
void ReportUnloaded(const QString& path, const FamilyFiles& family, const StyleFile& style,
                    const QString& why) {
    const QByteArray name = QFile::encodeName(path);
    const std::string shown = EscapeTraceText(name.toStdString());
    std::fprintf(stderr,
                 "korrin: cannot load the font file %s, used for %s %s: %s; such texts are drawn "
                 "in a substitute face\n",
                 shown.c_str(), style.usedFor, family.usedFor, why.toLocal8Bit().constData());
    std::fflush(stderr);
}

// The bytes of every file that loaded, by kind and style, until TakeFontFileBytes hands them
// over; written once, by the family's loading, and taken under g_takeLock.
std::array<std::array<std::string, std::size(kStyles)>, kKinds> g_fileBytes;
std::mutex g_takeLock;

// Loads one file under the family's own name, keeping its bytes in `kept`; says why not on
// standard error.
bool LoadFile(const QDir& folder, const FamilyFiles& family, const StyleFile& style,
              std::string& kept) {
    const QString path =
        folder.filePath(QStringLiteral("%1-%2.ttf")
                            .arg(QLatin1String(family.fileStem), QLatin1String(style.fileStyle)));
    // Regular files only, opened without waiting: a FIFO or a device named like a font file
    // would otherwise hang the program or feed it without end.
    std::string bytes;
    ReadFailure why;
    if (!ReadWholeFile(QFile::encodeName(path).toStdString(), {kLargestFontFile, 0, true}, &bytes,
                       &why)) {
        const QString reason =
            why.kind == ReadFailure::Kind::kNotRegular ? QStringLiteral("it is not a regular file")
            : why.kind == ReadFailure::Kind::kTooLarge
                ? QStringLiteral("it is larger than %1 bytes").arg(kLargestFontFile)
                : QString::fromStdString(std::system_category().message(why.error));
        ReportUnloaded(path, family, style, reason);
        return false;
    }
    const std::optional<std::string> renamed =
        WithFontNames(bytes, FontNames{family.family, style.style});
    if (!renamed) {
        ReportUnloaded(path, family, style, QStringLiteral("it is not a TrueType font"));
        return false;
    }
    const int id = QFontDatabase::addApplicationFontFromData(QByteArray::fromStdString(*renamed));
    if (id < 0 || QFontDatabase::applicationFontFamilies(id) !=
                      QStringList{QString::fromLatin1(family.family)}) {
        if (id >= 0) QFontDatabase::removeApplicationFont(id);
        ReportUnloaded(path, family, style, QStringLiteral("Qt does not take it as that font"));
        return false;
    }
    kept = std::move(bytes);
    return true;
}

// Whether any of the family's files loaded.
bool LoadFamily(size_t kind) {
    const QDir folder(FontFolder());
    bool any = false;
    for (size_t s = 0; s < std::size(kStyles); ++s) {
        if (LoadFile(folder, kFamilies[kind], kStyles[s], g_fileBytes[kind][s])) any = true;
    }
    return any;
}

}  // namespace

QString FontKindFamily(FontKind kind) {
    // Each family at its first use, once: a program that draws no monospaced text reads none of
    // those files. A call that finds the family loading waits for it.
    static std::array<std::once_flag, kKinds> once;
    static std::array<bool, kKinds> loaded{};
    const auto k = static_cast<size_t>(kind);
    std::call_once(once[k], [k] { loaded[k] = LoadFamily(k); });
    return QString::fromLatin1(loaded[k] ? kFamilies[k].family : kFamilies[k].fileFamily);
}

QString OwnFamilyName(FontKind kind) {
    return QString::fromLatin1(kFamilies[static_cast<size_t>(kind)].family);
}

QString FileFamilyName(FontKind kind) {
    return QString::fromLatin1(kFamilies[static_cast<size_t>(kind)].fileFamily);
}

std::string TakeFontFileBytes(FontKind kind, FontStyle style) {
    FontKindFamily(kind);  // loads the family once
    const std::lock_guard<std::mutex> taking(g_takeLock);
    return std::exchange(g_fileBytes[static_cast<size_t>(kind)][static_cast<size_t>(style)], {});
}
