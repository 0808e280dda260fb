#include "tools/korrin-render/box_settings.h"

#include <QList>
#include <QString>

#include "dialogs/dlggbox.h"

namespace {

constexpr int kTitleChars = 64;  // the dialog's limit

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
        if (title.GetLength() > kTitleChars) {
            *error = "--title takes at most " + std::to_string(kTitleChars) + " characters, not " +
                     std::to_string(title.GetLength());
            return false;
        }
    }

    CDlgGBox dialog;
    if (options.roundScales) {
        dialog.LoadFromBox(box);
        dialog.m_checkRoundScales = *options.roundScales ? 1 : 0;
        dialog.StoreToBox(&box);
    }

    dialog.LoadFromBox(box);
    if (const auto& p = options.percent) {
        dialog.m_pctLeft = (*p)[0];
        dialog.m_pctTop = (*p)[1];
        dialog.m_pctRight = (*p)[2];
        dialog.m_pctBottom = (*p)[3];
    }
    if (const auto& w = options.world) {
        dialog.m_worldXMin = (*w)[0];
        dialog.m_worldYMin = (*w)[1];
        dialog.m_worldXMax = (*w)[2];
        dialog.m_worldYMax = (*w)[3];
    }
    if (const auto& t = options.ticks) {
        dialog.m_tickXNumber = (*t)[0];
        dialog.m_tickYNumber = (*t)[1];
        dialog.m_tickXWidth = (*t)[2];
        dialog.m_tickYWidth = (*t)[3];
        dialog.m_tickXDigits = (*t)[4];
        dialog.m_tickYDigits = (*t)[5];
    }
    if (options.title) dialog.m_titleText = title;
    auto check = [](const std::optional<bool>& given, int& member) {
        if (given) member = *given ? 1 : 0;
    };
    check(options.showTicks, dialog.m_checkShowTicks);
    check(options.showLabels, dialog.m_checkShowLabels);
    check(options.fatBorder, dialog.m_checkFatBorder);
    check(options.visible, dialog.m_checkVisible);
    dialog.StoreToBox(&box);
    return true;
}
