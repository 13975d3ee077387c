#pragma once

// A checker on the system's French dictionary with a personal word list in a
// fresh temporary folder. The dictionary is loaded once for the whole program.

#include "spelling/SpellChecker.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline QString DictionaryFolder()
{
    return QStringLiteral(OMBRELIS_TEST_DICTIONARY_FOLDER);
}

inline const std::shared_ptr<ombrelis::spelling::Dictionary>& SharedDictionary()
{
    static const auto dictionary =
        ombrelis::spelling::SpellChecker::LoadDictionary(DictionaryFolder());
    return dictionary;
}

class SpellingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(personal.isValid());
        checker = MakeChecker();
        ASSERT_TRUE(checker->IsEnabled()) << "the French Hunspell dictionary (hunspell-fr) is "
                                             "missing from "
                                          << DictionaryFolder().toStdString();
    }

    std::unique_ptr<ombrelis::spelling::SpellChecker> MakeChecker() const
    {
        return std::make_unique<ombrelis::spelling::SpellChecker>(SharedDictionary(),
                                                                  personal.path());
    }

    QTemporaryDir personal;
    std::unique_ptr<ombrelis::spelling::SpellChecker> checker;
};
