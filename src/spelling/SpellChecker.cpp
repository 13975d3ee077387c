/*
 * Loads a French Hunspell dictionary, trying fr_FR then fr in a folder, either in the constructor
 * or on a worker thread whose result reaches Install through a queued call. A word is first
 * matched against the user's own words, then passed to Hunspell after conversion into the
 * dictionary's encoding, and each verdict is cached until the words or the dictionary change.
 * Ignore and AddToPersonalDictionary both go through Accept, which adds the word, empties the
 * cache and emits WordsChanged. AddToPersonalDictionary also rewrites the whole list file
 * atomically and reports a failure through PersonalListNotSaved with a described system error.
 */
#include "spelling/SpellChecker.h"

#include "errors/SystemErrorText.h"
#include "filetools/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <hunspell/hunspell.hxx>
#include <string>

namespace ombrelis::spelling {

// Pairs the Hunspell object with the encoding its words must be converted to; both are const, and
// checkers share it through std::shared_ptr.
class Dictionary
{
public:
    Dictionary(std::unique_ptr<Hunspell> hunspell, QByteArray encoding)
        : hunspell(std::move(hunspell)), encoding(std::move(encoding))
    {
    }

    const std::unique_ptr<Hunspell> hunspell;
    const QByteArray encoding; // the dictionary's own (its SET line)
};

namespace {

// Enough for any real text; beyond it the cache is emptied rather than grown.
constexpr qsizetype kCacheLimit = 500'000;

// Hunspell refuses longer words; they are not words of any dictionary.
constexpr qsizetype kLongestWord = 100;

bool IsApostrophe(QChar c)
{
    // The straight quote, the typographic right quote and the modifier letter apostrophe all count
    // as an apostrophe.
    return c == u'\'' || c == u'\u2019' || c == u'\u02BC';
}

// "l’Ombrelis" -> "Ombrelis": the user adds a word, not its elided forms.
QString WithoutElision(const QString& word)
{
    static const QStringList elisions = {
        QStringLiteral("l"),      QStringLiteral("d"),      QStringLiteral("j"),
        QStringLiteral("m"),      QStringLiteral("n"),      QStringLiteral("s"),
        QStringLiteral("t"),      QStringLiteral("c"),      QStringLiteral("qu"),
        QStringLiteral("jusqu"),  QStringLiteral("lorsqu"), QStringLiteral("puisqu"),
        QStringLiteral("quoiqu"), QStringLiteral("presqu")};
    // The apostrophe is looked for at positions 1 to 6 and never as the last character, and only
    // the first one found decides: "qu’il" gives "il", while "aujourd’hui" has its apostrophe at
    // position 7 and is returned whole.
    for (qsizetype i = 1; i + 1 < word.size() && i <= 6; ++i) {
        if (IsApostrophe(word[i])) {
            const bool elided = elisions.contains(word.first(i), Qt::CaseInsensitive);
            return elided ? word.mid(i + 1) : word;
        }
    }
    return word;
}

} // namespace

QString SpellChecker::DefaultDictionaryFolder()
{
    return QStringLiteral("/usr/share/hunspell");
}

QString SpellChecker::DefaultPersonalFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString SpellChecker::PersonalListFileName()
{
    return QStringLiteral("dictionnaire-personnel.txt");
}

SpellChecker::SpellChecker(Loading loading, QObject* parent)
    : SpellChecker(DefaultDictionaryFolder(), DefaultPersonalFolder(), loading, parent)
{
}

SpellChecker::SpellChecker(const QString& dictionaryFolder, const QString& personalFolder,
                           QObject* parent)
    : SpellChecker(dictionaryFolder, personalFolder, Loading::Now, parent)
{
}

SpellChecker::SpellChecker(const QString& dictionaryFolder, const QString& personalFolder,
                           Loading loading, QObject* parent)
    : QObject(parent), m_personalFolder(personalFolder), m_dictionaryFolder(dictionaryFolder)
{
    // With Loading::Later the checker stays off until LoadInBackground installs a dictionary.
    if (loading == Loading::Now) {
        Install(ReadDictionary(m_dictionaryFolder, m_personalFolder));
    }
}

SpellChecker::SpellChecker(std::shared_ptr<Dictionary> dictionary, const QString& personalFolder,
                           QObject* parent)
    : QObject(parent), m_personalFolder(personalFolder)
{
    // A null dictionary still goes through Install, so the checker counts as loaded and emits
    // Loaded, but it stays off and the personal list is not read.
    if (dictionary) {
        Install({std::move(dictionary), ReadPersonalWords(m_personalFolder)});
    } else {
        Install({});
    }
}

SpellChecker::~SpellChecker() = default;

void SpellChecker::LoadInBackground()
{
    // joinable() stays true after the worker ends until it is joined, so a second call never
    // starts a second load.
    if (m_loaded || m_loader.joinable()) {
        return;
    }
    // The folders are captured by value, so the worker only reads files and never touches this
    // object's members.
    m_loader = std::jthread([this, folder = m_dictionaryFolder, personal = m_personalFolder] {
        auto loaded = std::make_shared<LoadResult>(ReadDictionary(folder, personal));
        // Queued to this object: dropped if it is destroyed first, and the
        // destructor joins this thread before the object goes.
        QMetaObject::invokeMethod(
            this, [this, loaded] { Install(std::move(*loaded)); }, Qt::QueuedConnection);
    });
}

SpellChecker::LoadResult SpellChecker::ReadDictionary(const QString& folder,
                                                      const QString& personalFolder)
{
    std::shared_ptr<Dictionary> dictionary = LoadDictionary(folder);
    if (!dictionary) {
        // Without a dictionary the personal list is not read either.
        return {};
    }
    return {std::move(dictionary), ReadPersonalWords(personalFolder)};
}

std::shared_ptr<Dictionary> SpellChecker::LoadDictionary(const QString& folder)
{
    const QDir dir(folder);
    for (const auto* name : {"fr_FR", "fr"}) {
        const QString base = QString::fromLatin1(name);
        const QString aff = dir.filePath(base + QStringLiteral(".aff"));
        const QString dic = dir.filePath(base + QStringLiteral(".dic"));
        if (!QFileInfo(aff).isReadable() || !QFileInfo(dic).isReadable()) {
            continue;
        }
        auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                   QFile::encodeName(dic).constData());
        // The dictionary's own encoding (its SET line); one Qt cannot convert
        // to leaves spell checking off.
        const QByteArray encoding(hunspell->get_dic_encoding());
        // Both directions are needed: encoding for checks and suggestions, decoding for the
        // suggestions Hunspell returns.
        if (!QStringEncoder(encoding.constData(), QStringConverter::Flag::Stateless).isValid() ||
            !QStringDecoder(encoding.constData(), QStringConverter::Flag::Stateless).isValid()) {
            continue;
        }
        return std::make_shared<Dictionary>(std::move(hunspell), encoding);
    }
    return nullptr;
}

QSet<QString> SpellChecker::ReadPersonalWords(const QString& personalFolder)
{
    QSet<QString> words;
    if (personalFolder.isEmpty()) {
        return words;
    }
    QFile file(QDir(personalFolder).filePath(PersonalListFileName()));
    // A missing or unreadable list simply gives no personal words.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return words;
    }
    const QString content = QString::fromUtf8(file.readAll());
    // trimmed() also drops the carriage returns and spaces around each word, and duplicate lines
    // collapse in the set.
    for (const QString& line : content.split(u'\n', Qt::SkipEmptyParts)) {
        const QString word = line.trimmed();
        if (!word.isEmpty()) {
            words.insert(word);
        }
    }
    return words;
}

void SpellChecker::Install(LoadResult loaded)
{
    // Set even when no dictionary came, so loading is never started again.
    m_loaded = true;
    if (loaded.dictionary) {
        m_dictionary = std::move(loaded.dictionary);
        m_toDictionary =
            QStringEncoder(m_dictionary->encoding.constData(), QStringConverter::Flag::Stateless);
        m_fromDictionary =
            QStringDecoder(m_dictionary->encoding.constData(), QStringConverter::Flag::Stateless);
        // Words ignored or added before the dictionary came stay accepted.
        m_userWords.unite(loaded.personalWords);
        // Emptied so that no verdict cached before this dictionary outlives it.
        m_cache.clear();
        Q_EMIT WordsChanged();
    }
    // Emitted in every case, after WordsChanged when a dictionary was installed.
    Q_EMIT Loaded();
}

bool SpellChecker::IsEnabled() const
{
    return m_dictionary != nullptr;
}

bool SpellChecker::IsCorrect(const QString& word) const
{
    // While off, every word is correct and nothing is cached.
    if (!IsEnabled() || word.isEmpty()) {
        return true;
    }
    if (const auto known = m_cache.constFind(word); known != m_cache.constEnd()) {
        return known.value();
    }
    // The user's words are tried first, so a word the user accepted never reaches Hunspell.
    const bool correct = IsUserWord(word) || DictionaryAccepts(word);
    // The cache is emptied whole rather than trimmed, so it never holds more than kCacheLimit
    // entries.
    if (m_cache.size() >= kCacheLimit) {
        m_cache.clear();
    }
    m_cache.insert(word, correct);
    return correct;
}

bool SpellChecker::DictionaryAccepts(const QString& word) const
{
    // A word over 100 characters counts as misspelt without asking Hunspell.
    if (word.size() > kLongestWord) {
        return false;
    }
    const QByteArray encoded = m_toDictionary.encode(word);
    // A character the dictionary's encoding cannot hold makes the word misspelt; the error is
    // reset because the encoder is shared by every later call.
    if (m_toDictionary.hasError()) {
        m_toDictionary.resetState();
        return false;
    }
    return m_dictionary->hunspell->spell(encoded.toStdString());
}

// A user word is accepted as written, capitalised at the start of a sentence,
// in capitals, and after an elision.
bool SpellChecker::IsUserWord(const QString& word) const
{
    if (m_userWords.isEmpty()) {
        return false;
    }
    // An elided form like "l’Ombrelis" is matched through its bare word.
    const QString bare = WithoutElision(word);
    if (m_userWords.contains(bare)) {
        return true;
    }
    // A word in capitals matches its lowercase or capitalised form, so "OMBRELIS" matches
    // "ombrelis" or "Ombrelis"; bare is never empty here, as IsCorrect rejects empty words and
    // elision removal keeps at least one character.
    if (bare == bare.toUpper()) {
        QString lower = bare.toLower();
        if (m_userWords.contains(lower)) {
            return true;
        }
        lower[0] = lower[0].toUpper();
        if (m_userWords.contains(lower)) {
            return true;
        }
    }
    // Only the first letter is lowered, so "Ombrelis" at the start of a sentence matches
    // "ombrelis", but a word stored capitalised is not matched in lowercase.
    QString uncapitalised = bare;
    uncapitalised[0] = uncapitalised[0].toLower();
    return m_userWords.contains(uncapitalised);
}

QStringList SpellChecker::Suggestions(const QString& word) const
{
    QStringList suggestions;
    if (!IsEnabled() || word.isEmpty() || word.size() > kLongestWord) {
        return suggestions;
    }
    const QByteArray encoded = m_toDictionary.encode(word);
    if (m_toDictionary.hasError()) {
        m_toDictionary.resetState();
        return suggestions;
    }
    for (const std::string& suggestion : m_dictionary->hunspell->suggest(encoded.toStdString())) {
        suggestions.append(m_fromDictionary.decode(
            QByteArrayView(suggestion.data(), qsizetype(suggestion.size()))));
    }
    // Reset so that a decoding error does not carry over to the next call.
    m_fromDictionary.resetState();
    return suggestions;
}

void SpellChecker::Accept(const QString& word)
{
    // Stored without its elision, and the cache is emptied because words cached as misspelt may
    // now be correct.
    m_userWords.insert(WithoutElision(word));
    m_cache.clear();
    Q_EMIT WordsChanged();
}

void SpellChecker::Ignore(const QString& word)
{
    // Accept itself does not refuse an empty word.
    if (word.isEmpty()) {
        return;
    }
    Accept(word);
}

bool SpellChecker::AddToPersonalDictionary(const QString& word)
{
    const QString bare = WithoutElision(word).trimmed();
    // A newline would break the one-word-a-line list. The word is accepted before saving, so it
    // stays accepted for the session when the save fails.
    if (bare.isEmpty() || bare.contains(u'\n')) {
        return false;
    }
    Accept(bare);
    const QString failure = SavePersonalWord(bare);
    if (!failure.isEmpty()) {
        Q_EMIT PersonalListNotSaved(failure);
        return false;
    }
    return true;
}

// The reason the word could not be saved, or nothing.
QString SpellChecker::SavePersonalWord(const QString& word) const
{
    if (m_personalFolder.isEmpty()) {
        // Without a data folder there is no list to write.
        return tr("aucun dossier de données.");
    }
    // The whole list is rewritten, so a failed write never leaves half of it.
    QStringList words;
    QFile current(PersonalListPath());
    if (current.exists()) {
        // An unreadable list must not be replaced by this one word.
        if (!current.open(QIODevice::ReadOnly | QIODevice::Text)) {
            return DescribeFailure(errno, PersonalListPath());
        }
        words = QString::fromUtf8(current.readAll()).split(u'\n', Qt::SkipEmptyParts);
        current.close();
    }
    // A word already in the file counts as saved without writing.
    if (words.contains(word)) {
        return {};
    }
    words.append(word);
    if (!QDir().mkpath(m_personalFolder)) {
        return DescribeFailure(errno, m_personalFolder);
    }
    // Every word, the last one included, ends with a newline.
    const QByteArray bytes = (words.join(u'\n') + u'\n').toUtf8();
    const filetools::WriteResult written = filetools::WriteFileAtomically(
        QFile::encodeName(PersonalListPath()).toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written.ok) {
        // The failure names the folder the write reports when it gives one, otherwise the list
        // itself.
        return DescribeFailure(written.errorNumber,
                               written.folder.empty()
                                   ? PersonalListPath()
                                   : QFile::decodeName(written.folder.native().c_str()));
    }
    return {};
}

QString SpellChecker::DescribeFailure(int errorNumber, const QString& path)
{
    // A failure that left no errno still reads as one of the disk.
    const std::string text = errors::DescribeSystemError(
        errorNumber != 0 ? errorNumber : EIO, QDir::toNativeSeparators(path).toStdString());
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString SpellChecker::PersonalListNotSavedMessage(const QString& reason)
{
    // reason is the text SavePersonalWord returned and PersonalListNotSaved carried.
    return tr("Erreur lors de l'enregistrement du dictionnaire personnel : %1").arg(reason);
}

QString SpellChecker::PersonalListPath() const
{
    return QDir(m_personalFolder).filePath(PersonalListFileName());
}

} // namespace ombrelis::spelling

#include "moc_SpellChecker.cpp"
