/*
 * Tests importing a cover text into the main window, both through the open menu and by dropping
 * files on the cover area. Each test queues a path as the scripted dialog's answer, or hands over
 * a drop item, and runs the import. It then reads back both text areas and the messages the
 * scripted dialogs recorded. SetUp fills both areas with known texts, so a null expectation in a
 * row means the area must still hold them. Every test writes its files into its own temporary
 * folder.
 */
#include "mainwindow/CoverImport.h"

#include "RowName.h"
#include "TemporaryFolder.h"
#include "WindowFixture.h"
#include "codec/Codec.h"
#include "errors/FailureText.h"
#include "sources/RtfReader.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

// The user-facing texts below are compared verbatim with the recorded messages, so a change of
// wording in the window must be matched here.
const QString kNothingChosen = u"Aucun fichier n'a été sélectionné."_s;
// Builds the menu's refusal for a file that is neither RTF nor readable as text. The file name is
// quoted inside the sentence, e.g. « photo.png ».
QString MenuUnsupported(const QString& fileName)
{
    return u"Type de fichier non supporté pour « "_s + fileName +
           u" ». Veuillez sélectionner un fichier .txt ou .rtf."_s;
}

// The length 16 is passed explicitly so the embedded zero bytes stay in the array; built from the
// C string alone it would stop at the first zero.
const QByteArray kPngStart("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
const QString kDropUnsupported = u"Seuls les fichiers texte (.txt) et RTF (.rtf) sont acceptés."_s;
const QString kInvalidFile = u"Fichier non valide ou non sélectionné."_s;
const QString kTextNotFound = u"Fichier introuvable."_s;
const QString kNotText = u"Ce fichier ne contient pas de texte."_s;

// Gives the bytes a carrier file holds: the cover with the message encoded into it, written as
// UTF-8.
QByteArray Utf8Carrier(const QString& cover, const QString& message)
{
    return EncodeMessage(cover, message).toUtf8();
}

class CoverImportFixture : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Known starting texts let each test tell an unchanged area from a replaced or emptied
        // one.
        SetAreas(kCoverBefore, kMessageBefore);
    }

    // Writes `bytes` under `name` in the scratch folder; returns the path.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folderPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    // Only builds the path and creates nothing, which the rows rely on to test missing files.
    QString folderPath(const QString& name) const
    {
        // Path() yields a std::filesystem path; fromStdString reads its string as UTF-8.
        return QDir(QString::fromStdString(folder.Path().string())).filePath(name);
    }

    void openFromMenu(const QString& path)
    {
        // The answer is queued before ChooseAndOpen because the scripted open dialog hands out
        // queued answers when the import asks for a file.
        m_scripted.dialogs.openAnswers.push_back(path);
        m_window->Import().ChooseAndOpen();
    }

    QString cover() const { return m_window->TextAreaCover()->Text(); }
    QString message() const { return m_window->TextAreaSecret()->Text(); }
    const std::vector<QString>& messages() const { return m_scripted.dialogs.messages; }

    // Each test gets its own scratch folder, so file names may repeat across tests without
    // clashing.
    TemporaryFolder folder;
};

// --- The menu path ------------------------------------------------------------------------

class MenuImport : public CoverImportFixture
{
};

TEST_F(MenuImport, AsksForATextOrRtfFileOnTheDesktop)
{
    // A null answer stands for the user cancelling; this test inspects only the request the import
    // made.
    m_scripted.dialogs.openAnswers.push_back(std::nullopt);
    m_window->Import().ChooseAndOpen();
    ASSERT_EQ(m_scripted.dialogs.openRequests.size(), 1U);
    const platform::FileDialogRequest& request = m_scripted.dialogs.openRequests.front();
    EXPECT_EQ(request.title, u"Sélectionner un fichier texte"_s);
    // The starting folder is whatever CoverImport reports as the desktop, so the test follows that
    // function rather than a fixed path.
    EXPECT_EQ(request.initialFolder, CoverImport::DesktopFolder());
    // Three filters, in order: both types together, then .txt alone, then .rtf alone.
    ASSERT_EQ(request.filters.size(), 3);
    EXPECT_EQ(request.filters[0].label, u"Textes"_s);
    EXPECT_EQ(request.filters[0].extensions, (QStringList{u"txt"_s, u"rtf"_s}));
    EXPECT_EQ(request.filters[1].label, u"Texte TXT"_s);
    EXPECT_EQ(request.filters[1].extensions, QStringList{u"txt"_s});
    EXPECT_EQ(request.filters[2].label, u"Texte RTF"_s);
    EXPECT_EQ(request.filters[2].extensions, QStringList{u"rtf"_s});
}

TEST_F(MenuImport, CancellingSaysNothingWasChosenAndChangesNothing)
{
    m_scripted.dialogs.openAnswers.push_back(std::nullopt);
    m_window->Import().ChooseAndOpen();
    // Cancelling shows exactly one message and leaves both areas as SetUp filled them.
    EXPECT_EQ(messages(), std::vector<QString>{kNothingChosen});
    EXPECT_EQ(cover(), kCoverBefore);
    EXPECT_EQ(message(), kMessageBefore);
}

// One file opened through the menu: what the areas and the user see.
struct MenuRow
{
    const char* name;
    QString fileName;
    QByteArray content; // null: the file is not created
    QString cover;      // expected; null: unchanged
    QString message;    // expected; null: unchanged
    QString shown;      // the message box; empty: none
};

class MenuImportRows : public CoverImportFixture, public ::testing::WithParamInterface<MenuRow>
{
};

TEST_P(MenuImportRows, FillsTheAreasOrSaysWhy)
{
    const MenuRow& row = GetParam();
    // Rows with null content get a path that is never created, to exercise missing files.
    const QString path =
        row.content.isNull() ? folderPath(row.fileName) : write(row.fileName, row.content);
    openFromMenu(path);
    // A null expectation means the SetUp text must remain. An empty but non-null one, such as
    // u""_s, means the import emptied the area.
    EXPECT_EQ(cover(), row.cover.isNull() ? kCoverBefore : row.cover);
    EXPECT_EQ(message(), row.message.isNull() ? kMessageBefore : row.message);
    if (row.shown.isEmpty()) {
        // The streamed text is built only when the check fails, that is when messages is not
        // empty, so front() is valid whenever it runs.
        EXPECT_TRUE(messages().empty()) << messages().front().toStdString();
    } else {
        EXPECT_EQ(messages(), std::vector<QString>{row.shown});
    }
}

// Each row opens one file through the menu. Plain text replaces the cover and empties the message
// area, a carrier fills both, and RTF changes only the cover. Bytes after the payload go to the
// decoder, not the cover. Names other than .txt and .rtf are judged by content. Zero bytes under
// .txt give kNotText, and control bytes under other names give the unsupported-type text. A
// carrier cut to 24 bytes keeps six four-byte payload characters; "abcd" is still decoded and the
// truncation warning is shown. A missing .rtf file gives a different text than a missing text
// file.
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuImportRows,
    ::testing::Values(
        MenuRow{"PlainTextEmptiesTheMessage", u"notes.txt"_s, "Bonjour", u"Bonjour"_s, u""_s, {}},
        MenuRow{"CapitalTxt", u"NOTES.TXT"_s, "Salut", u"Salut"_s, u""_s, {}},
        MenuRow{"CarrierRevealsItsMessage",
                u"lettre.txt"_s,
                Utf8Carrier(u"Chère amie,\nà bientôt."_s, u"rendez-vous\nà midi"_s),
                u"Chère amie,\nà bientôt."_s,
                u"rendez-vous\nà midi"_s,
                {}},
        MenuRow{"TextAfterThePayloadGoesToTheDecoder",
                u"suite.txt"_s,
                Utf8Carrier(u"Couverture"_s, u"abc"_s) + "Z",
                u"Couverture"_s,
                DecodeMessage(EncodeMessage(QString(), u"abc"_s) + u"Z"_s),
                {}},
        MenuRow{"ByteOrderMarkDropped",
                u"bom.txt"_s,
                "\xEF\xBB\xBF"
                "Été",
                u"Été"_s,
                u""_s,
                {}},
        MenuRow{"Windows1252Accents",
                u"ancien.txt"_s,
                "Caf\xE9 \x9C"
                "uvre \x80",
                u"Café œuvre €"_s,
                u""_s,
                {}},
        MenuRow{"RtfKeepsTheMessage",
                u"Lettre.RTF"_s,
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0\\b Gras\\b0  et \\'e9t\\'e9\\par fin}",
                u"Gras et été\nfin"_s,
                {},
                {}},
        MenuRow{"RtfThatIsNotRtf",
                u"faux.rtf"_s,
                "juste du texte",
                {},
                {},
                FromUtf8(errors::DescribeRtfProblem(sources::RtfProblem::NotRtf))},
        MenuRow{"BinaryFileKeepsTheCover",
                u"photo.txt"_s,
                QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                {},
                {},
                kNotText},
        MenuRow{"NulByteInATextKeepsTheCover",
                u"presque.txt"_s,
                QByteArray("du texte\0et encore", 19),
                {},
                {},
                kNotText},
        MenuRow{"CutCarrierSaysItLooksIncomplete", u"coupe.txt"_s,
                "Lorem ipsum" + Utf8Carrier(QString(), u"abcdef"_s).left(6 * 4), u"Lorem ipsum"_s,
                u"abcd"_s, kLooksTruncated},
        // Any other name is read by its content, as the desktop tells files apart.
        MenuRow{"LongerExtensionReadAsText", u"notes.text"_s, "x", u"x"_s, u""_s, {}},
        MenuRow{"NoExtensionReadAsText", u"txt"_s, "Bonjour", u"Bonjour"_s, u""_s, {}},
        MenuRow{"CarrierWithoutExtensionRevealsItsMessage",
                u"lettre"_s,
                Utf8Carrier(u"Chère amie,"_s, u"à midi"_s),
                u"Chère amie,"_s,
                u"à midi"_s,
                {}},
        MenuRow{"RtfWithoutExtension", u"document"_s, "{\\rtf1 Riche}", u"Riche"_s, {}, {}},
        MenuRow{"BinaryRefusedByName",
                u"photo.png"_s,
                kPngStart,
                {},
                {},
                MenuUnsupported(u"photo.png"_s)},
        MenuRow{"ControlCharactersRefused",
                u"donnees"_s,
                "abc\x01"
                "def",
                {},
                {},
                MenuUnsupported(u"donnees"_s)},
        MenuRow{"MissingText", u"absent.txt"_s, QByteArray(), {}, {}, kTextNotFound},
        MenuRow{"MissingWithoutExtension", u"absent"_s, QByteArray(), {}, {}, kTextNotFound},
        MenuRow{"MissingRtf", u"absent.rtf"_s, QByteArray(), {}, {}, kInvalidFile}),
    RowName());

// A folder opened as a file makes the read fail. The text shown is the read-error prefix followed
// by the system's reason, naming the path.
TEST_F(MenuImport, AReadErrorIsReportedWithTheSystemsReason)
{
    const QString path = folderPath(u"dossier.txt"_s);
    ASSERT_TRUE(QDir().mkdir(path));
    openFromMenu(path);
    EXPECT_EQ(messages(),
              std::vector<QString>{kReadErrorPrefix + u"« "_s + path + u" » est un dossier."_s});
    EXPECT_EQ(cover(), kCoverBefore);
    EXPECT_EQ(message(), kMessageBefore);
}

// Each row pairs a special file's name with a function that creates it at the path before the
// import runs.
struct RefusedImportRow
{
    const char* name;
    const char* fileName;
    // Makes the file at `path`.
    void (*make)(const std::filesystem::path& path);
    QString expected;
};

// Google Test prints parameters through this overload; printing only the name keeps failure
// reports readable.
void PrintTo(const RefusedImportRow& row, std::ostream* out)
{
    *out << row.name;
}

class RefusedImport : public CoverImportFixture,
                      public ::testing::WithParamInterface<RefusedImportRow>
{
};

TEST_P(RefusedImport, SaysWhyAndChangesNothing)
{
    const QString path = folderPath(QString::fromUtf8(GetParam().fileName));
    // encodeName turns the path into local file-name bytes, which the filesystem path then holds
    // as they are.
    GetParam().make(QFile::encodeName(path).toStdString());

    // Each special file must be refused before any content reaches the areas.
    openFromMenu(path);

    EXPECT_EQ(messages(), std::vector<QString>{GetParam().expected});
    EXPECT_EQ(cover(), kCoverBefore);
    EXPECT_EQ(message(), kMessageBefore);
}

// Three entries that are not ordinary files, or are too large, are refused: a named pipe, a
// symbolic link that the import follows to a device, and a sparse file just over the size limit.
INSTANTIATE_TEST_SUITE_P(
    Window1, RefusedImport,
    ::testing::Values(
        RefusedImportRow{
            "Fifo", "tube.txt",
            [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
            u"Seul un fichier ordinaire peut être importé ; cet élément est un tube "
            u"nommé."_s},
        RefusedImportRow{"LinkToDevZero", "z.rtf",
                         [](const std::filesystem::path& path) {
                             // The link targets a device, so the expected refusal names a device
                             // rather than a link.
                             std::filesystem::create_symlink("/dev/zero", path);
                         },
                         u"Seul un fichier ordinaire peut être importé ; cet élément est un "
                         u"périphérique."_s},
        RefusedImportRow{"AboveOneHundredMegabytes", "gros.txt",
                         [](const std::filesystem::path& path) {
                             // Sparse: the size counts, not the disk it takes.
                             std::ofstream(path, std::ios::binary).close();
                             // 100 << 20 is 104,857,600 bytes; adding one gives 104,857,601, one
                             // byte past the 100 Mo the message allows.
                             std::filesystem::resize_file(path, (std::uintmax_t{100} << 20) + 1);
                         },
                         u"Ce fichier est trop volumineux : l'import accepte au plus 100 Mo."_s}),
    RowName{});

TEST_F(MenuImport, OpeningACarrierLeavesTheFileAsItWas)
{
    // Opening must only read: the bytes on disk are compared with exactly what was written.
    const QByteArray carrier = Utf8Carrier(u"Couverture"_s, u"secret"_s);
    const QString path = write(u"porteur.txt"_s, carrier);
    openFromMenu(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), carrier);
}

TEST_F(MenuImport, SpyModeMasksTheRevealedMessageUntilAltIsHeld)
{
    // In spy mode the revealed message appears masked in its area, while the real text is kept in
    // the window's cache.
    SetSpyMode(true);
    openFromMenu(write(u"porteur.txt"_s, Utf8Carrier(u"Couverture"_s, u"secret"_s)));
    EXPECT_EQ(cover(), u"Couverture"_s);
    EXPECT_EQ(message(), MaskedForm(u"secret"_s));
    EXPECT_EQ(codec::PayloadStart(ToUtf8(message())), 0u);
    EXPECT_EQ(m_window->Spy().messageCache, u"secret"_s);

    // Timer1_Action polls the scripted Alt key on each call. Held, it shows the cached message;
    // released, it masks it again.
    m_scripted.keyboard.altDown = true;
    m_window->Timer1_Action();
    EXPECT_EQ(message(), u"secret"_s);
    m_scripted.keyboard.altDown = false;
    m_window->Timer1_Action();
    EXPECT_EQ(message(), MaskedForm(u"secret"_s));
}

TEST_F(MenuImport, APlainFileKeepsTheRevealedMessageInCache)
{
    openFromMenu(write(u"porteur.txt"_s, Utf8Carrier(u"Couverture"_s, u"secret"_s)));
    // A second, plain file empties the message area but leaves the cache from the earlier carrier
    // in place.
    openFromMenu(write(u"simple.txt"_s, "Simple"));
    EXPECT_EQ(cover(), u"Simple"_s);
    EXPECT_EQ(message(), QString());
    EXPECT_EQ(m_window->Spy().messageCache, u"secret"_s);
}

TEST_F(MenuImport, TheReadersSayWhenGivenNoFile)
{
    // Both readers are called directly with an empty path. Each reports once, in call order: the
    // text reader says not found, the RTF reader says invalid file.
    m_window->OpenFileTxt(QString());
    m_window->ExtractTextFromRTF(QString());
    EXPECT_EQ(messages(), (std::vector<QString>{kTextNotFound, kInvalidFile}));
    EXPECT_EQ(cover(), kCoverBefore);
}

// --- Drops ------------------------------------------------------------------------------------

class DropImport : public CoverImportFixture
{
protected:
    // Wraps local paths as file URLs in one MIME item, the form a file manager's drag carries.
    static std::unique_ptr<QMimeData> filesItem(const QStringList& paths)
    {
        auto item = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls << QUrl::fromLocalFile(path);
        }
        item->setUrls(urls);
        return item;
    }
};

struct DropRow
{
    const char* name;
    QString fileName;
    QByteArray content; // null: not created
    QString cover;      // null: unchanged
    QString shown;
};

class DropImportRows : public DropImport, public ::testing::WithParamInterface<DropRow>
{
};

TEST_P(DropImportRows, ReadsTheFileOrSaysWhy)
{
    const DropRow& row = GetParam();
    const QString path =
        row.content.isNull() ? folderPath(row.fileName) : write(row.fileName, row.content);
    // The drop handler is called directly with the item; the real drag-and-drop event path is
    // tested at the end.
    m_window->TextAreaCover_DropObject(*filesItem({path}));
    EXPECT_EQ(cover(), row.cover.isNull() ? kCoverBefore : row.cover);
    if (row.shown.isEmpty()) {
        EXPECT_TRUE(messages().empty());
    } else {
        EXPECT_EQ(messages(), std::vector<QString>{row.shown});
    }
}

// Drops accept .rtf in any case and read other names by content. A binary file is refused with the
// drop's own wording, which differs from the menu's.
INSTANTIATE_TEST_SUITE_P(
    Rows, DropImportRows,
    ::testing::Values(DropRow{"Text", u"a.txt"_s, "Déposé", u"Déposé"_s, {}},
                      DropRow{"Rtf", u"b.Rtf"_s, "{\\rtf1 Riche}", u"Riche"_s, {}},
                      DropRow{"TextWithoutExtension", u"c.doc"_s, "x", u"x"_s, {}},
                      DropRow{"Unsupported", u"c.png"_s, kPngStart, {}, kDropUnsupported},
                      DropRow{"Missing", u"d.txt"_s, QByteArray(), {}, kInvalidFile}),
    RowName());

// An item that holds text but no URL is ignored, with no message.
TEST_F(DropImport, AnItemWithoutFileDoesNothing)
{
    QMimeData text;
    text.setText(u"du texte"_s);
    m_window->TextAreaCover_DropObject(text);
    EXPECT_EQ(cover(), kCoverBefore);
    EXPECT_TRUE(messages().empty());
}

// A URL that is not a local file is refused as an invalid file.
TEST_F(DropImport, AnAddressThatIsNoLocalFileIsInvalid)
{
    QMimeData item;
    item.setUrls({QUrl(u"https://example.org/notes.txt"_s)});
    m_window->TextAreaCover_DropObject(item);
    EXPECT_EQ(messages(), std::vector<QString>{kInvalidFile});
    EXPECT_EQ(cover(), kCoverBefore);
}

// Only the first URL is read: the cover holds the first file's text, and the missing second file
// raises no message.
TEST_F(DropImport, OnlyTheFirstOfSeveralFilesIsRead)
{
    const auto item = filesItem(
        {write(u"un.txt"_s, "Premier"), folderPath(u"absent.txt"_s), write(u"trois.doc"_s, "x")});
    m_window->TextAreaCover_DropObject(*item);
    EXPECT_EQ(cover(), u"Premier"_s);
    EXPECT_TRUE(messages().empty());
}

// Real drag-enter and drop events are sent to the viewport. The item also carries the path as
// text, so a default text drop would insert the path; the test expects the file's content instead.
TEST_F(DropImport, ADroppedFileFillsTheAreaInsteadOfInsertingItsPath)
{
    const QString path = write(u"posé.txt"_s, "Contenu du fichier");
    const auto item = filesItem({path});
    item->setText(path); // file managers offer the path as text too
    QWidget* viewport = m_window->TextAreaCover()->viewport();
    const QPointF where(10, 10);

    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, item.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(where, Qt::CopyAction, item.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(cover(), u"Contenu du fichier"_s);
}

} // namespace
} // namespace ombrelis::mainwindow
