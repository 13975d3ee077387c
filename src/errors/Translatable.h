#pragma once

// The sentences of the tables are marked for Qt's translation tools, which
// read QT_TRANSLATE_NOOP as text, while this module stays free of Qt: without
// Qt the macro is the text itself. Every sentence is whole, with numbered
// placeholders (%1, %2) where names and details go.

#include <initializer_list>
#include <string>
#include <string_view>

#ifndef QT_TRANSLATE_NOOP
// Spelled as Qt spells it, so that either definition may come first.
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace ombrelis::errors {

// The translation context of every sentence of the tables.
inline constexpr const char* kTranslationContext = "ombrelis::errors";

// Turns a sentence of the tables into the user's language; i18n::Translators
// sets one (over QCoreApplication::translate) when it puts the interface's
// language in place. Called from any thread (the shredder's worker too).
// Without one the sentences stay in French.
using Translator = std::string (*)(const char* context, const char* sourceText);
void SetTranslator(Translator translator);

// `sentence` translated, each %N replaced by the Nth of `arguments` (one pass,
// so an argument's own "%1" stays as it is).
std::string Fill(const char* sentence, std::initializer_list<std::string_view> arguments = {});

} // namespace ombrelis::errors
