/*
 * Gives the explanation for a set-up code, or, when the code is empty or unexplained, a message
 * naming it in the chosen language.
 */
#include "setup_codes.h"

QString setupCodeText(const QString& code, Language language)
{
    const QString text = code.isEmpty() ? QString() : explanationOf(code, QString(), 0, language);
    if (!text.isEmpty())
        return text;
    return language == Language::Spanish ? QStringLiteral("código de preparación desconocido \"%1\"").arg(code)
                                         : QStringLiteral("unknown set-up code \"%1\"").arg(code);
}
