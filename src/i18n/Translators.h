#pragma once

#include "i18n/InterfaceLanguage.h"

#include <QTranslator>
#include <memory>

namespace ombrelis::i18n {

// Puts the interface in `language` for as long as it lives: our translation
// (none for French, the language of the sources) and Qt's own texts for the
// standard dialogs and buttons (Qt's French; none for English, Qt's own
// language), for tr() and for the error tables' sentences (`errors::Fill`).
// Destroying it removes them and gives back the language before.
// Needs the QCoreApplication, and lives within it.
class Translators
{
public:
    explicit Translators(InterfaceLanguage language);
    ~Translators();
    Translators(const Translators&) = delete;
    Translators& operator=(const Translators&) = delete;

    InterfaceLanguage Language() const { return m_language; }
    // Whether our translation and Qt's were found and installed.
    bool HasOwnTexts() const { return m_own != nullptr; }
    bool HasQtTexts() const { return m_qt != nullptr; }

private:
    InterfaceLanguage m_language;
    InterfaceLanguage m_before;
    std::unique_ptr<QTranslator> m_own;
    std::unique_ptr<QTranslator> m_qt;
};

// The language the living `Translators` put in place; French without any.
// What the interface shows beside its texts (the user's guide) follows it.
InterfaceLanguage CurrentInterfaceLanguage();

} // namespace ombrelis::i18n
