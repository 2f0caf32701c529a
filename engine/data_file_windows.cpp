#include "engine/data_file.h"

#ifdef Q_OS_WIN

#include <io.h>
#include <windows.h>

bool openRegularFile(const QString& path, QFile& file, QString& error)
{
    // Opening never waits here; what was opened must be a file on a disk
    // (not a pipe or a device such as CON).
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const HANDLE handle = HANDLE(_get_osfhandle(file.handle()));
    BY_HANDLE_FILE_INFORMATION facts;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &facts)
        || (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        file.close();
        error = QStringLiteral("not a regular file");
        return false;
    }
    return true;
}

#endif
