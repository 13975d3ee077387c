#pragma once

// The French spelling dictionary of the system (Hunspell), with the words the
// user ignored for this session and those added to a personal word list.
//
// Without a dictionary spell checking is simply off: every word is correct and
// there are no suggestions. Answers are cached per word, so a large text with
// its repeated words costs one dictionary look-up per distinct word.
//
// The dictionary takes a good part of a second and some megabytes to load, so
// the application loads it on a worker thread once its window is shown
// (LoadInBackground): until then spell checking is off, and the words ignored
// or added meanwhile still count once it is on.

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <memory>
#include <thread>

class Hunspell;

namespace ombrelis::spelling {

// A loaded Hunspell dictionary; checkers may share one (tests load it once).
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

    enum class Loading
    {
        Now,  // in the constructor
        Later // by LoadInBackground
    };

    // The system's dictionary and the user's data folder.
    explicit SpellChecker(Loading loading = Loading::Now, QObject* parent = nullptr);
    // Looks for fr_FR then fr (.aff and .dic) in `dictionaryFolder`; keeps the
    // personal word list in `personalFolder`.
    SpellChecker(const QString& dictionaryFolder, const QString& personalFolder,
                 QObject* parent = nullptr);
    SpellChecker(const QString& dictionaryFolder, const QString& personalFolder, Loading loading,
                 QObject* parent = nullptr);
    // Checks with `dictionary` (off when null) from now on.
    SpellChecker(std::shared_ptr<Dictionary> dictionary, const QString& personalFolder,
                 QObject* parent = nullptr);
    // Looks for fr_FR then fr (.aff and .dic) in `folder`; null when neither
    // is there or its encoding is unknown.
    static std::shared_ptr<Dictionary> LoadDictionary(const QString& folder);
    // Waits for a load under way.
    ~SpellChecker() override;

    // Reads the dictionary and the personal word list on a worker thread;
    // they are put in use on this object's thread, then Loaded is emitted.
    // Does nothing once loading has started.
    void LoadInBackground();
    // Whether loading has ended (with or without a dictionary).
    bool IsLoaded() const { return m_loaded; }

    // False when no usable dictionary was found, and until it is loaded.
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

    // What the user is told when the personal word list could not be
    // written, `reason` being PersonalListNotSaved's.
    static QString PersonalListNotSavedMessage(const QString& reason);

Q_SIGNALS:
    // Ignored or added words changed, or the dictionary came into use: texts
    // need checking again.
    void WordsChanged();
    // Loading has ended; IsEnabled tells whether a dictionary was found.
    void Loaded();
    // The personal word list could not be written; `reason` is the French
    // description of the failure, naming the list or its folder, for
    // PersonalListNotSavedMessage.
    void PersonalListNotSaved(const QString& reason);

private:
    // What loading produces, handed from the worker thread to the checker's.
    struct LoadResult
    {
        std::shared_ptr<Dictionary> dictionary;
        QSet<QString> personalWords;
    };
    static LoadResult ReadDictionary(const QString& folder, const QString& personalFolder);
    static QSet<QString> ReadPersonalWords(const QString& personalFolder);
    void Install(LoadResult loaded);
    bool IsUserWord(const QString& word) const;
    bool DictionaryAccepts(const QString& word) const;
    void Accept(const QString& word);
    QString SavePersonalWord(const QString& word) const;
    static QString DescribeFailure(int errorNumber, const QString& path);

    std::shared_ptr<Dictionary> m_dictionary;
    mutable QStringEncoder m_toDictionary;
    mutable QStringDecoder m_fromDictionary;
    QString m_personalFolder;
    QString m_dictionaryFolder;
    QSet<QString> m_userWords; // ignored and personal, as the user chose them
    mutable QHash<QString, bool> m_cache;
    bool m_loaded = false;
    // Last member: joined first on destruction, while the rest still exists.
    std::jthread m_loader;
};

} // namespace ombrelis::spelling
