#pragma once
// The language in which ovanza-client writes for a person: Spanish or
// English. The program's own texts (messages, headings, usage, progress)
// go through Qt's translation system: English source texts, and a Spanish
// translation compiled into the program. The sentences about findings are
// data keyed by Language (explanations.h). One choice serves both.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "facts/message_language.h"

enum class Language { Spanish, English };

// `option` "es" or "en" (any case); when `option` is empty, Spanish when
// the locale of messages in `environment` is Spanish, else English. False
// in `ok` for any other option text (English then).
Language chooseLanguage(const QString& option, const QProcessEnvironment& environment, bool* ok = nullptr);

// The value of --lang in the command-line `arguments` (without the program
// name): "--lang X" or "--lang=X", the last one wins; empty when absent.
// Read before the rest, so that even a usage error speaks the language.
QString languageOption(const QStringList& arguments);

// Makes `language` the language of every text translated from now on:
// installs the embedded Spanish translation, or removes it for English.
// False when the translation cannot be loaded.
bool useLanguage(Language language);
