#pragma once
// Runs a piece of a test in a child process inside a user and mount
// namespace of its own, where it may mount a small tmpfs or a read-only bind
// mount without root rights outside and without touching the rest of the
// machine: full disks and read-only files for in-process tests of the
// engine. Linux only.

#include <QString>
#include <functional>
#include <optional>

// Forks; the child enters the namespaces, runs `setup` (the mounts; false
// when one fails) and then `work`, whose text comes back here (or a text
// that says how the child ended, when it did not end normally). Nothing
// when the namespaces or the mounts cannot be made on this machine.
std::optional<QString> runInMountNamespace(const std::function<bool()>& setup,
                                           const std::function<QString()>& work);

// Mounts for `setup`: a tmpfs of `sizeKb` on `dir`; `path` bound onto
// itself read-only. False when the mount fails.
bool mountTmpfs(const QString& dir, int sizeKb);
bool mountReadOnly(const QString& path);
