/*
 * Checks that ReadRtfText reduces an RTF document to its plain text, one table row at a time.
 * Every suite instantiated below feeds FragmentRow values into the single parameterized test
 * GiveTheirPlainText. That test reads the row's document and checks both the reported problem and
 * the extracted text. Doc and DocWithFonts build the document header, so a row spells out only the
 * body under test. Rows about the header, the document end or a font table of their own give the
 * whole document literally. RowName is passed to each suite as its name generator.
 */
#include "sources/RtfReader.h"

#include "RowName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace ombrelis::sources {
namespace {

// One table row: a label, an RTF input and the text ReadRtfText must return for it. Breaks in the
// expected text follow one mapping. \par, \line, \sect, \page, \column and \row each become a line
// feed, and \tab, \cell and \nestcell each become a tab. So a two-cell table row a\cell b\cell\row
// reads a, tab, b, line feed.
struct FragmentRow
{
    // Label only; it never reaches ReadRtfText and is what operator<< prints.
    const char* name;
    // The complete input, kept as std::string so rows can carry embedded NUL bytes and raw high
    // bytes such as the one in RawHighByte.
    std::string document;
    std::string text;

    // gtest prints test parameters through this operator, so a failing row shows its short label
    // instead of the whole document.
    friend std::ostream& operator<<(std::ostream& out, const FragmentRow& row)
    {
        return out << row.name;
    }
};

// A minimal document around `body`: Windows-1252, no font table.
std::string Doc(const std::string& body)
{
    // The space after \deff0 is the delimiter that ends the control word and is consumed with it,
    // so the first character of body is also the first character of text.
    // OneDelimiterSpaceSwallowed relies on the same rule: of the two spaces after \b0 exactly one
    // survives.
    return "{\\rtf1\\ansi\\deff0 " + body + "}";
}

// A document whose font 1 is Cyrillic and font 2 the Symbol font.
std::string DocWithFonts(const std::string& body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
           "{\\f1\\froman\\fcharset204 Times New Roman Cyr;}{\\f2\\ftech\\fcharset2 Symbol;}"
           "{\\f3\\fnil\\fcharset2 Wingdings;}}" +
           body + "}";
}

// Holds no state; it only binds FragmentRow as the parameter type so every suite below shares one
// test body. Hidden text from \v is scoped like other character state: a closing brace, \v0 or
// \plain ends it. Breaks inside hidden text are dropped along with its characters.
class RtfFragments : public ::testing::TestWithParam<FragmentRow>
{
};

TEST_P(RtfFragments, GiveTheirPlainText)
{
    // Decoding follows the current font's charset, else \cpgN, else the document's \ansicpg, \mac,
    // \pc or \pca. \ansicpg-535 becomes 65536 − 535 = 65001, read as UTF-8. In double-byte code
    // pages a lead byte takes the next byte whatever it is, even a \'5c or a raw T. A lead byte
    // with nothing after it, as before \par in LeadWithoutTrail, becomes U+FFFD.
    const RtfText result = ReadRtfText(GetParam().document);
    // Requiring None also proves that what the reader tolerates raises no problem. That covers
    // bytes after the final brace, extra closing braces, leading white space and a UTF-8
    // byte-order mark before the opening brace; in each case only the first document's text is
    // kept.
    EXPECT_EQ(result.problem, RtfProblem::None);
    EXPECT_EQ(result.text, GetParam().text);
}

// ---- Tokens ------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    Tokens, RtfFragments,
    ::testing::Values(
        FragmentRow{"OneDelimiterSpaceSwallowed", Doc(R"(\b bold\b0  two)"), "bold two"},
        FragmentRow{"OtherDelimiterKept", Doc(R"(\b;x)"), ";x"},
        FragmentRow{"ParameterEndsAtFirstLetter", Doc(R"(\fs24text)"), "text"},
        FragmentRow{"NegativeParameter", Doc(R"(\li-360 x)"), "x"},
        FragmentRow{"MinusWithoutDigitIsText", Doc(R"(\b-x)"), "-x"},
        FragmentRow{"HexEscapeEitherCase", Doc(R"(\'e9\'E9)"), "éé"},
        FragmentRow{"NulUnicodeDropped", Doc(R"(a\u0?b\uc0\u0 c)"), "abc"},
        FragmentRow{"NulHexEscapeDropped", Doc(R"(a\'00b)"), "ab"},
        FragmentRow{"BackslashLineFeedIsParagraph", Doc("a\\\nb"), "a\nb"},
        FragmentRow{"BackslashCarriageReturnIsParagraph", Doc("a\\\rb"), "a\nb"},
        FragmentRow{"RawLineEndsIgnored", Doc("hel\r\nlo"), "hello"},
        FragmentRow{"SpacesAreText", Doc("a  b "), "a  b "},
        FragmentRow{"CapitalsInsideWord", Doc(R"(\trftsWidth1\clwWidth4531 x)"), "x"},
        FragmentRow{"HugeParameterSaturates", Doc(R"(\fs99999999999999999999 x)"), "x"},
        FragmentRow{"LongUnknownWordIgnored", Doc("\\" + std::string(100, 'q') + " x"), "x"}),
    RowName{});

// ---- Groups ------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    Groups, RtfFragments,
    ::testing::Values(FragmentRow{"HiddenFlagRestoredOnClose", Doc(R"({\v hidden}shown)"), "shown"},
                      FragmentRow{"SkipCountRestoredOnClose", Doc(R"({\uc0 \u233}\u233?)"), "éé"},
                      FragmentRow{"FontRestoredOnClose", DocWithFonts(R"({\f1 \'e0}\'e0)"), "аà"},
                      FragmentRow{"PlainResetsHidden", Doc(R"(\v x\plain y)"), "y"},
                      FragmentRow{"PlainResetsFontToDefault", DocWithFonts(R"(\f1\'e0\plain\'e0)"),
                                  "аà"},
                      FragmentRow{"PardKeepsText", Doc(R"(\pard\ql x)"), "x"},
                      FragmentRow{"EmptyGroups", Doc("a{}{{}}b"), "ab"}),
    RowName{});

// ---- End of document ---------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    DocumentEnd, RtfFragments,
    ::testing::Values(FragmentRow{"TrailingBytesIgnored", R"({\rtf1 a}b{\rtf1 c})", "a"},
                      FragmentRow{"ExtraClosingBracesIgnored", R"({\rtf1 a}}}})", "a"},
                      FragmentRow{"LeadingWhiteSpaceAccepted", "\r\n {\\rtf1 a}", "a"},
                      FragmentRow{"ByteOrderMarkAccepted", "\xEF\xBB\xBF{\\rtf1 a}", "a"}),
    RowName{});

// ---- Ignorable destinations ---------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    Ignorable, RtfFragments,
    ::testing::Values(
        FragmentRow{"StarredUnknownSkipped", Doc(R"({\*\foo abc{\b def}}ghi)"), "ghi"},
        FragmentRow{"StarredUnknownSkipsBinaryBraces", Doc("{\\*\\foo \\bin2 }}x}y"), "y"},
        FragmentRow{"UnstarredUnknownKeepsText", Doc(R"({\foo abc}d)"), "abcd"},
        FragmentRow{"StarredKnownFormattingWordSkipped", Doc(R"({\*\b bold}x)"), "x"},
        FragmentRow{"OutlookHtmlTagSkipped",
                    Doc(R"({\*\htmltag64 <p>}\htmlrtf {\htmlrtf0 Bonjour})"), "Bonjour"}),
    RowName{});

// ---- Destinations skipped without a star ---------------------------------------

INSTANTIATE_TEST_SUITE_P(
    SkippedDestinations, RtfFragments,
    ::testing::Values(
        FragmentRow{"FontNames", DocWithFonts("x"), "x"},
        FragmentRow{"FontTableWithoutInnerGroups",
                    R"({\rtf1{\fonttbl\f0\fswiss Helvetica;\f1 Courier;}x})", "x"},
        FragmentRow{"ColorTable", Doc(R"({\colortbl;\red255\green0\blue0;}x)"), "x"},
        FragmentRow{"StyleSheet", Doc(R"({\stylesheet{\s0 Normal;}{\s1 heading 1;}}x)"), "x"},
        FragmentRow{"Info", Doc(R"({\info{\title T}{\author A}{\operator O}}x)"), "x"},
        FragmentRow{"Picture", Doc(R"({\pict\pngblip\picw10 89504e470d0a}x)"), "x"},
        FragmentRow{"NonShapePicture", Doc(R"({\nonshppict{\pict 0102}}x)"), "x"},
        FragmentRow{"ObjectDataSkippedResultShown",
                    Doc(R"({\object\objemb{\*\objclass Excel}{\*\objdata 01050000}{\result R}}x)"),
                    "Rx"},
        FragmentRow{"ObjectPictureResult", Doc(R"({\object{\result{\pict 0a0b}}}x)"), "x"},
        FragmentRow{"Headers", Doc(R"({\header H}{\headerl L}{\headerr R}{\headerf F}x)"), "x"},
        FragmentRow{"Footers", Doc(R"({\footer H}{\footerl L}{\footerr R}{\footerf F}x)"), "x"},
        FragmentRow{"Footnote", Doc(R"(a{\super\chftn}{\footnote\pard{\super\chftn} note}b)"),
                    "ab"},
        FragmentRow{"IndexAndTocEntries", Doc(R"(a{\xe{\v entry}}{\tc toc}{\txe t}{\rxe r}b)"),
                    "ab"},
        FragmentRow{"NoNestedTablesFallback", Doc(R"(a{\nonesttables old}b)"), "ab"},
        FragmentRow{
            "UnstarredListTables",
            Doc(R"({\listtable{\list{\listlevel{\leveltext\'01\'b7;}}}}{\listoverridetable{\listoverride\ls1}}x)"),
            "x"},
        FragmentRow{
            "StarredWordGroups",
            Doc(R"({\*\themedata 504b03}{\*\datastore 0105}{\*\latentstyles\lsdstimax376{\lsdlockedexcept Normal;}}{\*\rsidtbl \rsid1}{\*\xmlnstbl{\xmlns1 http://x}}{\*\generator Riched20;}x)"),
            "x"},
        FragmentRow{"Bookmarks", Doc(R"({\*\bkmkstart mark}x{\*\bkmkend mark})"), "x"},
        FragmentRow{
            "Comments",
            Doc(R"(a{\*\atnid JD}{\*\atnauthor Jean}\chatn{\*\annotation{\*\atnref 1} remark}b)"),
            "ab"},
        FragmentRow{
            "DocumentVariables",
            Doc(R"({\*\docvar {name}{value}}{\*\userprops{\propname P}\proptype30{\staticval V}}x)"),
            "x"},
        FragmentRow{"ShapeProperties",
                    Doc(R"({\shp{\*\shpinst{\sp{\sn fillColor}{\sv 255}}}{\shprslt R}}x)"), "Rx"}),
    RowName{});

// ---- \uN ----------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    Unicode, RtfFragments,
    ::testing::Values(FragmentRow{"BasicCodeUnit", Doc(R"(\u233?)"), "é"},
                      FragmentRow{"NegativeAddsSixtyFiveThousand", Doc(R"(\u-4064?)"), "\uF020"},
                      FragmentRow{"SurrogatePair", Doc(R"(\u-10179?\u-8704?)"), "😀"},
                      FragmentRow{"UnsignedSurrogatePair", Doc(R"(\u55357?\u56832?)"), "😀"},
                      FragmentRow{"PairAcrossFormattingWord", Doc(R"(\u-10179?\b\u-8704?)"), "😀"},
                      FragmentRow{"UnpairedHighSurrogate", Doc(R"(\u-10179?x)"), "\uFFFDx"},
                      FragmentRow{"UnpairedLowSurrogate", Doc(R"(\u-8704?x)"), "\uFFFDx"},
                      FragmentRow{"HighSurrogateAtEnd", Doc(R"(x\u-10179?)"), "x\uFFFD"},
                      FragmentRow{"OutOfRangeValue", Doc(R"(\u70000?x)"), "\uFFFDx"},
                      FragmentRow{"SpaceAfterFallbackKept", Doc(R"(\u233? x)"), "é x"}),
    RowName{});

// ---- \ucN ---------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    UnicodeSkip, RtfFragments,
    ::testing::Values(FragmentRow{"DefaultSkipsOne", Doc(R"(\u233ex)"), "éx"},
                      FragmentRow{"SkipsTwo", Doc(R"(\uc2\u233ab c)"), "é c"},
                      FragmentRow{"ZeroSkipsNothing", Doc(R"(\uc0\u233 x)"), "éx"},
                      FragmentRow{"HexEscapeCountsAsOne", Doc(R"(\u233\'e9x)"), "éx"},
                      FragmentRow{"ControlWordCountsAsOne", Doc(R"(\u8220\ldblquote x)"), "“x"},
                      FragmentRow{"ControlSymbolCountsAsOne", Doc(R"(\u160\~x)"), "\u00A0x"},
                      FragmentRow{"BinaryCountsAsOne", Doc("\\u233\\bin3 {}\\x"), "éx"},
                      FragmentRow{"BraceEndsSkip", Doc(R"(\uc3\u233{x})"), "éx"},
                      FragmentRow{"ScopedToGroup", Doc(R"({\uc2 \u233ab}\u233?z)"), "ééz"},
                      FragmentRow{"RawLineEndsNotCounted", Doc("\\u233\r\n?x"), "éx"}),
    RowName{});

// ---- Code pages -------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    CodePages, RtfFragments,
    ::testing::Values(
        FragmentRow{"DocumentAnsiCodePage", R"({\rtf1\ansi\ansicpg1251 \'e0})", "а"},
        FragmentRow{"FontCharsetOverridesDocument", DocWithFonts(R"(\f1\'e0\f0\'e0)"), "аà"},
        FragmentRow{"FontCodePage", R"({\rtf1{\fonttbl{\f1\cpg1253 Greek;}}\f1\'e1})", "α"},
        FragmentRow{"GreekCharset", R"({\rtf1{\fonttbl{\f0\fcharset161 G;}}\'e1})", "α"},
        FragmentRow{"CentralEuropeanDefaultFont",
                    R"({\rtf1\deff1{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset238 B;}}\'b9})", "ą"},
        FragmentRow{"DefaultCharsetUsesDocument",
                    R"({\rtf1\ansicpg1251{\fonttbl{\f0\fcharset1 A;}}\'e0})", "а"},
        FragmentRow{"Macintosh", R"({\rtf1\mac \'8e})", "é"},
        FragmentRow{"Pc", R"({\rtf1\pc \'82})", "é"},
        FragmentRow{"Pca", R"({\rtf1\pca \'82})", "é"},
        FragmentRow{"Utf8AsNegativeCodePage", R"({\rtf1\ansi\ansicpg-535 \'c3\'a9})", "é"},
        FragmentRow{"RawHighByte", Doc("caf\xe9"), "café"},
        FragmentRow{"Windows1252Quotes", Doc(R"(\'93x\'94 \'80)"), "“x” €"}),
    RowName{});

// ---- Double-byte text ---------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    DoubleByte, RtfFragments,
    ::testing::Values(
        FragmentRow{"JapaneseTrailIsBackslashByte",
                    R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset128 MS Mincho;}}\'83\'5c})",
                    "ソ"},
        FragmentRow{"JapaneseRawTrail",
                    R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset128 MS Mincho;}}\'83Tx})",
                    "サx"},
        FragmentRow{"SimplifiedChinese", R"({\rtf1\ansi\ansicpg936 \'c4\'e3})", "你"},
        FragmentRow{"Korean", R"({\rtf1\ansi\ansicpg949 \'c7\'d1})", "한"},
        FragmentRow{"TraditionalChinese", R"({\rtf1\ansi\ansicpg950 \'a4\'a4})", "中"},
        FragmentRow{"LeadWithoutTrail", R"({\rtf1\ansi\ansicpg936 \'c4\par x})", "\uFFFD\nx"}),
    RowName{});

// ---- Symbol fonts -----------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    SymbolFonts, RtfFragments,
    ::testing::Values(FragmentRow{"SymbolLetters", DocWithFonts(R"({\f2 abg})"), "αβγ"},
                      FragmentRow{"SymbolBullet", DocWithFonts(R"({\f2 \'b7}x)"), "•x"},
                      FragmentRow{"SymbolPrivateUse", DocWithFonts(R"({\f2 \u-3913?})"), "•"},
                      FragmentRow{"OtherSymbolFontPrivateUse", DocWithFonts(R"({\f3 \'a7})"),
                                  "\uF0A7"}),
    RowName{});

// ---- \binN --------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    Binary, RtfFragments,
    ::testing::Values(FragmentRow{"SkipsBracesAndBackslashes", Doc("a\\bin4 {}\\\\b"), "ab"},
                      FragmentRow{"SkipsNulBytes", Doc(std::string("a\\bin2 \0\0b", 11)), "ab"},
                      FragmentRow{"MissingLengthIsZero", Doc(R"(a\bin b)"), "ab"},
                      FragmentRow{"NegativeLengthIsZero", Doc(R"(a\bin-5 b)"), "ab"}),
    RowName{});

// ---- Fields -------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    Fields, RtfFragments,
    ::testing::Values(
        FragmentRow{"StarredInstruction",
                    Doc(R"({\field{\*\fldinst{HYPERLINK "http://x.fr"}}{\fldrslt{\ul lien}}})"),
                    "lien"},
        FragmentRow{"UnstarredInstruction", Doc(R"({\field{\fldinst PAGE}{\fldrslt 3}})"), "3"},
        FragmentRow{"UngroupedInstruction",
                    Doc(R"({\field\fldinst HYPERLINK "x"{\fldrslt texte}})"), "texte"},
        FragmentRow{
            "NestedFieldInInstruction",
            Doc(R"({\field{\*\fldinst IF {\field{\*\fldinst DATE}{\fldrslt 1/1}} = 1 "a"}{\fldrslt a}})"),
            "a"},
        FragmentRow{"FieldInResult",
                    Doc(R"({\field{\*\fldinst X}{\fldrslt A{\field{\*\fldinst Y}{\fldrslt B}}C}})"),
                    "ABC"},
        FragmentRow{"CachedDateKept",
                    Doc(R"({\field{\*\fldinst DATE \\@ "d/M/yyyy"}{\fldrslt 3/5/2021}})"),
                    "3/5/2021"}),
    RowName{});

// ---- Breaks -------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    Breaks, RtfFragments,
    ::testing::Values(
        FragmentRow{"NewlineWords", Doc(R"(a\par b\line c\sect d\page e\column f)"),
                    "a\nb\nc\nd\ne\nf"},
        FragmentRow{"Tab", Doc(R"(a\tab b)"), "a\tb"},
        FragmentRow{"TableRow", Doc(R"(\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row c)"),
                    "a\tb\nc"},
        FragmentRow{"CellsWithoutRowDefinition", Doc(R"(a\cell b\cell\row)"), "a\tb\n"},
        FragmentRow{"EmptyCellKept", Doc(R"(\cell b\cell\row)"), "\tb\n"},
        FragmentRow{"NestedRow", Doc(R"(a\nestcell b\nestcell{\*\nesttableprops\nestrow}c)"),
                    "a\tb\nc"}),
    RowName{});

// ---- Lists --------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    Lists, RtfFragments,
    ::testing::Values(
        FragmentRow{"ListText", Doc(R"({\listtext\pard\plain 1.\tab}Un)"), "1.\tUn"},
        FragmentRow{"ParagraphNumberText", Doc(R"({\pntext\f0 \'b7\tab}x)"), "·\tx"},
        FragmentRow{"SymbolBulletListText", DocWithFonts(R"({\listtext\f2 \'b7\tab}x)"), "•\tx"},
        FragmentRow{"NumberingDefinitionSkipped", Doc(R"({\*\pn\pnlvlblt{\pntxtb \'b7}}x)"), "x"},
        FragmentRow{"UnstarredNumberingDefinitionSkipped", Doc(R"({\pn\pnlvlbody{\pntxta .}}x)"),
                    "x"}),
    RowName{});

// ---- Special characters ---------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    Symbols, RtfFragments,
    ::testing::Values(FragmentRow{"EmDash", Doc(R"(\emdash)"), "—"},
                      FragmentRow{"EnDash", Doc(R"(\endash)"), "–"},
                      FragmentRow{"Quotes", Doc(R"(\lquote\rquote\ldblquote\rdblquote)"), "‘’“”"},
                      FragmentRow{"Bullet", Doc(R"(\bullet)"), "•"},
                      FragmentRow{"NoBreakSpace", Doc(R"(a\~b)"), "a\u00A0b"},
                      FragmentRow{"OptionalHyphenInvisible", Doc(R"(ab\-c)"), "abc"},
                      FragmentRow{"NoBreakHyphen", Doc(R"(a\_b)"), "a\u2011b"},
                      FragmentRow{"Spaces", Doc(R"(\enspace\emspace\qmspace)"),
                                  "\u2002\u2003\u2005"},
                      FragmentRow{"ZeroWidth", Doc(R"(\zwj\zwnj\zwbo)"), "\u200D\u200C\u200B"},
                      FragmentRow{"DirectionMarks", Doc(R"(\ltrmark\rtlmark)"), "\u200E\u200F"},
                      FragmentRow{"EscapedLiterals", Doc(R"(\\ \{ \})"), "\\ { }"}),
    RowName{});

// ---- Hidden text --------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(Hidden, RtfFragments,
                         ::testing::Values(FragmentRow{"GroupScoped", Doc(R"(a{\v b}c)"), "ac"},
                                           FragmentRow{"TurnedOff", Doc(R"(\v b\v0 c)"), "c"},
                                           FragmentRow{"ResetByPlain", Doc(R"(\v b\plain c)"), "c"},
                                           FragmentRow{"HiddenBreaksDropped",
                                                       Doc(R"(a{\v \par\tab}b)"), "ab"}),
                         RowName{});

// ---- \upr ---------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(UnicodePair, RtfFragments,
                         ::testing::Values(FragmentRow{
                             "UnicodeHalfOnly",
                             Doc(R"({\upr{ANSI caf\'e9}{\*\ud{Unicode caf\u233?}}}x)"),
                             "Unicode caféx"}),
                         RowName{});

// ---- Writers ---------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    Writers, RtfFragments,
    ::testing::Values(
        FragmentRow{"TextEdit",
                    "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n"
                    "\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fswiss\\fcharset0 "
                    "Helvetica;}\n{\\colortbl;\\red255\\green255\\blue255;}\n"
                    "{\\*\\expandedcolortbl;;}\n\\paperw11900\\paperh16840\\margl1440\n"
                    "\\pard\\tx566\\pardirnatural\\partightenfactor0\n\n"
                    "\\f0\\fs24 \\cf0 Caf\\'e9 cr\\'e8me\\\nL\\uc0\\u8217 \\'e9t\\'e9}",
                    "Café crème\nL’été"},
        FragmentRow{
            "Pandoc",
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 \\fswiss Helvetica;}{\\f1 \\fmodern "
            "Courier;}}\n{\\colortbl;\\red255\\green0\\blue0;}\n\\widowctrl\\hyphauto\n"
            "{\\pard \\ql \\f0 \\sa180 \\li0 \\fi0 Bient\\u244?t {\\b l\\u8217?\\u233?t\\u233?}"
            "\\par}\n{\\pard \\ql \\f0 \\sa0 \\li360 \\fi-360 \\bullet \\tx360\\tab "
            "un\\par}\n}",
            "Bientôt l’été\n•\tun\n"},
        FragmentRow{
            "WordPad",
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1036{\\fonttbl{\\f0"
            "\\fnil\\fcharset0 Calibri;}}\r\n{\\*\\generator Riched20 "
            "10.0.19041}\\viewkind4\\uc1 \r\n\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang12 "
            "No\\'ebl \\'e0 No\\'ebl\\par\r\n}\r\n",
            "Noël à Noël\n"}),
    RowName{});

} // namespace
} // namespace ombrelis::sources
