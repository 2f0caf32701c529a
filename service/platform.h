#pragma once
// The few operating-system calls the listener needs; one implementation per
// platform (platform_posix.cpp, platform_windows.cpp).

#include <QtGlobal>

// Raises this process's soft limit of open files to its hard limit, so that
// connections and validations do not run out of descriptors early. Returns
// the soft limit now in force, or -1 where the platform has none.
int raiseOpenFileLimit();

// The soft limit of open files, or -1 where the platform has none.
int openFileLimit();

// Closes a native socket descriptor that no socket object took over.
void closeSocketDescriptor(qintptr descriptor);
