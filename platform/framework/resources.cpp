/*
 * Keeps one pointer to the current ResourceModule for the whole process and answers lookups by
 * scanning that module's tables. The module is not copied, so the pointers returned lead into its
 * own data and last no longer than that data.
 */
#include "platform/framework/resources.h"

#include <cstring>

namespace {

const ResourceModule* g_module = nullptr;

// Serves the tables whose items carry their own id; the result is the address of the item in the
// table.
template <typename T>
const T* FindById(std::span<const T> items, UINT id) {
    for (const T& item : items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

}  // namespace

void SetResourceModule(const ResourceModule* module) { g_module = module; }

const ResourceModule* GetResourceModule() { return g_module; }

const char* FindString(UINT id) {
    if (g_module == nullptr) return nullptr;
    const StringData* s = FindById(g_module->strings, id);
    return s != nullptr ? s->text : nullptr;
}

const MenuData* FindMenu(UINT id) {
    return g_module != nullptr ? FindById(g_module->menus, id) : nullptr;
}

const AccelTableData* FindAccelerators(UINT id) {
    return g_module != nullptr ? FindById(g_module->accelerators, id) : nullptr;
}

const ToolBarData* FindToolBar(UINT id) {
    return g_module != nullptr ? FindById(g_module->toolbars, id) : nullptr;
}

const IconData* FindIcon(UINT id) {
    return g_module != nullptr ? FindById(g_module->icons, id) : nullptr;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    if (g_module == nullptr) return nullptr;
    // This table holds pointers, which FindById cannot compare by item.id. Each is dereferenced
    // unchecked, so none may be null.
    for (const DialogTemplate* t : g_module->dialogs) {
        if (t->id == id) return t;
    }
    return nullptr;
}

CString FileVersionText() {
    if (g_module == nullptr || g_module->version == nullptr) return CString();
    const WORD* v = g_module->version->fileVersion;
    return FormatText("%u.%u.%u.%u", unsigned{v[0]}, unsigned{v[1]}, unsigned{v[2]},
                      unsigned{v[3]});
}

const char* FindVersionString(const char* key) {
    if (g_module == nullptr || g_module->version == nullptr || key == nullptr) return nullptr;
    for (const VersionString& s : g_module->version->strings) {
        // The match is exact, including upper and lower case.
        if (std::strcmp(s.key, key) == 0) return s.value;
    }
    return nullptr;
}
