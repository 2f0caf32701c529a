#include "words/file_texts.h"

#include <QCoreApplication>

namespace {

class FileTexts {
    Q_DECLARE_TR_FUNCTIONS(FileTexts)
};

}  // namespace

QString cannotReadText(const QString& path, const QString& why)
{
    return FileTexts::tr("cannot read %1: %2").arg(path, why);
}

QString cannotWriteText(const QString& path, const QString& why)
{
    return FileTexts::tr("cannot write %1: %2").arg(path, why);
}
