// The bench's resources as the frame reads them: the pictures of the toolbar and the icon,
// the split of command strings into prompt and tool tip, the keys of the accelerator table and
// the version record.

#include "platform/framework/resources.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <set>

#include "platform/ui/command_actions.h"
#include "res/resource.h"
#include "res/resource_module.h"

namespace {

// The lookups below go through the framework, as the frame's do.
class Resources : public testing::Test {
protected:
    void SetUp() override { SetResourceModule(&kKorrinResources); }
    void TearDown() override { SetResourceModule(nullptr); }
};

int ColourCount(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

TEST_F(Resources, PicturesHaveTheirSizesAndAtMostSixteenColours) {
    const ToolBarData* toolBar = FindToolBar(IDR_MAINFRAME);
    ASSERT_NE(toolBar, nullptr);
    const QImage strip = QPixmap(toolBar->bitmap).toImage();
    EXPECT_EQ(strip.size(), QSize(96, 15));
    EXPECT_LE(ColourCount(strip), 16);
    int buttons = 0;
    for (const UINT id : toolBar->items) buttons += id != ID_SEPARATOR ? 1 : 0;
    EXPECT_LE(buttons * toolBar->buttonWidth, strip.width());  // an image for every button

    const IconData* icon = FindIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->images.size(), 2u);
    const QSize sizes[] = {{32, 32}, {16, 16}};
    for (size_t i = 0; i < 2; ++i) {
        const QImage image = QPixmap(icon->images[i]).toImage();
        EXPECT_EQ(image.size(), sizes[i]);
        EXPECT_LE(ColourCount(image), 16);
    }
}

TEST_F(Resources, CommandStringsSplitIntoPromptAndToolTip) {
    struct Case {
        UINT id;
        const char* prompt;
        const char* tip;
    };
    const Case cases[] = {
        {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard", "Copy"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar", "Toggle ToolBar"},
        {61184, "Change the window size", ""},  // a prompt without a tool tip
        {ID_FILE_PRINT, "", ""},                // no string at all
        {ID_TEST1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CommandActions::PromptOf(c.id), QString::fromLatin1(c.prompt));
        EXPECT_EQ(CommandActions::ToolTipOf(c.id), QString::fromLatin1(c.tip));
    }
}

TEST_F(Resources, AcceleratorKeysBecomeQtKeys) {
    struct Case {
        AccelData accel;
        const char* key;  // in Qt's portable notation; empty for a key Qt is not given
    };
    const Case cases[] = {
        {{FVIRTKEY | FCONTROL, 'C', 0}, "Ctrl+C"},
        {{FVIRTKEY | FALT, VK_BACK, 0}, "Alt+Backspace"},
        {{FVIRTKEY | FSHIFT, VK_DELETE, 0}, "Shift+Del"},
        {{FVIRTKEY | FCONTROL, VK_INSERT, 0}, "Ctrl+Ins"},
        {{FVIRTKEY, VK_F1 + 5, 0}, "F6"},
        {{FVIRTKEY | FSHIFT, VK_F1 + 5, 0}, "Shift+F6"},
        {{FVIRTKEY | FCONTROL | FSHIFT, '7', 0}, "Ctrl+Shift+7"},
        {{FVIRTKEY, 0x90, 0}, ""},  // a key without a Qt counterpart here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CommandActions::KeyOf(c.accel).toString(QKeySequence::PortableText),
                  QString::fromLatin1(c.key));
    }
    // Every key of the bench's table is one Qt knows.
    const AccelTableData* table = FindAccelerators(IDR_MAINFRAME);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->entries.size(), 10u);
    for (const AccelData& a : table->entries) EXPECT_FALSE(CommandActions::KeyOf(a).isEmpty());
}

TEST_F(Resources, VersionRecordNamesTheProgram) {
    const VersionData* version = GetResourceModule()->version;
    ASSERT_NE(version, nullptr);
    const WORD want[4] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(version->fileVersion[i], want[i]);
        EXPECT_EQ(version->productVersion[i], want[i]);
    }
    EXPECT_STREQ(version->block, "040904B0");
    EXPECT_STREQ(FileVersionText().c_str(), "1.0.0.1");
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"FileDescription", "korrin MFC Application"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "korrin"},
        {"OriginalFilename", "korrin.EXE"},
        {"ProductName", "korrin Application"},
        {"ProductVersion", "1, 0, 0, 1"},
        {"CompanyName", ""},
        {"LegalTrademarks", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const char* value = FindVersionString(c.key);
        ASSERT_NE(value, nullptr);
        EXPECT_STREQ(value, c.value);
    }
    EXPECT_NE(FindVersionString("LegalCopyright"), nullptr);
    EXPECT_EQ(FindVersionString("NoSuchKey"), nullptr);
}

}  // namespace
