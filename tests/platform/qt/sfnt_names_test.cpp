// Renaming a font file: the name records that name the family or face are rewritten on the
// platforms that hold them, every other byte of the file stays, and the table directory and
// checksums describe the new file. Fonts made here from a few tables, so every byte is known.

#include "platform/qt/sfnt_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Record {
    uint16_t platform, encoding, language, id;
    std::string text;  // as stored: UTF-16BE on platforms 0 and 3

    friend bool operator==(const Record&, const Record&) = default;
};

void Put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
    s.push_back(static_cast<char>(v & 0xFF));
}

void Put32(std::string& s, uint32_t v) {
    Put16(s, v >> 16);
    Put16(s, v & 0xFFFF);
}

uint32_t Get16(const std::string& s, size_t at) {
    return (uint32_t{static_cast<unsigned char>(s.at(at))} << 8) |
           static_cast<unsigned char>(s.at(at + 1));
}

uint32_t Get32(const std::string& s, size_t at) { return (Get16(s, at) << 16) | Get16(s, at + 2); }

std::string Utf16(const std::string& ascii) {
    std::string out;
    for (const char c : ascii) Put16(out, static_cast<unsigned char>(c));
    return out;
}

// A name table of the format with the records, and one language tag for format 1.
std::string NameTable(const std::vector<Record>& records, uint16_t format = 0) {
    std::string head, text;
    const std::string tag = Utf16("en-GB");
    const size_t size = 6 + 12 * records.size() + (format == 1 ? 2 + 4 : 0);
    Put16(head, format);
    Put16(head, static_cast<uint32_t>(records.size()));
    Put16(head, static_cast<uint32_t>(size));
    for (const Record& r : records) {
        for (const uint32_t v : {r.platform, r.encoding, r.language, r.id}) Put16(head, v);
        Put16(head, static_cast<uint32_t>(r.text.size()));
        Put16(head, static_cast<uint32_t>(text.size()));
        text += r.text;
    }
    if (format == 1) {
        Put16(head, 1);
        Put16(head, static_cast<uint32_t>(tag.size()));
        Put16(head, static_cast<uint32_t>(text.size()));
        text += tag;
    }
    return head + text;
}

struct Table {
    const char* tag;
    std::string data;
};

// An sfnt font of the tables in that order, each at a 4-byte boundary.
std::string Font(const std::vector<Table>& tables) {
    std::string out, data;
    Put32(out, 0x00010000);
    Put16(out, static_cast<uint32_t>(tables.size()));
    Put16(out, 0);  // the search hints are not read
    Put16(out, 0);
    Put16(out, 0);
    const size_t start = 12 + 16 * tables.size();
    for (const Table& t : tables) {
        out.append(t.tag, 4);
        Put32(out, 0);  // the checksums are not read
        Put32(out, static_cast<uint32_t>(start + data.size()));
        Put32(out, static_cast<uint32_t>(t.data.size()));
        data += t.data;
        data.resize((data.size() + 3) / 4 * 4, '\0');
    }
    return out + data;
}

// The bytes of the table a font's directory points to, empty when there is none.
std::string TableOf(const std::string& font, const char* tag, uint32_t* checksum = nullptr) {
    for (size_t i = 0, n = Get16(font, 4); i < n; ++i) {
        const size_t at = 12 + 16 * i;
        if (font.compare(at, 4, tag) != 0) continue;
        if (checksum != nullptr) *checksum = Get32(font, at + 4);
        return font.substr(Get32(font, at + 8), Get32(font, at + 12));
    }
    return {};
}

std::vector<Record> RecordsOf(const std::string& table) {
    std::vector<Record> records;
    const size_t strings = Get16(table, 4);
    for (size_t i = 0, n = Get16(table, 2); i < n; ++i) {
        const size_t at = 6 + 12 * i;
        records.push_back(Record{
            static_cast<uint16_t>(Get16(table, at)), static_cast<uint16_t>(Get16(table, at + 2)),
            static_cast<uint16_t>(Get16(table, at + 4)),
            static_cast<uint16_t>(Get16(table, at + 6)),
            table.substr(strings + Get16(table, at + 10), Get16(table, at + 8))});
    }
    return records;
}

uint32_t Checksum(const std::string& bytes) {
    uint32_t sum = 0;
    std::string padded = bytes;
    padded.resize((padded.size() + 3) / 4 * 4, '\0');
    for (size_t i = 0; i < padded.size(); i += 4) sum += Get32(padded, i);
    return sum;
}

const FontNames kNames{"Korrin Sans", "Bold Italic"};
const std::string kOutlines = "outlines, kept byte for byte";
const std::string kHead(54, '\x01');  // a head table's size; its checksum adjustment at 8

TEST(SfntNames, FamilyAndFaceNamesAreRewrittenAndTheRestIsKept) {
    const std::vector<Record> records = {
        {1, 0, 0, 1, "Old Sans"},
        {1, 0, 0, 2, "Bold Italic"},
        {1, 0, 0, 6, "OldSans-BoldItalic"},
        {2, 0, 0, 1, "Old Sans"},  // ISO platform: neither rewritten nor kept
        {3, 1, 0x409, 0, Utf16("(c) the makers")},
        {3, 1, 0x409, 1, Utf16("Old Sans")},
        {3, 1, 0x409, 3, Utf16("Makers: Old Sans Bold Italic: 2.1")},
        {3, 1, 0x409, 4, Utf16("Old Sans Bold Italic")},
        {3, 1, 0x409, 13, Utf16("the licence")},
        {3, 1, 0x409, 16, Utf16("Old Sans")},
        {3, 1, 0x40C, 1, Utf16("Vieux Sans")},
    };
    const std::string font =
        Font({{"glyf", kOutlines}, {"head", kHead}, {"name", NameTable(records)}});
    const std::optional<std::string> renamed = WithFontNames(font, kNames);
    ASSERT_TRUE(renamed.has_value());

    const std::vector<Record> expected = {
        {1, 0, 0, 1, "Korrin Sans"},
        {1, 0, 0, 2, "Bold Italic"},
        {1, 0, 0, 6, "KorrinSans-BoldItalic"},
        {3, 1, 0x409, 0, Utf16("(c) the makers")},
        {3, 1, 0x409, 1, Utf16("Korrin Sans")},
        {3, 1, 0x409, 3, Utf16("Korrin Sans Bold Italic")},
        {3, 1, 0x409, 4, Utf16("Korrin Sans Bold Italic")},
        {3, 1, 0x409, 13, Utf16("the licence")},
        {3, 1, 0x409, 16, Utf16("Korrin Sans")},
        {3, 1, 0x40C, 1, Utf16("Korrin Sans")},
    };
    uint32_t nameChecksum = 0;
    const std::string table = TableOf(*renamed, "name", &nameChecksum);
    EXPECT_EQ(Get16(table, 0), 0u);
    EXPECT_EQ(RecordsOf(table), expected);
    EXPECT_EQ(nameChecksum, Checksum(table));

    // The new table follows the old file, which is kept but for the directory's name entry and
    // the checksum adjustment in head; the whole file then sums to the sfnt's magic number.
    EXPECT_EQ(renamed->size() % 4, 0u);
    EXPECT_GE(Get32(*renamed, 12 + 2 * 16 + 8), font.size());
    EXPECT_EQ(TableOf(*renamed, "glyf"), kOutlines);
    EXPECT_EQ(TableOf(*renamed, "head").substr(12), kHead.substr(12));
    EXPECT_EQ(renamed->substr(0, 12 + 2 * 16), font.substr(0, 12 + 2 * 16));
    EXPECT_EQ(Checksum(*renamed), 0xB1B0AFBAu);
}

TEST(SfntNames, LanguageTagRecordsAreLeftOut) {
    const std::vector<Record> records = {
        {3, 1, 0x409, 1, Utf16("Old Sans")},
        {3, 1, 0x8000, 1, Utf16("Old Sans, tagged")},
        {3, 1, 0x8000, 13, Utf16("the licence, tagged")},
    };
    const std::optional<std::string> renamed =
        WithFontNames(Font({{"name", NameTable(records, 1)}}), kNames);
    ASSERT_TRUE(renamed.has_value());
    const std::string table = TableOf(*renamed, "name");
    EXPECT_EQ(Get16(table, 0), 0u);
    EXPECT_EQ(RecordsOf(table), (std::vector<Record>{{3, 1, 0x409, 1, Utf16("Korrin Sans")}}));
}

TEST(SfntNames, WhatIsNotASingleFontGivesNothing) {
    const std::string name = NameTable({{3, 1, 0x409, 1, Utf16("Old Sans")}});
    const std::string good = Font({{"name", name}});
    std::string collection = good;
    collection.replace(0, 4, "ttcf");
    std::string tableBeyondTheEnd = good;
    tableBeyondTheEnd.resize(good.size() - 8);
    std::string recordBeyondItsTable = name;
    recordBeyondItsTable[6 + 8 + 1] = '\x7F';  // the record's length
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"Empty", ""},
        {"ShorterThanTheHeader", good.substr(0, 11)},
        {"Collection", collection},
        {"DirectoryBeyondTheEnd", good.substr(0, 20)},
        {"TableBeyondTheEnd", tableBeyondTheEnd},
        {"NoNameTable", Font({{"glyf", kOutlines}})},
        {"NameTableWithoutItsHeader", Font({{"name", std::string(2, '\0')}})},
        {"RecordBeyondItsTable", Font({{"name", recordBeyondItsTable}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WithFontNames(c.file, kNames).has_value());
    }
    EXPECT_TRUE(WithFontNames(good, kNames).has_value());
}

}  // namespace
