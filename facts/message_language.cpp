/*
 * Picks the language of terminal messages from the environment: the locale of a category comes
 * from the first variable set in the C library's order, and the name is then tested for a Spanish
 * language part.
 */
#include "facts/message_language.h"

#include <QLocale>
#include <QStringList>

namespace {

// The locale when no variable names one.
QString defaultLocaleName()
{
#ifdef Q_OS_WIN
    // Only Windows falls back to the system locale; elsewhere an unset environment gives an empty
    // name, which isSpanishLocale rejects.
    return QLocale::system().name();
#else
    return QString();
#endif
}

}  // namespace

QString localeOf(const QProcessEnvironment& environment, const char* category)
{
    for (const QString& name : QStringList{QStringLiteral("LC_ALL"), QLatin1String(category), QStringLiteral("LANG")}) {
        const QString value = environment.value(name);
        if (!value.isEmpty())
            return value;
    }
    return defaultLocaleName();
}

bool isSpanishLocale(const QString& localeName)
{
    if (!localeName.startsWith(QLatin1String("es")))
        return false;
    if (localeName.size() == 2)
        return true;
    // The character after "es" must end the language part, so a name such as "est_EE" is not taken
    // as Spanish.
    const QChar next = localeName.at(2);
    return next == QLatin1Char('_') || next == QLatin1Char('-') || next == QLatin1Char('.') || next == QLatin1Char('@');
}

bool spanishMessages(const QProcessEnvironment& environment)
{
    return isSpanishLocale(localeOf(environment, "LC_MESSAGES"));
}

const QString& inMessageLanguage(const Words& words, const QProcessEnvironment& environment)
{
    return spanishMessages(environment) ? words.spanish : words.english;
}
