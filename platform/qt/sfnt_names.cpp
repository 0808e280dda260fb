#include "platform/qt/sfnt_names.h"

#include <cstddef>
#include <cstdint>

namespace {

// The sfnt layout: a 12-byte header (version, table count, search hints), then 16 bytes per
// table (tag, checksum, offset, length); all numbers big-endian.
constexpr size_t kHeaderSize = 12;
constexpr size_t kTableEntrySize = 16;
// The name table: format, record count, offset of the strings; then 12 bytes per record
// (platform, encoding, language, name ID, length, offset into the strings).
constexpr size_t kNameHeaderSize = 6;
constexpr size_t kNameRecordSize = 12;
constexpr uint32_t kChecksumMagic = 0xB1B0AFBA;  // what a whole font file sums to
constexpr size_t kHeadAdjustmentOffset = 8;      // checkSumAdjustment within `head`

constexpr uint16_t kPlatformUnicode = 0;
constexpr uint16_t kPlatformMacintosh = 1;
constexpr uint16_t kPlatformWindows = 3;
constexpr uint16_t kFirstLanguageTag = 0x8000;

uint16_t Read16(std::string_view s, size_t at) {
    return static_cast<uint16_t>((static_cast<unsigned char>(s[at]) << 8) |
                                 static_cast<unsigned char>(s[at + 1]));
}

uint32_t Read32(std::string_view s, size_t at) {
    return (uint32_t{Read16(s, at)} << 16) | Read16(s, at + 2);
}

void Put16(std::string& s, size_t at, uint16_t v) {
    s[at] = static_cast<char>(v >> 8);
    s[at + 1] = static_cast<char>(v & 0xFF);
}

void Put32(std::string& s, size_t at, uint32_t v) {
    Put16(s, at, static_cast<uint16_t>(v >> 16));
    Put16(s, at + 2, static_cast<uint16_t>(v & 0xFFFF));
}

void Append16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v >> 8));
    s.push_back(static_cast<char>(v & 0xFF));
}

void PadTo4(std::string& s) { s.resize((s.size() + 3) / 4 * 4, '\0'); }

// The sum of the big-endian 32-bit words of the bytes, the last word padded with zeros.
uint32_t Checksum(std::string_view bytes) {
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) {
            const unsigned char b =
                i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0;
            word = (word << 8) | b;
        }
        sum += word;
    }
    return sum;
}

struct TableEntry {
    size_t at = 0;  // of the entry in the directory
    size_t offset = 0;
    size_t length = 0;
};

// The new text of a rewritten record, or nothing for a record that keeps its text.
std::optional<std::string> NewName(uint16_t nameId, const FontNames& names) {
    std::string family(names.family);
    switch (nameId) {
        case 1:
        case 16:
        case 21: return family;
        case 3:
        case 4:
        case 18: return family.append(" ").append(names.style);
        case 6: {
            std::string postScript;
            for (const char c : family.append("-").append(names.style)) {
                if (c != ' ') postScript.push_back(c);
            }
            return postScript;
        }
        default: return std::nullopt;
    }
}

// The name table rebuilt with the new names, or nothing when the table is malformed.
std::optional<std::string> RebuiltNameTable(std::string_view table, const FontNames& names) {
    if (table.size() < kNameHeaderSize) return std::nullopt;
    const uint16_t count = Read16(table, 2);
    const size_t strings = Read16(table, 4);
    if (kNameHeaderSize + size_t{count} * kNameRecordSize > table.size()) return std::nullopt;

    std::string records;
    std::string text;
    uint16_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kNameHeaderSize + i * kNameRecordSize;
        const uint16_t platform = Read16(table, at);
        const uint16_t language = Read16(table, at + 4);
        const uint16_t nameId = Read16(table, at + 6);
        const size_t length = Read16(table, at + 8);
        const size_t offset = strings + Read16(table, at + 10);
        if (offset + length > table.size()) return std::nullopt;
        if (language >= kFirstLanguageTag) continue;  // its tag goes with format 1

        std::string bytes;
        if (const std::optional<std::string> name = NewName(nameId, names)) {
            if (platform == kPlatformUnicode || platform == kPlatformWindows) {
                for (const char c : *name) Append16(bytes, static_cast<unsigned char>(c));
            } else if (platform == kPlatformMacintosh) {
                bytes = *name;
            } else {
                continue;
            }
        } else {
            bytes = table.substr(offset, length);
        }
        if (text.size() + bytes.size() > UINT16_MAX) return std::nullopt;
        records.append(table.substr(at, 8));  // platform, encoding, language, name ID
        Append16(records, static_cast<uint16_t>(bytes.size()));
        Append16(records, static_cast<uint16_t>(text.size()));
        text += bytes;
        ++kept;
    }

    std::string rebuilt;
    Append16(rebuilt, 0);  // format 0: no language tags
    Append16(rebuilt, kept);
    Append16(rebuilt, static_cast<uint16_t>(kNameHeaderSize + records.size()));
    return rebuilt + records + text;
}

}  // namespace

std::optional<std::string> WithFontNames(std::string_view file, const FontNames& names) {
    if (file.size() < kHeaderSize) return std::nullopt;
    const uint32_t version = Read32(file, 0);
    if (version != 0x00010000 && version != 0x4F54544F /* OTTO */ &&
        version != 0x74727565 /* true */) {
        return std::nullopt;
    }
    const size_t tables = Read16(file, 4);
    if (kHeaderSize + tables * kTableEntrySize > file.size()) return std::nullopt;

    std::optional<TableEntry> name;
    std::optional<TableEntry> head;
    for (size_t i = 0; i < tables; ++i) {
        const size_t at = kHeaderSize + i * kTableEntrySize;
        const TableEntry entry{at, Read32(file, at + 8), Read32(file, at + 12)};
        if (entry.offset > file.size() || entry.length > file.size() - entry.offset) {
            return std::nullopt;
        }
        const std::string_view tag = file.substr(at, 4);
        if (tag == "name") name = entry;
        if (tag == "head" && entry.length >= kHeadAdjustmentOffset + 4) head = entry;
    }
    if (!name) return std::nullopt;
    const std::optional<std::string> table =
        RebuiltNameTable(file.substr(name->offset, name->length), names);
    if (!table) return std::nullopt;

    std::string out(file);
    PadTo4(out);
    const size_t tableOffset = out.size();
    if (tableOffset + table->size() > UINT32_MAX) return std::nullopt;
    out += *table;
    PadTo4(out);
    Put32(out, name->at + 4, Checksum(*table));
    Put32(out, name->at + 8, static_cast<uint32_t>(tableOffset));
    Put32(out, name->at + 12, static_cast<uint32_t>(table->size()));
    if (head) {
        const size_t adjustment = head->offset + kHeadAdjustmentOffset;
        Put32(out, adjustment, 0);
        Put32(out, adjustment, kChecksumMagic - Checksum(out));
    }
    return out;
}
