#pragma once
// Folders that belong to this user alone; one implementation per platform
// (private_folder_posix.cpp, private_folder_windows.cpp). None of these
// follows a symbolic link, so a link planted under an expected name leads
// nowhere.

#include <QString>

// Creates `path` as a new folder that only this user may enter, read or
// write. False when anything exists there already or it cannot be made.
bool createPrivateFolder(const QString& path);

// True when `path` is itself a folder (not a link to one) owned by this
// user.
bool isOwnFolder(const QString& path);

// Removes the files in the own folder at `path`, then the folder. False,
// touching nothing, when `path` is not an own folder (isOwnFolder()).
bool removeOwnFolder(const QString& path);
