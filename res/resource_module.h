#pragma once
// The bench's resource module: the main frame's menu, accelerators, strings, toolbar and icon,
// the About and "GBox settings" dialog templates and the version record. The application
// object hands it to the framework; a tool or a test that loads the frame, runs a dialog by its
// id or reads the version hands it over itself (SetResourceModule, InstallPlatformServices).

#include "platform/framework/resources.h"

extern const ResourceModule kKorrinResources;
