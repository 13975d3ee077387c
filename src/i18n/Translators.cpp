#include "i18n/Translators.h"

#include "errors/Translatable.h"

#include <QCoreApplication>
#include <QLibraryInfo>

using namespace Qt::StringLiterals;

namespace ombrelis::i18n {
namespace {

InterfaceLanguage g_current = InterfaceLanguage::French;

// A translator loaded and installed, or none when its file is missing.
std::unique_ptr<QTranslator> Install(const QString& file, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator.get())) {
        return nullptr;
    }
    return translator;
}

// The error tables' sentences, Qt-free, through the same translators.
// QCoreApplication::translate is thread-safe: the shredder's worker thread
// builds its sentence with it too.
std::string TranslateError(const char* context, const char* sourceText)
{
    return QCoreApplication::translate(context, sourceText).toStdString();
}

} // namespace

Translators::Translators(InterfaceLanguage language) : m_language(language), m_before(g_current)
{
    switch (language) {
    case InterfaceLanguage::English:
        // Built from translations/ombrelis_en.ts into the program's resources.
        m_own = Install(u"ombrelis_en"_s, u":/i18n"_s);
        break;
    case InterfaceLanguage::French:
        m_qt = Install(u"qtbase_fr"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        break;
    }
    g_current = language;
    errors::SetTranslator(&TranslateError);
}

Translators::~Translators()
{
    for (QTranslator* translator : {m_own.get(), m_qt.get()}) {
        if (translator != nullptr) {
            QCoreApplication::removeTranslator(translator);
        }
    }
    g_current = m_before;
}

InterfaceLanguage CurrentInterfaceLanguage()
{
    return g_current;
}

} // namespace ombrelis::i18n
