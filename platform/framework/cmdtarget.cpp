/*
 * Finds a message's handler by walking the tables from the virtual GetMessageMap down to the empty
 * root, then calls it through the entry's invoke pointer. DispatchMessage and OnCmdMsg share
 * FindEntry, so an entry in a derived class hides its base's.
 */
#include "platform/framework/cmdtarget.h"

CCmdTarget::~CCmdTarget() = default;

const MessageMap* CCmdTarget::GetMessageMap() const {
    static const MessageMap root{nullptr, {}};
    return &root;
}

const MessageEntry* CCmdTarget::FindEntry(UINT message, UINT id) const {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
        for (const MessageEntry& entry : map->entries) {
            // Only commands compare the id; other messages match on their number alone.
            if (entry.message == message && (message != WM_COMMAND || entry.id == id)) {
                return &entry;
            }
        }
    }
    return nullptr;
}

bool CCmdTarget::DispatchMessage(Message& msg) {
    const MessageEntry* entry = FindEntry(msg.message, msg.id);
    if (entry == nullptr) return false;
    entry->invoke(this, msg);
    return true;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
    const MessageEntry* entry = FindEntry(WM_COMMAND, id);
    if (entry == nullptr) return FALSE;
    // Any other code returns TRUE without running the handler.
    if (code == CN_COMMAND) {
        Message msg;
        msg.message = WM_COMMAND;
        msg.id = id;
        msg.code = code;
        entry->invoke(this, msg);
    }
    return TRUE;
}
