/*
 * Drives the main window's copy, paste and save of a carrier, meaning the cover text followed by
 * the message hidden as payload characters. It works through WindowFixture's scripted clipboard
 * and dialogs. After the cover and message areas are set, a window method or button is called. The
 * test then reads back the clipboard, the areas, the recorded messages and save requests, or the
 * file written in a per-test QTemporaryDir. Any save answer is queued before saving. Refused or
 * failed operations must leave the areas, the folder and any existing file unchanged.
 */
#include "CodecTestSupport.h"
#include "FileHelpers.h"
#include "FilePermissionsApply.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

using codec::testing::Payload;

const QString kClipboardEmpty = u"Le presse-papier est vide ou ne contient pas de texte valide."_s;
const QString kNothingHidden = u"Aucun message caché trouvé dans le contenu du presse-papier."_s;
const QString kSaveErrorPrefix = u"Erreur lors de l'enregistrement du fichier : "_s;

// "Lorem ipsum" carrying "abc".
const QString kLoremAbc = u"Lorem ipsum\U000E0159\U000E0157\U000E014A\U000E016A"_s;

// QFile::encodeName gives the path in the local file-system encoding, so non-ASCII names reach
// std::filesystem as the same bytes Qt uses.
std::filesystem::path Native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QByteArray ReadBytes(const QString& path)
{
    return QByteArray::fromStdString(ReadFile(Native(path)));
}

class CarrierTransfer : public WindowFixture
{
protected:
    // Each test gets its own temporary folder, removed with the fixture, so the folder listings
    // below see only that test's files.
    QString PathInTemp(const QString& name) const { return m_temp.filePath(name); }

    QTemporaryDir m_temp;
};

// --- Copy -----------------------------------------------------------------------------------

TEST_F(CarrierTransfer, CopyPutsTheCarrierOnTheClipboard)
{
    // The carrier is the 11 cover code points followed by 4 payload characters beyond the BMP.
    // That makes 15 code points and 11 + 4 × 4 = 27 UTF-8 bytes.
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    m_window->CopySecretToClipboard();
    EXPECT_EQ(m_scripted.clipboard.contents, kLoremAbc);
    EXPECT_EQ(CodePointCount(m_scripted.clipboard.contents), 15);
    EXPECT_EQ(m_scripted.clipboard.contents.toUtf8().size(), 27);
    // Marked for clipboard managers to keep it out of their history.
    EXPECT_TRUE(m_scripted.clipboard.secret);
    EXPECT_EQ(m_scripted.dialogs.messages, std::vector<QString>{kCopied});
}

TEST_F(CarrierTransfer, CopyChecksNothing)
{
    // Copy applies no capacity check. An empty cover with a long message gives the bare payload, a
    // cover with no message gives the cover alone, and each copy still reports kCopied.
    SetAreas(QString(), u"bien trop long pour rien"_s);
    m_window->CopySecretToClipboard();
    EXPECT_EQ(m_scripted.clipboard.contents.toStdString(),
              Payload("YmllbiB0cm9wIGxvbmcgcG91ciByaWVu")); // "bien trop long pour rien"
    SetAreas(u"couverture seule"_s, QString());
    m_window->CopySecretToClipboard();
    EXPECT_EQ(m_scripted.clipboard.contents, u"couverture seule"_s);
    EXPECT_EQ(m_scripted.dialogs.messages, (std::vector<QString>{kCopied, kCopied}));
}

// --- Paste ----------------------------------------------------------------------------------

TEST_F(CarrierTransfer, PasteRevealsCoverAndMessage)
{
    m_scripted.clipboard.contents = kLoremAbc;
    m_window->PasteSecretFromClipboard();
    EXPECT_EQ(m_window->TextAreaCover()->Text(), u"Lorem ipsum"_s);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"abc"_s);
    EXPECT_EQ(m_scripted.dialogs.messages, std::vector<QString>{kPasted});
    EXPECT_TRUE(m_window->ButtonSave()->isEnabled());
    // The counter sets the pasted message's 3 characters against the 8 that an 11-character cover
    // allows, the same capacity as in the ElevenAndNine save row.
    EXPECT_EQ(CounterText(), u"3 caractères saisis sur 8 max."_s);
}

TEST_F(CarrierTransfer, CopyPasteCopyGivesTheSameCarrier)
{
    // The message mixes CRLF, a lone CR and LF, and paste gives them all back as LF. The second
    // copy, made from that LF text, still equals the first, so copying turns line breaks into the
    // same form before hiding them.
    const QString message = u"Ligne 1\r\nLigne 2\rfin\n\u00e9t\u00e9 \U0001F600"_s;
    SetAreas(u"Cher ami,\nà bientôt.\n"_s, message);
    m_window->CopySecretToClipboard();
    const QString first = m_scripted.clipboard.contents;

    SetAreas(QString(), QString());
    m_window->PasteSecretFromClipboard();
    EXPECT_EQ(m_window->TextAreaCover()->Text(), u"Cher ami,\nà bientôt.\n"_s);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(),
              u"Ligne 1\nLigne 2\nfin\n\u00e9t\u00e9 \U0001F600"_s);

    m_window->CopySecretToClipboard();
    EXPECT_EQ(m_scripted.clipboard.contents, first);
}

struct RefusedPasteRow
{
    const char* name;
    QString clipboard;
    QString expectedMessage;
};

void PrintTo(const RefusedPasteRow& row, std::ostream* out)
{
    *out << row.name;
}

class RefusedPaste : public CarrierTransfer, public ::testing::WithParamInterface<RefusedPasteRow>
{
};

TEST_P(RefusedPaste, LeavesBothAreasUntouched)
{
    SetAreas(u"couverture"_s, u"message"_s);
    m_scripted.clipboard.contents = GetParam().clipboard;
    m_window->PasteSecretFromClipboard();
    EXPECT_EQ(m_scripted.dialogs.messages, std::vector<QString>{GetParam().expectedMessage});
    EXPECT_EQ(m_window->TextAreaCover()->Text(), u"couverture"_s);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"message"_s);
}

// An empty clipboard, plain text, and payload characters that spell no byte are each refused with
// their own message, and neither area may change.
INSTANTIATE_TEST_SUITE_P(
    Window1, RefusedPaste,
    ::testing::Values(RefusedPasteRow{"EmptyClipboard", QString(), kClipboardEmpty},
                      RefusedPasteRow{"PlainText", u"Bonjour à tous"_s, kNothingHidden},
                      // Payload characters that spell no byte at all.
                      RefusedPasteRow{"PayloadWithoutData", u"abc\U000E0100\U000E0101"_s,
                                      kNothingHidden}),
    RowName{});

TEST_F(CarrierTransfer, PasteOfACarrierWithoutCoverEmptiesTheCover)
{
    SetAreas(u"ancienne couverture"_s, QString());
    // A bare payload replaces the old cover with an empty one, and saving stays disabled while
    // there is no cover.
    m_scripted.clipboard.contents = QString::fromStdString(Payload("YWJj"));
    m_window->PasteSecretFromClipboard();
    EXPECT_TRUE(m_window->TextAreaCover()->Text().isEmpty());
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"abc"_s);
    EXPECT_FALSE(m_window->ButtonSave()->isEnabled());
}

TEST_F(CarrierTransfer, PasteShowsTheMessageEvenInSpyModeAndKeepsTheCache)
{
    // Spy mode does not keep a pasted message out of its area, and paste leaves the spy's message
    // cache as it was.
    m_window->Spy().SetOn(true);
    m_window->Spy().messageCache = u"cache"_s;
    m_scripted.clipboard.contents = kLoremAbc;
    m_window->PasteSecretFromClipboard();
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"abc"_s);
    EXPECT_EQ(m_window->Spy().messageCache, u"cache"_s);
}

// --- Save -----------------------------------------------------------------------------------

TEST_F(CarrierTransfer, SaveWritesTheCarrierAsUtf8)
{
    const QString path = PathInTemp(u"message.txt"_s);
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    m_scripted.dialogs.saveAnswers.push_back(path);

    m_window->ButtonSave()->click();

    ASSERT_EQ(m_scripted.dialogs.saveRequests.size(), 1u);
    const auto& request = m_scripted.dialogs.saveRequests.front();
    EXPECT_EQ(request.suggestedName, u"message.txt"_s);
    ASSERT_EQ(request.filters.size(), 1);
    EXPECT_EQ(request.filters.front().label, u"Texte"_s);
    EXPECT_EQ(request.filters.front().extensions, QStringList{u"txt"_s});
    // The file holds kLoremAbc in UTF-8 with no byte-order mark: the cover's ASCII, then one
    // 4-byte sequence per payload character. A successful save shows no message.
    EXPECT_EQ(ReadBytes(path), QByteArray("Lorem ipsum\xF3\xA0\x85\x99\xF3\xA0\x85\x97"
                                          "\xF3\xA0\x85\x8A\xF3\xA0\x85\xAA"));
    EXPECT_TRUE(m_scripted.dialogs.messages.empty());
}

struct CapacityRow
{
    const char* name;
    QString cover;
    QString message;
    bool saved;
    QString refusal;
    // The file's bytes when saved.
    std::string carrier;
};

void PrintTo(const CapacityRow& row, std::ostream* out)
{
    *out << row.name;
}

class SaveCapacity : public CarrierTransfer, public ::testing::WithParamInterface<CapacityRow>
{
};

TEST_P(SaveCapacity, RefusesOnlyMessagesOverTheCapacity)
{
    const CapacityRow& row = GetParam();
    const QString path = PathInTemp(u"out.txt"_s);
    SetAreas(row.cover, row.message);
    // A refused save must not even open the dialog, so no answer is queued for it.
    if (row.saved)
        m_scripted.dialogs.saveAnswers.push_back(path);

    m_window->SaveCarrierToFile();

    EXPECT_EQ(QFile::exists(path), row.saved);
    if (row.saved) {
        EXPECT_TRUE(m_scripted.dialogs.messages.empty());
        EXPECT_EQ(ReadBytes(path).toStdString(), row.carrier);
    } else {
        EXPECT_TRUE(m_scripted.dialogs.saveRequests.empty());
        EXPECT_EQ(m_scripted.dialogs.messages, std::vector<QString>{row.refusal});
    }
}

// The capacities follow from the rows: a 4-character cover holds 3, an 11-character cover holds 8,
// and four emoji take three emoji as "abcd" takes three letters. An empty message writes the cover
// alone.
INSTANTIATE_TEST_SUITE_P(
    Window1, SaveCapacity,
    ::testing::Values(
        CapacityRow{"ExactlyCapacity", u"abcd"_s, u"xyz"_s, true, {}, "abcd" + Payload("eHl6")},
        CapacityRow{"OneOver",
                    u"abcd"_s,
                    u"wxyz"_s,
                    false,
                    u"Le message secret dépasse la taille maximale de 3 caractères."_s,
                    {}},
        CapacityRow{"ElevenAndNine",
                    u"Lorem ipsum"_s,
                    u"123456789"_s,
                    false,
                    u"Le message secret dépasse la taille maximale de 8 caractères."_s,
                    {}},
        CapacityRow{
            "EmptyMessageWritesBareCover", u"Lorem ipsum"_s, QString(), true, {}, "Lorem ipsum"},
        CapacityRow{"EmojiCountOne",
                    u"\U0001F600\U0001F600\U0001F600\U0001F600"_s,
                    u"\U0001F600\U0001F600\U0001F600"_s,
                    true,
                    {},
                    "\U0001F600\U0001F600\U0001F600\U0001F600" + Payload("8J+YgPCfmIDwn5iA")}),
    RowName{});

TEST_F(CarrierTransfer, CancelledSaveWritesNothingAndSaysNothing)
{
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    // A nullopt answer is a cancelled dialog. Nothing is written, the folder stays empty, and
    // nothing is said.
    m_scripted.dialogs.saveAnswers.push_back(std::nullopt);
    m_window->SaveCarrierToFile();
    EXPECT_TRUE(m_scripted.dialogs.messages.empty());
    EXPECT_TRUE(QDir(m_temp.path()).isEmpty());
}

TEST_F(CarrierTransfer, SaveReplacesAnExistingFileAndKeepsItsPermissions)
{
    const QString path = PathInTemp(u"message.txt"_s);
    // The old content is longer than the new carrier, so leftover bytes would show if the file
    // were not replaced whole. Its mode, 0640, must survive the save.
    WriteFile(Native(path), "un ancien contenu bien plus long que le nouveau");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    SetAreas(u"abcd"_s, u"x"_s);
    m_scripted.dialogs.saveAnswers.push_back(path);

    m_window->SaveCarrierToFile();

    EXPECT_EQ(ReadBytes(path).toStdString(), "abcd" + Payload("eA=="));
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file type.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(CarrierTransfer, SaveOntoAFileWithOtherNamesIsRefusedInFrench)
{
    const QString first = PathInTemp(u"h1.txt"_s);
    WriteFile(Native(first), "texte partagé");
    // h2 is a second hard link to the same file, so replacing it under one name would leave the
    // other name with the old text. The save is refused, and both names keep the old bytes.
    std::filesystem::create_hard_link(Native(first), Native(PathInTemp(u"h2.txt"_s)));
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    m_scripted.dialogs.saveAnswers.push_back(first);

    m_window->SaveCarrierToFile();

    EXPECT_EQ(m_scripted.dialogs.messages,
              std::vector<QString>{u"Ce fichier porte d'autres noms (liens physiques) : le "
                                   u"modifier sous un seul nom laisserait les autres inchangés. "
                                   u"Il n'a pas été modifié."_s});
    EXPECT_EQ(ReadBytes(first), QByteArray("texte partagé"));
    EXPECT_EQ(ReadBytes(PathInTemp(u"h2.txt"_s)), QByteArray("texte partagé"));
}

TEST_F(CarrierTransfer, SaveIntoAFifoThatNobodyReadsFailsWithoutWaiting)
{
    const QString fifo = PathInTemp(u"tube.txt"_s);
    // The FIFO has no reader, so the save must fail at once with the device-unavailable message
    // instead of blocking. The FIFO must not be replaced by a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    m_scripted.dialogs.saveAnswers.push_back(fifo);

    m_window->SaveCarrierToFile();

    EXPECT_EQ(m_scripted.dialogs.messages,
              std::vector<QString>{kSaveErrorPrefix + u"le périphérique de « "_s + fifo +
                                   u" » n'est pas disponible."_s});
    EXPECT_TRUE(std::filesystem::is_fifo(Native(fifo)));
}

struct SaveErrorRow
{
    const char* name;
    QString relativePath;
    // In French, naming the folder at fault where "@" stands.
    QString description;
    QString concerned;
};

void PrintTo(const SaveErrorRow& row, std::ostream* out)
{
    *out << row.name;
}

class SaveError : public CarrierTransfer, public ::testing::WithParamInterface<SaveErrorRow>
{
};

TEST_P(SaveError, ReportsTheSystemsDescriptionAndWritesNothing)
{
    WriteFile(Native(PathInTemp(u"plain-file"_s)), "x");
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    m_scripted.dialogs.saveAnswers.push_back(PathInTemp(GetParam().relativePath));

    m_window->SaveCarrierToFile();

    // Puts the concerned path's full form where the row's description has "@".
    const QString description =
        QString(GetParam().description).replace(u'@', PathInTemp(GetParam().concerned));
    EXPECT_EQ(m_scripted.dialogs.messages, std::vector<QString>{kSaveErrorPrefix + description});
    // Only the pre-made plain-file remains, so a failed save leaves no partial or temporary file
    // behind.
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{u"plain-file"_s});
    EXPECT_EQ(m_window->TextAreaCover()->Text(), u"Lorem ipsum"_s);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"abc"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Window1, SaveError,
    ::testing::Values(SaveErrorRow{"MissingFolder", u"absent/message.txt"_s,
                                   u"« @ » n'existe pas."_s, u"absent"_s},
                      SaveErrorRow{"FolderIsAFile", u"plain-file/message.txt"_s,
                                   u"un élément du chemin de « @ » n'est pas un dossier."_s,
                                   u"plain-file"_s}),
    RowName{});

TEST_F(CarrierTransfer, SaveIntoAReadOnlyFolderIsRefusedByTheSystem)
{
    const QString folder = PathInTemp(u"lecture-seule"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    m_scripted.dialogs.saveAnswers.push_back(folder + u"/message.txt"_s);

    {
        // Root ignores the folder's 0555 mode, so the save runs inside this scope. Applies() must
        // hold for the system's refusal to happen.
        const FilePermissionsApply permissions;
        ASSERT_TRUE(permissions.Applies()) << "cannot give up root's rights over files";
        m_window->SaveCarrierToFile();
    }

    EXPECT_EQ(m_scripted.dialogs.LastMessage(),
              kSaveErrorPrefix + u"permission refusée pour « "_s + folder + u" »."_s);
    // The read-only folder stays empty, with no temporary file in it either.
    EXPECT_TRUE(QDir(folder).isEmpty());
}

// A write that stops part-way (here: the file-size limit) leaves the previous
// file exactly as it was.
TEST_F(CarrierTransfer, SaveFailingPartWayKeepsThePreviousFile)
{
    const QString path = PathInTemp(u"message.txt"_s);
    const QByteArray previous = "le fichier d'avant";
    WriteFile(Native(path), previous.toStdString());
    // The 5000 one-byte cover characters alone exceed the 4096-byte limit, so the write must stop
    // part-way.
    SetAreas(QString(5000, u'a'), QString(3000, u'b'));
    m_scripted.dialogs.saveAnswers.push_back(path);

    {
        // The limit holds only while this object lives, so only the save runs under it.
        const FileSizeLimit limit(4096);
        m_window->SaveCarrierToFile();
    }

    EXPECT_EQ(m_scripted.dialogs.LastMessage(),
              kSaveErrorPrefix + u"« "_s + path + u" » dépasse la taille de fichier permise."_s);
    // The old bytes are untouched, and message.txt is the folder's only entry, so no partial file
    // is left beside it.
    EXPECT_EQ(ReadBytes(path), previous);
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{u"message.txt"_s});
}

} // namespace
} // namespace ombrelis::mainwindow
