/*
 * Checks the help window for each guide language. The guide built into the program must equal the
 * Markdown file under docs byte for byte, the browser must show it rendered, and the window must
 * fit the free screen area it is given.
 */
#include "help/GuideWindow.h"

#include "RowName.h"

#include <QFile>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace ombrelis::help {
namespace {

struct GuideRow
{
    const char* name;
    GuideLanguage language;
    const char* heading; // a section's title, as rendered
    const char* source;  // the guide in the repository
};

// Prints only the row's name, so a failing parameter shows as its language.
void PrintTo(const GuideRow& row, std::ostream* out)
{
    *out << row.name;
}

class Guide : public ::testing::TestWithParam<GuideRow>
{
};

TEST_P(Guide, ShowsTheShippedGuideOfItsLanguageRendered)
{
    const GuideRow& row = GetParam();
    // The shipped text is the repository's guide, byte for byte.
    QFile shipped(GuideResource(row.language));
    QFile repository(QStringLiteral(OMBRELIS_SOURCE_DIR "/docs/") +
                     QString::fromLatin1(row.source));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    ASSERT_TRUE(repository.open(QIODevice::ReadOnly));
    EXPECT_EQ(shipped.readAll(), repository.readAll());

    const GuideWindow window(row.language, QSize(1366, 768));
    const QString text = window.Browser().toPlainText();
    EXPECT_TRUE(text.contains(QString::fromUtf8(row.heading)));
    // A line starting with "## " would be a Markdown heading left unrendered.
    EXPECT_FALSE(text.contains(u"\n## "_s));
    // Both rows expect the same French title: with no translation installed here, the language
    // picks the guide's text, not the title.
    EXPECT_EQ(window.windowTitle(), u"Guide d'Ombrelis"_s);
}

INSTANTIATE_TEST_SUITE_P(Help, Guide,
                         ::testing::Values(GuideRow{"French", GuideLanguage::French,
                                                    "La fenêtre principale",
                                                    "guide-utilisateur.md"},
                                           GuideRow{"English", GuideLanguage::English,
                                                    "The main window", "user-guide.md"}),
                         RowName{});

TEST(GuideWindowSize, StaysWithinTheScreensFreeArea)
{
    // The window must not exceed the given free area in either direction.
    const GuideWindow window(GuideLanguage::French, QSize(683, 357));
    EXPECT_LE(window.width(), 683);
    EXPECT_LE(window.height(), 357);
}

} // namespace
} // namespace ombrelis::help
