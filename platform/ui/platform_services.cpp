// What the platform installs before the application starts: the icons of dialog templates come
// from the program's icon resources.

#include <QIcon>

#include "platform/ui/dialog.h"
#include "platform/ui/resource_icon.h"
#include "platform/ui/winapp.h"

void InstallPlatformServices() {
    SetDialogIconProvider([](int id) {
        const QIcon* icon = id > 0 ? LoadResourceIcon(static_cast<UINT>(id)) : nullptr;
        return icon != nullptr ? *icon : QIcon();
    });
}
