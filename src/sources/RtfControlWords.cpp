/*
 * Maps an RTF control word, named without its backslash, to the action the reader takes and, for
 * some actions, a number. The table is built by a lambda that initialises a function-local static,
 * which C++ runs once, even with several threads. LookUpControlWord reads the table and answers a
 * default WordInfo for any word it does not list. IsDestination tells which actions open a
 * destination group. The number is a code point for Character and a code page for
 * DocumentCodePage; the other entries carry 0.
 */
#include "sources/RtfControlWords.h"

#include <array>
#include <unordered_map>
#include <utility>

namespace ombrelis::sources::detail {
namespace {

// The keys are views of string literals, which last for the whole program, so no key in the map
// ever dangles.
const std::unordered_map<std::string_view, WordInfo>& Words()
{
    static const std::unordered_map<std::string_view, WordInfo> words = [] {
        std::unordered_map<std::string_view, WordInfo> table;
        // Destinations whose text is not body text.
        for (const std::string_view word : {
                 "aftncn",
                 "aftnsep",
                 "aftnsepc",
                 "annotation",
                 "atnauthor",
                 "atndate",
                 "atnicn",
                 "atnid",
                 "atnparent",
                 "atnref",
                 "atntime",
                 "atrfend",
                 "atrfstart",
                 "author",
                 "background",
                 "bkmkend",
                 "bkmkstart",
                 "buptim",
                 "category",
                 "colorschememapping",
                 "colortbl",
                 "comment",
                 "company",
                 "creatim",
                 "datafield",
                 "datastore",
                 "defchp",
                 "defpap",
                 "do",
                 "doccomm",
                 "docvar",
                 "dptxbxtext",
                 "falt",
                 "fchars",
                 "ffdeftext",
                 "ffentrymcr",
                 "ffexitmcr",
                 "ffformat",
                 "ffhelptext",
                 "ffl",
                 "ffname",
                 "ffstattext",
                 "filetbl",
                 "fontemb",
                 "fontfile",
                 "footer",
                 "footerf",
                 "footerl",
                 "footerr",
                 "footnote",
                 "formfield",
                 "ftncn",
                 "ftnsep",
                 "ftnsepc",
                 "generator",
                 "header",
                 "headerf",
                 "headerl",
                 "headerr",
                 "hlinkbase",
                 "htmltag",
                 "info",
                 "keywords",
                 "latentstyles",
                 "lchars",
                 "levelnumbers",
                 "leveltext",
                 "listoverridetable",
                 "listpicture",
                 "listtable",
                 "manager",
                 "mhtmltag",
                 "nextfile",
                 "nonesttables",
                 "nonshppict",
                 "objalias",
                 "objclass",
                 "objdata",
                 "objname",
                 "objsect",
                 "objtime",
                 "oldcprops",
                 "oldpprops",
                 "oldsprops",
                 "oldtprops",
                 "operator",
                 "panose",
                 "pgdsctbl",
                 "pict",
                 "picprop",
                 "pn",
                 "pnseclvl",
                 "pntxta",
                 "pntxtb",
                 "printim",
                 "private",
                 "revtbl",
                 "revtim",
                 "rsidtbl",
                 "rxe",
                 "shpinst",
                 "shppict",
                 "sn",
                 "sp",
                 "stylesheet",
                 "subject",
                 "sv",
                 "tc",
                 "template",
                 "themedata",
                 "title",
                 "txe",
                 "userprops",
                 "wgrffmtfilter",
                 "writereservation",
                 "writereservhash",
                 "xe",
                 "xmlattrname",
                 "xmlattrvalue",
                 "xmlclose",
                 "xmlnstbl",
                 "xmlopen",
             }) {
            // operator[] overwrites, so a word listed in two groups would keep the action of the
            // later group.
            table[word] = {Action::SkipDestination, 0};
        }
        // Destinations whose text is shown.
        for (const std::string_view word : {"listtext", "pntext", "nesttableprops", "shprslt"}) {
            // These four map to KeepDestination rather than SkipDestination, and IsDestination
            // still counts them as destinations.
            table[word] = {Action::KeepDestination, 0};
        }
        // Font tables, containers and the three parts of a field each get an action of their own,
        // and every one is a destination for IsDestination.
        table["fonttbl"] = {Action::FontTable, 0};
        table["object"] = {Action::Container, 0};
        table["upr"] = {Action::Container, 0};
        table["result"] = {Action::ContainerResult, 0};
        table["ud"] = {Action::ContainerResult, 0};
        table["field"] = {Action::Field, 0};
        table["fldinst"] = {Action::FieldInstruction, 0};
        table["fldrslt"] = {Action::FieldResult, 0};

        for (const std::string_view word : {"par", "line", "sect", "page", "column"}) {
            table[word] = {Action::Newline, 0};
        }
        // A nested row or cell ends the same way as a top-level one, sharing RowEnd and CellEnd.
        table["row"] = {Action::RowEnd, 0};
        table["nestrow"] = {Action::RowEnd, 0};
        table["tab"] = {Action::Tab, 0};
        table["cell"] = {Action::CellEnd, 0};
        table["nestcell"] = {Action::CellEnd, 0};

        // The declared size must equal the number of pairs: a shorter list would leave
        // value-initialised pairs, and the loop below would insert their empty word. Each number
        // is the code point the word stands for; for example, emdash gives U+2014.
        const std::array<std::pair<std::string_view, int>, 15> characters{{
            {"emdash", 0x2014},
            {"endash", 0x2013},
            {"lquote", 0x2018},
            {"rquote", 0x2019},
            {"ldblquote", 0x201C},
            {"rdblquote", 0x201D},
            {"bullet", 0x2022},
            {"enspace", 0x2002},
            {"emspace", 0x2003},
            {"qmspace", 0x2005},
            {"zwj", 0x200D},
            {"zwnj", 0x200C},
            {"zwbo", 0x200B},
            {"ltrmark", 0x200E},
            {"rtlmark", 0x200F},
        }};
        for (const auto& [word, codePoint] : characters) {
            table[word] = {Action::Character, codePoint};
        }

        table["u"] = {Action::Unicode, 0};
        table["uc"] = {Action::UnicodeSkip, 0};
        table["bin"] = {Action::Binary, 0};
        table["f"] = {Action::Font, 0};
        table["fcharset"] = {Action::FontCharset, 0};
        table["cpg"] = {Action::FontCodePage, 0};
        table["deff"] = {Action::DefaultFont, 0};
        // The character-set words name their code page directly. \ansi is 1252, the value of
        // kCodePageWindows1252, and \mac, \pc and \pca give 10000, 437 and 850.
        table["ansi"] = {Action::DocumentCodePage, 1252};
        table["mac"] = {Action::DocumentCodePage, 10000};
        table["pc"] = {Action::DocumentCodePage, 437};
        table["pca"] = {Action::DocumentCodePage, 850};
        // \ansicpg carries its page as a parameter, as in \ansicpg1251, so unlike \ansi its table
        // value is 0.
        table["ansicpg"] = {Action::AnsiCodePage, 0};
        table["v"] = {Action::Hidden, 0};
        table["plain"] = {Action::Plain, 0};
        return table;
    }();
    return words;
}

} // namespace

// True for each action the destination groups above use, KeepDestination included. Newline,
// Character, Unicode and the other actions that stand for a single word give false.
bool IsDestination(Action action)
{
    switch (action) {
    case Action::SkipDestination:
    case Action::FontTable:
    case Action::Container:
    case Action::ContainerResult:
    case Action::Field:
    case Action::FieldInstruction:
    case Action::FieldResult:
    case Action::KeepDestination:
        return true;
    default:
        return false;
    }
}

WordInfo LookUpControlWord(std::string_view word)
{
    const auto found = Words().find(word);
    // Words() returns the same static map on each call, so comparing with its end() is valid.
    // "emdash" answers {Character, 0x2014}, and an unknown word such as "foo" answers a default
    // WordInfo.
    return found == Words().end() ? WordInfo{} : found->second;
}

} // namespace ombrelis::sources::detail
