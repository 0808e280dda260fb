/*
 * Points resource lookups and dialog icons at one resource module; an icon id of zero or below
 * gives an empty icon.
 */
#include "platform/ui/platform_services.h"

#include <QIcon>

#include "platform/framework/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/resource_icon.h"

void InstallPlatformServices(const ResourceModule& resources) {
    SetResourceModule(&resources);
    SetDialogIconProvider([](int id) {
        const QIcon* icon = id > 0 ? LoadResourceIcon(static_cast<UINT>(id)) : nullptr;
        return icon != nullptr ? *icon : QIcon();
    });
}
