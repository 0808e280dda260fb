#pragma once
// Shared between the fault table's entry point and its cases.

// Whether the process has a mount namespace of its own, where the cases may mount tmpfs and FUSE
// filesystems and make device nodes on them.
extern bool g_privateMounts;
