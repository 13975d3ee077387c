/*
 * Checks that every command replacing the area texts can be taken back with one undo per area and
 * redone with one redo. Each row's `run` performs a command against the window and its scripted
 * services. The row then names the texts it must leave, a null string meaning that area keeps its
 * earlier text. After the undo the character counter must again match the earlier texts.
 */
#include "TemporaryFolder.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <functional>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

// A command that replaces the areas' text, and what it leaves in each.
struct ReplacementRow
{
    // Row label used in test names.
    const char* name;
    // Runs the command; `folder` is a scratch folder for files to open.
    std::function<void(Window1&, platform::scripted::ScriptedServices&, const QDir& folder)> run;
    // Null and empty differ here: a null string keeps the earlier text, while `u""_s` expects the
    // area emptied.
    QString cover;   // afterwards; null: unchanged
    QString message; // afterwards; null: unchanged
};

// Lets googletest print a row by its name.
void PrintTo(const ReplacementRow& row, std::ostream* out)
{
    *out << row.name;
}

// Writes `bytes` to `name` inside `folder` and returns the full path. An open or write failure
// fails the test but still returns the path.
QString Write(const QDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

class ReplacementUndo : public WindowFixture, public ::testing::WithParamInterface<ReplacementRow>
{
protected:
    // Fresh scratch folder for each test, for the files a row opens.
    TemporaryFolder folder;
};

TEST_P(ReplacementUndo, EachAreaGetsItsTextBackWithOneUndo)
{
    const ReplacementRow& row = GetParam();
    SetAreas(kCoverBefore, kMessageBefore);
    // Null row texts are replaced by the earlier texts they stand for.
    const QString cover = row.cover.isNull() ? kCoverBefore : row.cover;
    const QString message = row.message.isNull() ? kMessageBefore : row.message;

    row.run(*m_window, m_scripted, QDir(QString::fromStdString(folder.Path().string())));
    ASSERT_EQ(m_window->TextAreaCover()->Text(), cover);
    ASSERT_EQ(m_window->TextAreaSecret()->Text(), message);

    m_window->TextAreaCover()->undo();
    // One undo on each area must be enough, so each command has to land as a single undo step per
    // area.
    m_window->TextAreaSecret()->undo();
    EXPECT_EQ(m_window->TextAreaCover()->Text(), kCoverBefore);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), kMessageBefore);
    // The counter must follow the undo: the message's code points against the capacity of the
    // earlier cover.
    EXPECT_EQ(CounterText(), Composition::CounterText(CodePointCount(kMessageBefore),
                                                      MaxHiddenMessageSize(kCoverBefore.size())));

    m_window->TextAreaCover()->redo();
    m_window->TextAreaSecret()->redo();
    EXPECT_EQ(m_window->TextAreaCover()->Text(), cover);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), message);
}

INSTANTIATE_TEST_SUITE_P(
    Window1, ReplacementUndo,
    ::testing::Values(ReplacementRow{"Effacer",
                                     [](Window1& window, auto& services, const QDir&) {
                                         services.clipboard.contents = u"sans rapport"_s;
                                         // Clearing also empties the clipboard.
                                         window.ButtonClear()->click();
                                         // The clipboard is emptied all the same.
                                         EXPECT_TRUE(services.clipboard.contents.isEmpty());
                                     },
                                     u""_s, u""_s},
                      ReplacementRow{"PasteSecret",
                                     [](Window1& window, auto& services, const QDir&) {
                                         // A plain carrier pasted replaces both areas.
                                         services.clipboard.contents =
                                             EncodeMessage(u"Texte collé"_s, u"caché"_s);
                                         window.PasteSecretFromClipboard();
                                     },
                                     u"Texte collé"_s, u"caché"_s},
                      ReplacementRow{
                          "OpenCarrierFile",
                          [](Window1& window, auto&, const QDir& folder) {
                              window.OpenFileTxt(Write(
                                  folder, u"lettre.txt"_s,
                                  EncodeMessage(u"Chère amie,\nà bientôt."_s, u"midi"_s).toUtf8()));
                          },
                          u"Chère amie,\nà bientôt."_s, u"midi"_s},
                      ReplacementRow{"OpenCarrierFileInSpyMode",
                                     [](Window1& window, auto&, const QDir& folder) {
                                         // In spy mode the message area shows `kMasked`, and that
                                         // text stays in place after spy mode is switched off
                                         // within the command.
                                         window.Spy().SetOn(true);
                                         window.OpenFileTxt(Write(
                                             folder, u"lettre.txt"_s,
                                             EncodeMessage(u"Couverture"_s, u"abc"_s).toUtf8()));
                                         window.Spy().SetOn(false);
                                     },
                                     u"Couverture"_s, kMasked},
                      ReplacementRow{"OpenPlainFileEmptiesTheMessage",
                                     [](Window1& window, auto&, const QDir& folder) {
                                         // A file with no hidden payload becomes the cover and
                                         // empties the message area.
                                         window.OpenFileTxt(Write(folder, u"notes"_s, "Bonjour"));
                                     },
                                     u"Bonjour"_s, u""_s},
                      ReplacementRow{"OpenRtfLeavesTheMessage",
                                     [](Window1& window, auto&, const QDir& folder) {
                                         // RTF extraction sets only the cover, here to "Riche",
                                         // and leaves the message area untouched.
                                         window.ExtractTextFromRTF(
                                             Write(folder, u"riche.rtf"_s, "{\\rtf1 Riche}"));
                                     },
                                     u"Riche"_s, QString()}),
    RowName{});

} // namespace
} // namespace ombrelis::mainwindow
