#pragma once

// The French spelling dictionary of the system (Hunspell), with the words the
// user ignored for this session and those added to a personal word list.
//
// Without a dictionary spell checking is simply off: every word is correct and
// there are no suggestions. Answers are cached per word, so a large text with
// its repeated words costs one dictionary look-up per distinct word.

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <memory>

namespace ombrelis::spelling {

// A loaded Hunspell dictionary. Loading the French one takes a while, so
// checkers may share one.
class Dictionary;

class SpellChecker : public QObject
{
    Q_OBJECT

public:
    // Where Debian installs Hunspell dictionaries.
    static QString DefaultDictionaryFolder();
    // The user's data folder (QStandardPaths::AppDataLocation).
    static QString DefaultPersonalFolder();
    // File name of the personal word list, one word a line, UTF-8.
    static QString PersonalListFileName();

    // Looks for fr_FR then fr (.aff and .dic) in `folder`; null when neither
    // is there or its encoding is unknown.
    static std::shared_ptr<Dictionary> LoadDictionary(const QString& folder);

    explicit SpellChecker(QObject* parent = nullptr);
    // Checks with the dictionary found in `dictionaryFolder`; keeps the
    // personal word list in `personalFolder`.
    SpellChecker(const QString& dictionaryFolder, const QString& personalFolder,
                 QObject* parent = nullptr);
    // Checks with `dictionary` (off when null).
    SpellChecker(std::shared_ptr<Dictionary> dictionary, const QString& personalFolder,
                 QObject* parent = nullptr);
    ~SpellChecker() override;

    // False when no usable dictionary was found.
    bool IsEnabled() const;

    // A word as FindWords gives it.
    bool IsCorrect(const QString& word) const;
    QStringList Suggestions(const QString& word) const;

    // Accepts `word` until the checker goes.
    void Ignore(const QString& word);
    // Accepts `word` from now on and records it in the personal word list.
    // Returns false, after PersonalListNotSaved, when the list could not be
    // written; the word is then still accepted for this session.
    bool AddToPersonalDictionary(const QString& word);

    QString PersonalListPath() const;

Q_SIGNALS:
    // Ignored or added words changed: texts need checking again.
    void WordsChanged();
    // The personal word list could not be written; `reason` is the system's
    // description, for a message such as "Erreur lors de l'enregistrement du
    // fichier : " followed by it.
    void PersonalListNotSaved(const QString& reason);

private:
    void loadPersonalList();
    bool isUserWord(const QString& word) const;
    bool dictionaryAccepts(const QString& word) const;
    void accept(const QString& word);
    QString savePersonalWord(const QString& word) const;

    std::shared_ptr<Dictionary> m_dictionary;
    mutable QStringEncoder m_toDictionary;
    mutable QStringDecoder m_fromDictionary;
    QString m_personalFolder;
    QSet<QString> m_userWords; // ignored and personal, as the user chose them
    mutable QHash<QString, bool> m_cache;
};

} // namespace ombrelis::spelling
