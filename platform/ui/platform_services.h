#pragma once
// What the window framework sets up before a program's windows come up: dialogs show the icons
// of the resource module. RunApplication calls it; tests and tools that show dialogs without
// the application object call it themselves.

void InstallPlatformServices();
