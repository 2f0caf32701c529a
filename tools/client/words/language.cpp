/*
 * Chooses between Spanish and English and applies the choice. languageOption pulls --lang from the
 * arguments, chooseLanguage turns it, or the environment, into a Language, and useLanguage
 * installs or removes the embedded Spanish translator.
 */
#include "words/language.h"

#include <QCoreApplication>
#include <QTranslator>


Language chooseLanguage(const QString& option, const QProcessEnvironment& environment, bool* ok)
{
    // Set true first, so that only an unknown option clears it; ok may be null.
    if (ok)
        *ok = true;
    if (option.isEmpty())
        return spanishMessages(environment) ? Language::Spanish : Language::English;
    const QString chosen = option.toLower();
    // For example, "FR" becomes "fr", which sets ok to false, and English is returned.
    if (chosen != QLatin1String("es") && chosen != QLatin1String("en") && ok)
        *ok = false;
    return chosen == QLatin1String("es") ? Language::Spanish : Language::English;
}

QString languageOption(const QStringList& arguments)
{
    QString value;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        // A "--lang" with nothing after it is ignored, and any earlier value is kept.
        if ((argument == QLatin1String("--lang") || argument == QLatin1String("-lang")) && i + 1 < arguments.size())
            value = arguments.at(++i);
        else if (argument.startsWith(QLatin1String("--lang=")) || argument.startsWith(QLatin1String("-lang=")))
            value = argument.section(QLatin1Char('='), 1);
    }
    return value;
}

bool useLanguage(Language language)
{
    // Static, so the translator outlives the call; it is loaded once and reused, and removed on
    // every call so that choosing English drops it.
    static QTranslator spanish;
    QCoreApplication::removeTranslator(&spanish);
    if (language == Language::English)
        return true;
    if (spanish.isEmpty() && !spanish.load(QStringLiteral(":/translations/ovanza-client_es.qm")))
        return false;
    return QCoreApplication::installTranslator(&spanish);
}
