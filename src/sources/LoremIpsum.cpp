/*
 * Produces filler text by cycling the words of kLoremIpsumBase, reads the number a typed text
 * starts with, and keeps the word-count dialog's slider and field in step. A field edit goes
 * through FieldTextChanged to SetSliderValue. A slider move rewrites the field, which enters
 * FieldTextChanged once more and stops there, because the value no longer moves.
 */
#include "sources/LoremIpsum.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ombrelis::sources {
namespace {

std::vector<std::string_view> BaseWords()
{
    std::vector<std::string_view> words;
    std::string_view rest = kLoremIpsumBase;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        words.push_back(rest.substr(0, space));
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    }
    return words;
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string GenerateLoremIpsum(int count)
{
    // Built on the first call and reused after that. Word i is words[i % size], so after the last
    // base word the text starts over at "Lorem".
    static const std::vector<std::string_view> words = BaseWords();
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text.push_back(' ');
        }
        text.append(words[static_cast<std::size_t>(i) % words.size()]);
    }
    return text;
}

long long ReadLeadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t digitsStart = i;
    while (i < text.size() && IsAsciiDigit(text[i])) {
        ++i;
    }
    bool anyDigit = i > digitsStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < text.size() && IsAsciiDigit(text[i])) {
            ++i;
        }
        anyDigit = anyDigit || i > fractionStart;
    }
    if (!anyDigit) {
        return 0;
    }
    // The exponent is taken only when a digit follows it: in "3e" or "3e+" the prefix stays "3".
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
            ++k;
        }
        if (k < text.size() && IsAsciiDigit(text[k])) {
            while (k < text.size() && IsAsciiDigit(text[k])) {
                ++k;
            }
            i = k;
        }
    }
    // strtod reads exactly this prefix; the copy gives it a terminator.
    const std::string number(text.substr(start, i - start));
    const double value = std::strtod(number.c_str(), nullptr);
    if (std::isnan(value)) {
        return 0;
    }
    // LLONG_MAX as a double rounds up to 2^63, so this test catches every value the cast could not
    // hold. "1e400" makes strtod return infinity, which saturates here.
    if (value >= static_cast<double>(LLONG_MAX)) {
        return LLONG_MAX;
    }
    if (value <= static_cast<double>(LLONG_MIN)) {
        return LLONG_MIN;
    }
    return static_cast<long long>(value); // truncates toward zero
}

void WordCountModel::Init(int minimum, int maximum, int value)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    // From a fresh model, Init(1, 50, 12) first moves 0 to 1 and writes "1", then moves to 12 and
    // writes "12". Each write enables OK.
    SetSliderValue(m_sliderValue); // the new bounds may move the slider
    SetSliderValue(value);
}

void WordCountModel::SetSliderValue(int value)
{
    const int bounded = std::clamp(value, m_minimum, m_maximum);
    // An unchanged value writes nothing, so typing "7x" while the slider is at 7 leaves "7x" in
    // the field.
    if (bounded == m_sliderValue) {
        return;
    }
    m_sliderValue = bounded;
    const std::string text = std::to_string(bounded);
    if (text != m_fieldText) {
        m_fieldText = text;
        FieldTextChanged();
    }
}

void WordCountModel::SetFieldText(std::string_view text)
{
    if (text == m_fieldText) {
        return;
    }
    m_fieldText = std::string(text);
    FieldTextChanged();
}

void WordCountModel::FieldTextChanged()
{
    const long long number = ReadLeadingNumber(m_fieldText);
    // With the slider at 3, "7x" moves it to 7 and rewrites the field to "7". A text that reads as
    // 0 is pulled up to the minimum.
    SetSliderValue(static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX)));
    m_okEnabled = true;
}

} // namespace ombrelis::sources
