// Lookups in the resource module that is set: each kind of resource by id, the version record
// by key, and what they give for an unknown id, without a module and after a swap.

#include "platform/framework/resources.h"

#include <gtest/gtest.h>

namespace {

// Builds a small resource module from constant arrays and checks what the lookup functions find in
// it. The arrays nest, as items in a popup, popups in a bar and a bar in a menu, and kModule
// gathers the tables. The current module is shared state: a test sets it before looking anything
// up, and the fixture clears it afterwards. Most lookups are compared by address, since they must
// return the module's own entries.
constexpr StringData kStrings[] = {{7, "seven"}, {9, "nine"}, {7, "hidden"}};
constexpr MenuItemData kItems[] = {{"&Go", 40}};
constexpr MenuPopupData kBar[] = {{"&File", 0, kItems}};
constexpr MenuData kMenus[] = {{7, kBar}};
constexpr AccelData kKeys[] = {{FVIRTKEY, VK_F1, 40}};
constexpr AccelTableData kAccels[] = {{7, kKeys}};
constexpr UINT kButtons[] = {40};
constexpr const char* kStrip[] = {"1 1 1 1", "a c #000000", "a"};
constexpr ToolBarData kToolBars[] = {{7, 1, 1, kButtons, kStrip}};
constexpr const char* const* kImages[] = {kStrip};
constexpr IconData kIcons[] = {{7, kImages}};
constexpr DialogTemplate kDialog{7, "Seven", 10, 10, "MS Sans Serif", 8, WS_POPUP, {}};
constexpr DialogTemplate kOther{9, "Nine", 10, 10, "MS Sans Serif", 8, WS_POPUP, {}};
constexpr const DialogTemplate* kDialogs[] = {&kDialog, &kOther};
constexpr VersionString kVersionStrings[] = {{"ProductName", "Seven"}, {"CompanyName", ""}};
constexpr VersionData kVersion{{2, 10, 0, 300}, {2, 10, 0, 0}, "040904B0", kVersionStrings};

// The initializers go by position and must keep the member order of ResourceModule.
constexpr ResourceModule kModule{kStrings, kMenus, kAccels, kToolBars, kIcons, kDialogs, &kVersion};

class ResourceLookup : public testing::Test {
protected:
    // Runs after the test body, so no later test starts with a module left set, such as the local
    // one in the swap test.
    void TearDown() override { SetResourceModule(nullptr); }
};

TEST_F(ResourceLookup, KnownIdsGiveTheFirstEntryWithThatId) {
    SetResourceModule(&kModule);
    EXPECT_EQ(GetResourceModule(), &kModule);
    EXPECT_STREQ(FindString(7), "seven");  // the first of the two 7s
    EXPECT_STREQ(FindString(9), "nine");
    EXPECT_EQ(FindMenu(7), &kMenus[0]);
    EXPECT_EQ(FindAccelerators(7), &kAccels[0]);
    EXPECT_EQ(FindToolBar(7), &kToolBars[0]);
    EXPECT_EQ(FindIcon(7), &kIcons[0]);
    EXPECT_EQ(FindDialogTemplate(7), &kDialog);
    EXPECT_EQ(FindDialogTemplate(9), &kOther);
    EXPECT_STREQ(FindVersionString("ProductName"), "Seven");
    EXPECT_STREQ(FindVersionString("CompanyName"), "");
    // The text comes from the first group of four numbers in kVersion; the second would give
    // 2.10.0.0.
    EXPECT_STREQ(FileVersionText().c_str(), "2.10.0.300");
}

TEST_F(ResourceLookup, UnknownIdsNoModuleAndNoVersionGiveNothing) {
    struct Case {
        const char* name;
        const ResourceModule* module;
        UINT id;
    };
    static constexpr ResourceModule kEmpty{};
    // Id 7 exists in kModule, so in the last two rows the null results come from the module and
    // not from the id.
    const Case kCases[] = {
        {"UnknownId", &kModule, 8},
        {"NoModule", nullptr, 7},
        {"EmptyModule", &kEmpty, 7},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetResourceModule(c.module);
        EXPECT_EQ(FindString(c.id), nullptr);
        EXPECT_EQ(FindMenu(c.id), nullptr);
        EXPECT_EQ(FindAccelerators(c.id), nullptr);
        EXPECT_EQ(FindToolBar(c.id), nullptr);
        EXPECT_EQ(FindIcon(c.id), nullptr);
        EXPECT_EQ(FindDialogTemplate(c.id), nullptr);
    }
    // The loop ends with kEmpty set; kModule has to be back for the null results below to depend
    // on the key alone.
    SetResourceModule(&kModule);
    EXPECT_EQ(FindVersionString("NoSuchKey"), nullptr);
    EXPECT_EQ(FindVersionString(nullptr), nullptr);
    // The cast gives both list elements one type, without which the loop's list type could not be
    // deduced.
    for (const ResourceModule* m : {static_cast<const ResourceModule*>(nullptr), &kEmpty}) {
        SetResourceModule(m);
        EXPECT_EQ(FindVersionString("ProductName"), nullptr);
        EXPECT_TRUE(FileVersionText().IsEmpty());
    }
}

TEST_F(ResourceLookup, ASwappedModuleAnswersAtOnce) {
    constexpr const DialogTemplate* kOnlyOther[] = {&kOther};
    // Only the dialogs are named, so the other tables stay empty and string 7 is no longer found
    // after the swap.
    const ResourceModule swapped{.dialogs = kOnlyOther};
    SetResourceModule(&kModule);
    // Looks up 7 before the swap, so that a result remembered from the old module would show up
    // afterwards.
    ASSERT_EQ(FindDialogTemplate(7), &kDialog);
    SetResourceModule(&swapped);
    EXPECT_EQ(FindDialogTemplate(7), nullptr);
    EXPECT_EQ(FindDialogTemplate(9), &kOther);
    EXPECT_EQ(FindString(7), nullptr);
}

}  // namespace
