/*
 * Splits a data file into two output files by line number. splitPathsFor names both files in a
 * chosen folder, and writeSplit copies each input line unchanged into one or the other according
 * to a bit array. Neither file is put in place except through its AtomicFile commit.
 */
#include "render/split_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "render/atomic_file.h"
#include "words/file_texts.h"

SplitPaths splitPathsFor(const QString& dataFile, const QString& folder)
{
    const QFileInfo info(dataFile);
    // Only the last suffix counts: "people.list.txt" gives "people.list.invalid.txt", and a name
    // with no suffix gives "people.invalid".
    const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QDir dir(folder);
    return SplitPaths{dir.filePath(info.completeBaseName() + QStringLiteral(".invalid") + extension),
                      dir.filePath(info.completeBaseName() + QStringLiteral(".valid") + extension)};
}

bool writeSplit(const QString& dataFile, const QBitArray& withFindings, const SplitPaths& paths, QString* error)
{
    QFile input(dataFile);
    if (!input.open(QIODevice::ReadOnly)) {
        *error = cannotReadFileText(dataFile, input.errorString());
        return false;
    }
    AtomicFile invalid(paths.invalid);
    AtomicFile valid(paths.valid);
    if (!invalid.open() || !valid.open()) {
        *error = !invalid.error().isEmpty() ? invalid.error() : valid.error();
        return false;
    }
    // Line numbers start at 1, so bit 0 of withFindings is never read, and lines past the end of
    // the bit array go to the valid file.
    for (qsizetype line = 1; !input.atEnd(); ++line) {
        const QByteArray bytes = input.readLine();  // with its line end, as it is
        (line < withFindings.size() && withFindings.testBit(line) ? invalid : valid).write(bytes);
    }
    if (!invalid.commit()) {
        *error = invalid.error();
        valid.cancel();
        return false;
    }
    if (!valid.commit()) {
        *error = valid.error();
        return false;
    }
    return true;
}
