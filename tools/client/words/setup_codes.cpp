/*
 * Looks a set-up code up in the facts table and gives its meaning in the chosen language, or a
 * text naming the code when it is unknown.
 */
#include "words/setup_codes.h"

#include "facts/setup_codes.h"

QString setupCodeMeaning(const QString& code, Language language)
{
    if (const SetupCodeFacts* facts = setupCodeWithText(code))
        return language == Language::Spanish ? facts->meaning.spanish : facts->meaning.english;
    return language == Language::Spanish ? QStringLiteral("código de preparación desconocido \"%1\"").arg(code)
                                         : QStringLiteral("unknown set-up code \"%1\"").arg(code);
}
