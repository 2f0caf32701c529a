#pragma once
// The language a person at a terminal reads: Spanish when the locale of
// messages is Spanish, else English. ovanza-client (unless --lang says
// otherwise) and the service's own terminal lines choose by this one rule;
// tools/ovanza-service and scripts/demo.sh apply the same rule in shell.

#include <QProcessEnvironment>
#include <QString>

#include "facts/words.h"

// The locale of a category ("LC_MESSAGES", "LC_NUMERIC") as the C library
// chooses it: the first of LC_ALL, the category and LANG that is set and
// not empty, else the platform's default (empty on POSIX systems, where
// these variables are the locale; the system's locale name on Windows).
QString localeOf(const QProcessEnvironment& environment, const char* category);

// True when `localeName` names a Spanish locale ("es", "es_PE.UTF-8",
// "es-PE", "es.UTF-8", "es@euro").
bool isSpanishLocale(const QString& localeName);

// True when the locale of messages in `environment` is Spanish.
bool spanishMessages(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// `words` in the language of spanishMessages(`environment`).
const QString& inMessageLanguage(const Words& words,
                                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
