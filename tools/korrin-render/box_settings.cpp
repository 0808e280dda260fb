/*
 * Carries command-line settings into a box through the dialog's record. The title is converted and
 * measured first, so a refusal comes before either store; after that each round loads the box,
 * overwrites only the given members and stores the whole record.
 */
#include "tools/korrin-render/box_settings.h"

#include <QList>
#include <QString>

#include "dialogs/gbox_settings.h"

namespace {

// Goes through UCS-4 so that a character beyond 16 bits is one element and becomes one '?', not
// two. The length checked later therefore counts characters, not the bytes given.
CString TitleText(const std::string& given) {
    std::string latin1;
    for (const char32_t c :
         QString::fromLocal8Bit(given.data(), static_cast<qsizetype>(given.size())).toUcs4()) {
        latin1 += c <= 0xFF ? static_cast<char>(c) : '?';
    }
    return CString(std::string_view(latin1));
}

}  // namespace

bool ApplyBoxOptions(const BoxOptions& options, GBox& box, std::string* error) {
    if (!options.Any()) return true;
    CString title;
    if (options.title) {
        title = TitleText(*options.title);
        if (title.GetLength() > GBoxSettings::kTitleChars) {
            *error = "--title takes at most " + std::to_string(GBoxSettings::kTitleChars) +
                     " characters, not " + std::to_string(title.GetLength());
            return false;
        }
    }

    GBoxSettings settings;
    if (options.roundScales) {
        settings.LoadFromBox(box);
        settings.m_checkRoundScales = *options.roundScales ? 1 : 0;
        settings.StoreToBox(&box);
    }

    // Loads again because the first store may have changed the box: the record must carry the new
    // round-scales flag into the second store, or the old one would be written back.
    settings.LoadFromBox(box);
    if (const auto& p = options.percent) {
        settings.m_pctLeft = (*p)[0];
        settings.m_pctTop = (*p)[1];
        settings.m_pctRight = (*p)[2];
        settings.m_pctBottom = (*p)[3];
    }
    if (const auto& w = options.world) {
        settings.m_worldXMin = (*w)[0];
        settings.m_worldYMin = (*w)[1];
        settings.m_worldXMax = (*w)[2];
        settings.m_worldYMax = (*w)[3];
    }
    if (const auto& t = options.ticks) {
        settings.m_tickXNumber = (*t)[0];
        settings.m_tickYNumber = (*t)[1];
        settings.m_tickXWidth = (*t)[2];
        settings.m_tickYWidth = (*t)[3];
        settings.m_tickXDigits = (*t)[4];
        settings.m_tickYDigits = (*t)[5];
    }
    if (options.title) settings.m_titleText = title;
    // An option not given leaves the member as loaded, so the box keeps its own setting.
    auto check = [](const std::optional<bool>& given, int& member) {
        if (given) member = *given ? 1 : 0;
    };
    check(options.showTicks, settings.m_checkShowTicks);
    check(options.showLabels, settings.m_checkShowLabels);
    check(options.fatBorder, settings.m_checkFatBorder);
    check(options.visible, settings.m_checkVisible);
    settings.StoreToBox(&box);
    return true;
}
