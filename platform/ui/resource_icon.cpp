/*
 * Builds a QIcon from the resource's XPM images on the first request and serves later ones from a
 * cache; an id without an icon is looked up again each time.
 */
#include "platform/ui/resource_icon.h"

#include <QIcon>
#include <QPixmap>
#include <deque>
#include <utility>

#include "platform/framework/resources.h"

const QIcon* LoadResourceIcon(UINT id) {
    static std::deque<std::pair<UINT, QIcon>> icons;  // a deque keeps the icons where they are
    for (const auto& [iconId, icon] : icons) {
        if (iconId == id) return &icon;
    }
    const IconData* data = FindIcon(id);
    if (data == nullptr) return nullptr;
    QIcon icon;
    for (const char* const* image : data->images) icon.addPixmap(QPixmap(image));
    icons.emplace_back(id, icon);
    return &icons.back().second;
}
