// The bench's resource module as the framework finds things in it: the dialogs by their ids,
// and no id twice in a table (the first entry would hide the second).

#include "res/resource_module.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <type_traits>

#include "res/about_template.h"
#include "res/dlg_gbox_template.h"

namespace {

template <typename T>
std::string RepeatedIds(std::span<const T> table) {
    std::set<UINT> seen;
    std::string repeated;
    for (const T& entry : table) {
        UINT id;
        if constexpr (std::is_pointer_v<T>) {
            id = entry->id;
        } else {
            id = entry.id;
        }
        if (!seen.insert(id).second) repeated += std::to_string(id) + " ";
    }
    return repeated;
}

TEST(ResourceModule, EveryTableHoldsAnIdOnce) {
    const ResourceModule& m = kKorrinResources;
    EXPECT_EQ(RepeatedIds(m.strings), "");
    EXPECT_EQ(RepeatedIds(m.menus), "");
    EXPECT_EQ(RepeatedIds(m.accelerators), "");
    EXPECT_EQ(RepeatedIds(m.toolbars), "");
    EXPECT_EQ(RepeatedIds(m.icons), "");
    EXPECT_EQ(RepeatedIds(m.dialogs), "");
}

TEST(ResourceModule, DialogsAreFoundByTheirIdsOnceHandedOver) {
    EXPECT_EQ(FindDialogTemplate(IDD_GBOX), nullptr);  // nothing before the module is set
    SetResourceModule(&kKorrinResources);
    EXPECT_EQ(FindDialogTemplate(IDD_ABOUTBOX), &kAboutTemplate);
    EXPECT_EQ(FindDialogTemplate(IDD_GBOX), &kGBoxDialogTemplate);
    EXPECT_EQ(FindDialogTemplate(4242), nullptr);
    SetResourceModule(nullptr);
}

}  // namespace
