/*
 * Keeps one process-wide translator, stored with release and loaded with acquire so the erasing
 * thread sees it. Fill translates the sentence first, then replaces %1 to %9 in a single
 * left-to-right pass.
 */
#include "errors/Translatable.h"

#include <atomic>
#include <cstddef>

namespace ombrelis::errors {
namespace {

// Set by i18n::Translators; read from the erasing thread too.
std::atomic<Translator> g_translator{nullptr};

} // namespace

void SetTranslator(Translator translator)
{
    g_translator.store(translator, std::memory_order_release);
}

std::string Fill(const char* sentence, std::initializer_list<std::string_view> arguments)
{
    const Translator translator = g_translator.load(std::memory_order_acquire);
    const std::string pattern =
        translator != nullptr ? translator(kTranslationContext, sentence) : std::string(sentence);
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        // A %N past the arguments, or %0, is copied as text: "%2" with one argument stays "%2".
        if (pattern[at] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            text.append(*(arguments.begin() + index));
            ++at;
        } else {
            text.push_back(pattern[at]);
        }
    }
    return text;
}

} // namespace ombrelis::errors
