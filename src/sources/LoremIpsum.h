#pragma once

// Lorem-ipsum filler and the rules of the word-count dialog, free of any
// window so the dialog only has to show them.

#include <string>
#include <string_view>

// Marks a text for Qt's translation tools without needing Qt; the window
// showing it translates it. Spelled as Qt spells it, so both may be seen.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace ombrelis::sources {

inline constexpr std::string_view kLoremIpsumBase =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt "
    "ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation "
    "ullamco laboris nisi ut aliquip ex ea commodo consequat.";

// `count` words of the base text in their order, starting over after the last
// one, separated by single spaces; words keep their punctuation. Empty for a
// count of 0 or less.
std::string GenerateLoremIpsum(int count);

// The word-count dialog's settings.
inline constexpr std::string_view kWordCountTitle =
    QT_TRANSLATE_NOOP("ombrelis::sources::Wnd_Inputbox", "Générer du texte");
inline constexpr std::string_view kWordCountPrompt = QT_TRANSLATE_NOOP(
    "ombrelis::sources::Wnd_Inputbox", "Veuillez saisir le nombre de mots à générer :");
inline constexpr int kWordCountDefault = 12;
inline constexpr int kWordCountMinimum = 1;
inline constexpr int kWordCountMaximum = 50;

// The number a text reads as: leading white space, an optional sign, digits
// with an optional fraction and exponent; anything else stops the reading,
// and a text without a leading number reads as 0. The fraction is cut off
// toward zero; values beyond the integer range saturate.
long long ReadLeadingNumber(std::string_view text);

// The slider and the text field of the word-count dialog kept in step, as the
// dialog's handlers drive them: a slider holds its value within its bounds and
// reports a change only when the value moves; the field then shows the value.
class WordCountModel
{
public:
    // Prepares the dialog: bounds first, then the value (which moves the
    // slider from 0, writes the field and enables OK).
    void Init(int minimum, int maximum, int value);

    // The user typed in the field (or the program set its text).
    void SetFieldText(std::string_view text);

    // The user moved the slider.
    void SetSliderValue(int value);

    int SliderValue() const { return m_sliderValue; }
    const std::string& FieldText() const { return m_fieldText; }
    // OK starts disabled and stays enabled once the field has changed.
    bool OkEnabled() const { return m_okEnabled; }

private:
    void FieldTextChanged();

    int m_minimum = 0;
    int m_maximum = 100;
    int m_sliderValue = 0;
    std::string m_fieldText;
    bool m_okEnabled = false;
};

} // namespace ombrelis::sources
