/*
 * Turns the system's error text for a failed read or write into a sentence in the client's own
 * words that says what happened and what to do. systemErrorOf sorts the text into a SystemError,
 * whatHappened picks the sentence for it, and the choice depends on whether the file was being
 * read or written. fileProblemText adds the system's text after that sentence, and
 * cannotReadFileText and cannotWriteFileText put "cannot read PATH:" or "cannot write PATH:" in
 * front. Each text goes through FileTexts::tr, so the translator installed at the time of the call
 * decides the language.
 */
#include "words/file_texts.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/platform.h"

namespace {

// Holds no data; it only gives tr the context "FileTexts", under which the translation files group
// these texts.
class FileTexts {
    Q_DECLARE_TR_FUNCTIONS(FileTexts)
};

// What happened and what to do, without the system's text.
QString whatHappened(SystemError error, bool writing)
{
    // The Other case, and any value this switch does not list, leaves the switch and gets the
    // general refusal at the end.
    switch (error) {
    case SystemError::Missing:
        return writing ? FileTexts::tr("its folder does not exist; create the folder or choose another one")
                       : FileTexts::tr("it does not exist; check the name and the folder");
    case SystemError::NotAFolder:
        return FileTexts::tr("a part of its path is a file, not a folder; check the path");
    case SystemError::IsAFolder:
        return writing ? FileTexts::tr("a folder has that name; choose another name")
                       : FileTexts::tr("it is a folder, not a file; name a file in it");
    case SystemError::NoPermission:
        return writing ? FileTexts::tr("you may not write there; choose a folder of your own, or ask the folder's "
                                       "owner for access")
                       : FileTexts::tr("you may not read it; ask its owner for access, or copy it to a folder of "
                                       "your own");
    case SystemError::ReadOnlyDisk:
        return FileTexts::tr("the disk may only be read; choose a folder on another disk");
    case SystemError::DiskFull:
        return FileTexts::tr("the disk is full (or your share of it is used up); free some space, or choose a "
                             "folder on another disk");
    case SystemError::TooManyFiles:
        return FileTexts::tr("too many files are open at once; close some programs and run the command again");
    case SystemError::InputOutput:
        return FileTexts::tr("the disk failed to read or write it; check the disk, or copy the file to another one");
    case SystemError::NameTooLong:
        return FileTexts::tr("its name or path is too long; choose a shorter one");
    case SystemError::Busy:
        return FileTexts::tr("another program is using it; close that program and run the command again");
    case SystemError::Other:
        break;
    }
    return writing ? FileTexts::tr("the system refused to write it") : FileTexts::tr("the system refused to read it");
}

}  // namespace

QString cannotReadText(const QString& path, const QString& why)
{
    return FileTexts::tr("cannot read %1: %2").arg(path, why);
}

QString cannotWriteText(const QString& path, const QString& why)
{
    return FileTexts::tr("cannot write %1: %2").arg(path, why);
}

QString fileProblemText(const QString& path, const QString& systemText, bool writing)
{
    // The kind is judged from the text alone, so a text that systemErrorOf does not recognise
    // becomes Other.
    SystemError error = systemErrorOf(systemText);
    // Qt refuses to open a folder as a file with a text of its own.
    if (error == SystemError::Other && !path.isEmpty() && QFileInfo(path).isDir())
        error = SystemError::IsAFolder;
    const QString what = whatHappened(error, writing);
    // With no system text, the sentence is returned alone rather than followed by an empty
    // quotation.
    if (systemText.isEmpty())
        return what;
    return FileTexts::tr("%1 (the system says: \"%2\")").arg(what, systemText);
}

QString cannotReadFileText(const QString& path, const QString& systemText)
{
    // Passing false means Missing reads as "it does not exist" rather than as a missing folder.
    return cannotReadText(path, fileProblemText(path, systemText, false));
}

QString cannotWriteFileText(const QString& path, const QString& systemText)
{
    return cannotWriteText(path, fileProblemText(path, systemText, true));
}
