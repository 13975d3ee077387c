/*
 * Tests how cover files are classified, decoded and imported. ClassifyCoverFile judges a name by
 * its ending and SniffCoverFile judges the first kSniffedBytes bytes. DecodeTextFile turns text
 * bytes into UTF-8, and ImportCoverFile joins these to a read from disk, reporting each refusal as
 * an ImportedCover failure with a French description. The CoverFileImport fixture writes each
 * test's files into its own TemporaryFolder, and StreamedCover and SpecialImport reuse it.
 * StreamedCover checks that StreamTextCover yields exactly the part of the whole import before the
 * payload, and SpecialImport checks that FIFOs, devices and links to them are refused without
 * blocking.
 */
#include "sources/CoverFile.h"

#include "FilePermissionsApply.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "codec/Codec.h"
#include "errors/FailureText.h"
#include "sources/TextDecoding.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace ombrelis::sources {
namespace {

// One case for name classification: a row label, the file name given to ClassifyCoverFile and the
// kind it must return.
struct NameRow
{
    const char* name;
    std::string fileName;
    CoverFileKind kind;

    // Prints only the label, so a failing parameter shows as that name rather than as the whole
    // struct.
    friend std::ostream& operator<<(std::ostream& out, const NameRow& row)
    {
        return out << row.name;
    }
};

class CoverFileNames : public ::testing::TestWithParam<NameRow>
{
};

TEST_P(CoverFileNames, AreClassifiedByTheirLastFourCharacters)
{
    // Passing a string_view selects the overload that takes a bare name; the path overload is
    // tested separately below.
    EXPECT_EQ(ClassifyCoverFile(std::string_view(GetParam().fileName)), GetParam().kind);
}

// Letter case does not matter ("NOTES.TXT", "Lettre.RTF"), and a name that is only ".txt" is
// accepted. "txt" and "notestxt" are refused because the dot belongs to the ending, and
// "notes.text" is refused because its ending differs. An accent before the ending ("été.txt") is
// harmless, while one inside it ("a.txé") makes the name unsupported.
INSTANTIATE_TEST_SUITE_P(
    Names, CoverFileNames,
    ::testing::Values(NameRow{"LowerTxt", "notes.txt", CoverFileKind::PlainText},
                      NameRow{"UpperTxt", "NOTES.TXT", CoverFileKind::PlainText},
                      NameRow{"MixedRtf", "Lettre.RTF", CoverFileKind::Rtf},
                      NameRow{"LowerRtf", "a.rtf", CoverFileKind::Rtf},
                      NameRow{"DotTxtAlone", ".txt", CoverFileKind::PlainText},
                      NameRow{"AccentedName", "été.txt", CoverFileKind::PlainText},
                      NameRow{"TextLongForm", "notes.text", CoverFileKind::Unsupported},
                      NameRow{"ShortName", "txt", CoverFileKind::Unsupported},
                      NameRow{"Empty", "", CoverFileKind::Unsupported},
                      NameRow{"NoDot", "notestxt", CoverFileKind::Unsupported},
                      NameRow{"AccentedEnding", "a.txé", CoverFileKind::Unsupported},
                      NameRow{"OtherType", "photo.png", CoverFileKind::Unsupported}),
    RowName{});

TEST(CoverFileNames, PathIsClassifiedByItsFileNameOnly)
{
    // Only the last path component counts: a folder named dossier.rtf does not make notes.TXT RTF,
    // and a folder named dossier.txt does not make an extensionless file text.
    EXPECT_EQ(ClassifyCoverFile(std::filesystem::path("/tmp/dossier.rtf/notes.TXT")),
              CoverFileKind::PlainText);
    EXPECT_EQ(ClassifyCoverFile(std::filesystem::path("/tmp/dossier.txt/notes")),
              CoverFileKind::Unsupported);
}

// One case for content sniffing: a row label, the first bytes of a file and the kind they must
// give.
struct SniffRow
{
    const char* name;
    std::string firstBytes;
    CoverFileKind kind;

    friend std::ostream& operator<<(std::ostream& out, const SniffRow& row)
    {
        return out << row.name;
    }
};

class CoverFileContent : public ::testing::TestWithParam<SniffRow>
{
};

TEST_P(CoverFileContent, IsTextOrRtfByItsFirstBytes)
{
    EXPECT_EQ(SniffCoverFile(GetParam().firstBytes), GetParam().kind);
}

// RTF needs "{\rtf" at the very first byte, with or without a version, so a single leading space
// turns it into plain text. Empty content, UTF-8 with a byte order mark and lone Windows-1252 high
// bytes all count as text, while a NUL, an escape byte or the PNG header make it unsupported. The
// last two rows place a control byte at index kSniffedBytes, where it is ignored, and at index
// kSniffedBytes - 1, where it is seen.
INSTANTIATE_TEST_SUITE_P(
    Bytes, CoverFileContent,
    ::testing::Values(
        SniffRow{"Rtf", "{\\rtf1\\ansi Bonjour}", CoverFileKind::Rtf},
        SniffRow{"RtfWithoutVersion", "{\\rtf", CoverFileKind::Rtf},
        SniffRow{"Text", "Bonjour,\tà bientôt.\r\n", CoverFileKind::PlainText},
        SniffRow{"Empty", "", CoverFileKind::PlainText},
        SniffRow{"Utf8ByteOrderMark", "\xEF\xBB\xBFÉté", CoverFileKind::PlainText},
        SniffRow{"Windows1252", "Caf\xE9", CoverFileKind::PlainText},
        SniffRow{"RtfLookalike", " {\\rtf1}", CoverFileKind::PlainText},
        SniffRow{"Nul", std::string("ab\0c", 4), CoverFileKind::Unsupported},
        SniffRow{"Png", std::string("\x89PNG\r\n\x1A\n", 8), CoverFileKind::Unsupported},
        SniffRow{"Escape", "\x1B[0m", CoverFileKind::Unsupported},
        // Only the first bytes are looked at, as the desktop does.
        SniffRow{"ControlAfterTheSniffedBytes", std::string(kSniffedBytes, 'a') + '\x01',
                 CoverFileKind::PlainText},
        SniffRow{"ControlAtTheLastSniffedByte", std::string(kSniffedBytes - 1, 'a') + '\x01',
                 CoverFileKind::Unsupported}),
    RowName{});

// One decoding case: raw file bytes and the UTF-8 text they must become.
struct DecodingRow
{
    const char* name;
    std::string bytes;
    std::string text;

    friend std::ostream& operator<<(std::ostream& out, const DecodingRow& row)
    {
        return out << row.name;
    }
};

class TextDecoding : public ::testing::TestWithParam<DecodingRow>
{
};

TEST_P(TextDecoding, GivesUtf8Text)
{
    // Decodes in memory; the test below sends the same bytes through a real file.
    EXPECT_EQ(DecodeTextFile(GetParam().bytes), GetParam().text);
}

// The import keeps well-formed UTF-8 as read: the same text as decoding it.
TEST_P(TextDecoding, ImportGivesTheSameText)
{
    // Each parameter instance gets its own folder, so the rows never share texte.txt.
    const TemporaryFolder folder{"ombrelis-sources"};
    const auto path = folder.Path() / "texte.txt";
    {
        // The inner scope closes the stream, flushing the bytes to disk before ImportCoverFile
        // opens the file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(GetParam().bytes.data(), static_cast<std::streamsize>(GetParam().bytes.size()));
    }
    // The single-argument call picks the kind from the .txt name.
    const ImportedCover imported = ImportCoverFile(path);
    ASSERT_TRUE(imported.Succeeded());
    EXPECT_EQ(imported.text, GetParam().text);
}

// Well-formed UTF-8, including four-byte payload characters and CR LF, passes unchanged. One
// leading byte order mark is dropped, but a second one is kept as U+FEFF. Bytes that are not valid
// UTF-8 (a cut sequence, an overlong form, an encoded surrogate) are read as Windows-1252 instead,
// so "\xED\xA0\x80" becomes í, a no-break space and €. The undefined bytes 0x81 and 0x8D map to
// the code points of the same value.
INSTANTIATE_TEST_SUITE_P(
    Files, TextDecoding,
    ::testing::Values(
        DecodingRow{"Empty", "", ""}, DecodingRow{"Utf8Unchanged", "Noël à l’été", "Noël à l’été"},
        DecodingRow{"ByteOrderMarkDropped", "\xEF\xBB\xBFNoël", "Noël"},
        DecodingRow{"OnlyByteOrderMark", "\xEF\xBB\xBF", ""},
        DecodingRow{"SecondByteOrderMarkKept", "\xEF\xBB\xBF\xEF\xBB\xBF", "\uFEFF"},
        DecodingRow{"Windows1252Accents", "No\xEBl \xE0 l'\xE9t\xE9", "Noël à l'été"},
        DecodingRow{"Windows1252Specials", "\x80 \x9C \x85 \x92", "€ œ … ’"},
        DecodingRow{"Windows1252UndefinedBytes", "\x81\x8D", "\u0081\u008D"},
        DecodingRow{"TruncatedUtf8ReadAs1252", "caf\xC3", "caf\u00C3"},
        DecodingRow{"OverlongUtf8ReadAs1252", "\xC0\xAF", "\u00C0\u00AF"},
        DecodingRow{"EncodedSurrogateReadAs1252", "\xED\xA0\x80", "\u00ED\u00A0\u20AC"},
        DecodingRow{"PayloadCharactersKept", "a\xF3\xA0\x85\x99", "a\xF3\xA0\x85\x99"},
        DecodingRow{"CarriageReturnsKept", "a\r\nb", "a\r\nb"}),
    RowName{});

// Fixture that writes test files into a TemporaryFolder owned by each test.
class CoverFileImport : public ::testing::Test
{
protected:
    // Binary mode with truncation writes the bytes exactly, NULs and CRs included; the stream
    // closes as the function returns, before the caller reads the path.
    std::filesystem::path Write(const std::string& name, std::string_view bytes) const
    {
        const auto path = m_folder.Path() / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    TemporaryFolder m_folder{"ombrelis-sources"};
};

TEST_F(CoverFileImport, TextFileInCapitalsIsDecoded)
{
    // The upper-case name still classifies as text. The byte order mark is then dropped, and the
    // lone \xE9 is not valid UTF-8, so the rest is read as Windows-1252 and gives "Olé".
    const ImportedCover result = ImportCoverFile(Write("NOTES.TXT", "\xEF\xBB\xBFOl\xE9"));
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.kind, CoverFileKind::PlainText);
    EXPECT_EQ(result.text, "Olé");
}

// Longer than a read, and not a whole number of them: read back byte for byte.
TEST_F(CoverFileImport, TextLongerThanAReadIsWhole)
{
    // Replacing the last four bytes with the five bytes of "été" makes the file 1 MiB + 4 bytes
    // long, ending in two-byte characters that must come back as UTF-8, unchanged.
    std::string text((std::size_t{1} << 20) + 3, 'a');
    text.replace(text.size() - 4, 4, "\u00E9t\u00E9");
    const ImportedCover result = ImportCoverFile(Write("long.txt", text));
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(result.text, text);
}

TEST_F(CoverFileImport, EmptyTextFileGivesEmptyText)
{
    // An empty file is a success with empty text, not a failure.
    const ImportedCover result = ImportCoverFile(Write("vide.txt", ""));
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.text, "");
}

TEST_F(CoverFileImport, RtfFileInCapitalsIsRead)
{
    // The \'e8 escape becomes è and \par becomes a newline.
    const ImportedCover result = ImportCoverFile(Write("Lettre.RTF", R"({\rtf1 Ch\'e8re\par})"));
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.kind, CoverFileKind::Rtf);
    EXPECT_EQ(result.text, "Chère\n");
}

TEST_F(CoverFileImport, TruncatedRtfKeepsItsTextAndSaysSo)
{
    // A missing closing brace still counts as success; the text read so far is kept and rtfProblem
    // says Truncated.
    const ImportedCover result = ImportCoverFile(Write("coupe.rtf", R"({\rtf1 d\'e9but)"));
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.rtfProblem, RtfProblem::Truncated);
    EXPECT_EQ(result.text, "début");
}

TEST_F(CoverFileImport, RtfNameOnOtherBytesIsRefused)
{
    // The .rtf name sends the bytes to the RTF reader, whose refusal becomes the NotRtf failure,
    // with no text.
    const ImportedCover result = ImportCoverFile(Write("faux.rtf", "pas du RTF"));
    EXPECT_EQ(result.failure, ImportFailure::NotRtf);
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(errors::DescribeImportFailure(result), "Ce fichier n’est pas un document RTF.");
}

TEST_F(CoverFileImport, RefusedNameIsNotRead)
{
    // The name check fails before any read, giving UnsupportedType.
    const ImportedCover result = ImportCoverFile(Write("notes.text", "texte"));
    EXPECT_EQ(result.failure, ImportFailure::UnsupportedType);
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(errors::DescribeImportFailure(result),
              "Seuls les fichiers texte (.txt) et RTF (.rtf) sont acceptés.");
}

TEST_F(CoverFileImport, AnyNameIsReadByItsContentWhenAsked)
{
    // ClassifyCoverFileByContent sniffs names that the ending rule would refuse, and a missing
    // path gives Unsupported.
    const std::filesystem::path text = Write("notes", "du texte");
    const std::filesystem::path rtf = Write("lettre.doc", "{\\rtf1 Riche}");
    const std::filesystem::path binary =
        Write("photo.txt.png", std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(ClassifyCoverFileByContent(text), CoverFileKind::PlainText);
    EXPECT_EQ(ClassifyCoverFileByContent(rtf), CoverFileKind::Rtf);
    EXPECT_EQ(ClassifyCoverFileByContent(binary), CoverFileKind::Unsupported);
    EXPECT_EQ(ClassifyCoverFileByContent(m_folder.Path() / "absent"), CoverFileKind::Unsupported);
    // Neither a FIFO, whose open would wait, nor a device is read to find out.
    ASSERT_EQ(::mkfifo((m_folder.Path() / "tube").c_str(), 0600), 0);
    EXPECT_EQ(ClassifyCoverFileByContent(m_folder.Path() / "tube"), CoverFileKind::Unsupported);
    EXPECT_EQ(ClassifyCoverFileByContent("/dev/zero"), CoverFileKind::Unsupported);
    // A name that says .txt or .rtf is taken at its word.
    EXPECT_EQ(ClassifyCoverFileByContent(Write("faux.rtf", "pas du RTF")), CoverFileKind::Rtf);

    // With the kind passed in, the extensionless and .doc files are read as text and as RTF
    // regardless of their names.
    EXPECT_EQ(ImportCoverFile(text, CoverFileKind::PlainText).text, "du texte");
    EXPECT_EQ(ImportCoverFile(rtf, CoverFileKind::Rtf).text, "Riche");
}

TEST_F(CoverFileImport, TheRefusalNamesTheFile)
{
    // The refusal quotes the file name given to it inside French guillemets.
    EXPECT_EQ(errors::DescribeMenuUnsupported("photo.png"),
              "Type de fichier non supporté pour « photo.png ». Veuillez sélectionner un fichier "
              ".txt ou .rtf.");
}

TEST_F(CoverFileImport, MissingFilesAreReportedPerReader)
{
    // Both readers report NotFound, but their descriptions differ: the RTF path gives the broader
    // "not valid or not selected" text.
    const ImportedCover text = ImportCoverFile(m_folder.Path() / "absent.txt");
    EXPECT_EQ(text.failure, ImportFailure::NotFound);
    EXPECT_EQ(errors::DescribeImportFailure(text), "Fichier introuvable.");
    const ImportedCover rtf = ImportCoverFile(m_folder.Path() / "absent.rtf");
    EXPECT_EQ(rtf.failure, ImportFailure::NotFound);
    EXPECT_EQ(errors::DescribeImportFailure(rtf), "Fichier non valide ou non sélectionné.");
}

TEST_F(CoverFileImport, FolderNamedLikeATextFileIsAReadError)
{
    // A directory with a text name passes the name check, then fails the read with EISDIR. That
    // error is kept in systemError, and the message quotes whatever path is passed to
    // DescribeImportFailure.
    std::filesystem::create_directory(m_folder.Path() / "dossier.txt");
    const ImportedCover result = ImportCoverFile(m_folder.Path() / "dossier.txt");
    EXPECT_EQ(result.failure, ImportFailure::ReadError);
    EXPECT_EQ(result.systemError, EISDIR);
    EXPECT_EQ(errors::DescribeImportFailure(result, "/home/moi/dossier.txt"),
              "Erreur lors de la lecture du fichier : « /home/moi/dossier.txt » est un dossier.");
}

TEST_F(CoverFileImport, ATextFileHoldingANulByteIsNotText)
{
    const ImportedCover binary =
        ImportCoverFile(Write("image.txt", std::string("GIF89a\0\x01", 8)));
    EXPECT_EQ(binary.failure, ImportFailure::NotText);
    EXPECT_EQ(binary.text, "");
    EXPECT_EQ(errors::DescribeImportFailure(binary), "Ce fichier ne contient pas de texte.");
    // An RTF document is judged by its own reader.
    const ImportedCover rtf = ImportCoverFile(Write("doc.rtf", "{\\rtf1 texte}"));
    EXPECT_EQ(rtf.failure, ImportFailure::None);
}

TEST_F(CoverFileImport, UnreadableFileIsAReadError)
{
    const auto path = Write("secret.txt", "x");
    // Permissions are removed before FilePermissionsApply is checked, so a user whose rights
    // ignore them stops at the assertion instead of wrongly expecting EACCES.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const FilePermissionsApply permissions;
    ASSERT_TRUE(permissions.Applies()) << "cannot give up root's rights over files";
    const ImportedCover result = ImportCoverFile(path);
    EXPECT_EQ(result.failure, ImportFailure::ReadError);
    EXPECT_EQ(result.systemError, EACCES);
}

TEST_F(CoverFileImport, FileAboveTheLimitIsRefusedAndOneAtItIsRead)
{
    // The second argument is a byte limit: 101 bytes against 100 is TooLarge, while exactly 100 is
    // read, so the limit is inclusive. The description here reads "100 Mo" even though this call's
    // limit was 100 bytes.
    const ImportedCover above = ImportCoverFile(Write("gros.txt", std::string(101, 'a')), 100);
    const ImportedCover at = ImportCoverFile(Write("juste.txt", std::string(100, 'a')), 100);

    EXPECT_EQ(above.failure, ImportFailure::TooLarge);
    EXPECT_EQ(above.text, "");
    EXPECT_EQ(errors::DescribeImportFailure(above),
              "Ce fichier est trop volumineux : l'import accepte au plus 100 Mo.");
    EXPECT_TRUE(at.Succeeded());
    EXPECT_EQ(at.text.size(), 100U);
}

// ---- The streamed cover of a .txt file ------------------------------------------

struct StreamRow
{
    const char* name;
    std::string bytes;

    friend std::ostream& operator<<(std::ostream& out, const StreamRow& row)
    {
        return out << row.name;
    }
};

// Reuses the fixture's Write with a row of file contents as the parameter.
class StreamedCover : public CoverFileImport, public ::testing::WithParamInterface<StreamRow>
{
};

TEST_P(StreamedCover, IsTheCoverTheWholeReadGives)
{
    const auto path = Write("porteur.txt", GetParam().bytes);
    const ImportedCover whole = ImportCoverFile(path);
    ASSERT_TRUE(whole.Succeeded());
    // The expected stream is the whole import's text cut at codec::PayloadStart, so nothing from
    // the first payload character onward may be streamed.
    const std::string expected = whole.text.substr(0, codec::PayloadStart(whole.text));

    std::string streamed;
    std::size_t pieces = 0;
    // Returning true asks for more pieces; the callback joins them and counts the calls.
    const ImportedCover result = StreamTextCover(path, [&](std::string_view piece) {
        streamed += piece;
        ++pieces;
        return true;
    });

    EXPECT_TRUE(result.Succeeded());
    EXPECT_TRUE(streamed == expected) << streamed.size() << " bytes instead of " << expected.size();
    // Allows one piece per whole MiB of input plus two; for the "Ol\xE9" row of 3 MiB + 3 bytes
    // that is at most 5 pieces.
    EXPECT_LE(pieces, GetParam().bytes.size() / (1 << 20) + 2);
}

// One mebibyte, 1,048,576 bytes, the block size the row names refer to.
constexpr std::size_t kMiB = std::size_t{1} << 20;
// U+E0141, a payload character; "é" in UTF-8.
const std::string kPayload = "\xF3\xA0\x85\x81";
const std::string kAcute = "\xC3\xA9";

// Rows put awkward bytes at the 1 MiB mark: a two-byte é starting at index kMiB - 1, and a payload
// character starting at kMiB - 2 so it straddles the mark. One row has an invalid byte after the
// payload, which still switches the file to Windows-1252 and so changes the cover before it.
// Another ends on a lone lead byte.
INSTANTIATE_TEST_SUITE_P(
    Files, StreamedCover,
    ::testing::Values(
        StreamRow{"Empty", ""},
        StreamRow{"ByteOrderMarkDropped", "\xEF\xBB\xBF" + kAcute + "t\xC3\xA9"},
        StreamRow{"NotUtf8ReadAs1252", "Ol\xE9" + std::string(3 * kMiB, 'a')},
        StreamRow{"CarrierCoverOnly", std::string(2 * kMiB, 'c') + kPayload + "tail"},
        StreamRow{"CharacterCutByTheBlock", std::string(kMiB - 1, 'c') + kAcute + "d" + kPayload},
        StreamRow{"PayloadCutByTheBlock", std::string(kMiB - 2, 'c') + kPayload + kPayload},
        StreamRow{"InvalidAfterThePayloadMakesIt1252",
                  std::string(kMiB, 'c') + kPayload + "\xFF" + std::string(kMiB, 'x')},
        StreamRow{"CutAtTheEndMakesIt1252", std::string(kMiB, 'c') + "\xC3"}),
    RowName{});

// ---- Anything but a regular file ------------------------------------------------

// Runs the import on its own thread and waits at most `limit` for it; nothing
// when it has not returned by then (the thread is left behind).
std::optional<ImportedCover> ImportWithin(const std::filesystem::path& path,
                                          std::chrono::seconds limit)
{
    // The promise is shared so the detached thread can still fulfil it after this function has
    // returned on a timeout.
    auto promise = std::make_shared<std::promise<ImportedCover>>();
    std::future<ImportedCover> result = promise->get_future();
    // The path is captured by value because the thread may outlive the caller's argument.
    std::thread([promise, path] {
        promise->set_value(ImportCoverFile(path, kCoverFileLimit));
    }).detach();
    // Opening a FIFO for reading can block, so waiting with a limit turns a hang into a failed
    // assertion instead of a stuck test run.
    if (result.wait_for(limit) != std::future_status::ready) {
        return std::nullopt;
    }
    return result.get();
}

// One special file: a label, a file name, a function that creates it and the French ending of the
// expected description.
struct SpecialImportRow
{
    const char* name;
    const char* fileName;
    // Makes the file; false when this user cannot.
    bool (*make)(const std::filesystem::path& file);
    std::string kind;

    friend std::ostream& operator<<(std::ostream& out, const SpecialImportRow& row)
    {
        return out << row.name;
    }
};

class SpecialImport : public CoverFileImport, public ::testing::WithParamInterface<SpecialImportRow>
{
};

TEST_P(SpecialImport, IsRefusedWithoutWaitingOrReading)
{
    const std::filesystem::path file = m_folder.Path() / GetParam().fileName;
    // A maker that cannot create its file skips the test instead of failing it.
    if (!GetParam().make(file)) {
        GTEST_SKIP() << "making a device node needs root";
    }

    const std::optional<ImportedCover> result = ImportWithin(file, std::chrono::seconds(20));
    // Streaming is checked directly with a callback that accepts every piece.
    const ImportedCover streamed = StreamTextCover(file, [](std::string_view) { return true; });

    EXPECT_EQ(streamed.failure, ImportFailure::NotRegularFile);
    ASSERT_TRUE(result.has_value()) << "the import did not return";
    EXPECT_EQ(result->failure, ImportFailure::NotRegularFile);
    // otherType holds the file type bits of what was found: they must be set and must not denote a
    // regular file.
    EXPECT_NE(result->otherType, 0U);
    EXPECT_FALSE(S_ISREG(result->otherType));
    EXPECT_EQ(result->text, "");
    EXPECT_EQ(errors::DescribeImportFailure(*result),
              "Seul un fichier ordinaire peut être importé ; cet élément est " + GetParam().kind);
}

bool MakeFifo(const std::filesystem::path& file)
{
    // Creates a FIFO readable and writable by the owner only; true on success.
    return ::mkfifo(file.c_str(), 0600) == 0;
}

// Both .txt and .rtf names are covered, and links are judged by their targets, so a link to a FIFO
// is described as a named pipe.
INSTANTIATE_TEST_SUITE_P(
    Files, SpecialImport,
    ::testing::Values(SpecialImportRow{"LinkToDevZero", "z.txt",
                                       [](const std::filesystem::path& file) {
                                           std::filesystem::create_symlink("/dev/zero", file);
                                           return true;
                                       },
                                       "un périphérique."},
                      SpecialImportRow{"RtfLinkToDevZero", "z.rtf",
                                       [](const std::filesystem::path& file) {
                                           std::filesystem::create_symlink("/dev/zero", file);
                                           return true;
                                       },
                                       "un périphérique."},
                      SpecialImportRow{"Fifo", "f.txt", MakeFifo, "un tube nommé."},
                      SpecialImportRow{"LinkToFifo", "l.rtf",
                                       [](const std::filesystem::path& file) {
                                           // The link is created while its target does not yet
                                           // exist; the FIFO is made afterwards.
                                           const auto fifo = file.parent_path() / "tube";
                                           std::filesystem::create_symlink(fifo, file);
                                           return MakeFifo(fifo);
                                       },
                                       "un tube nommé."},
                      SpecialImportRow{"CharacterDevice", "n.txt",
                                       [](const std::filesystem::path& file) {
                                           // Creating a character device needs an effective user
                                           // id of 0; any other user returns false, so the row is
                                           // skipped.
                                           return ::geteuid() == 0 &&
                                                  ::mknod(file.c_str(), S_IFCHR | 0600,
                                                          ::makedev(1, 5)) == 0;
                                       },
                                       "un périphérique."}),
    RowName{});

} // namespace
} // namespace ombrelis::sources
