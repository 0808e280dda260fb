#pragma once
// What the window framework sets up before a program's windows come up: the program's resource
// module becomes the one resources are looked up in (SetResourceModule), and dialogs show its
// icons. RunApplication calls it with the application object's module; a test or a tool that
// loads frames or runs dialogs without the application object calls it itself.

struct ResourceModule;

// resources must stay alive while it is set (resources.h).
void InstallPlatformServices(const ResourceModule& resources);
