#!/usr/bin/env python3
"""Writes a real-looking RTF document of about SIZE MiB to OUT, as Word writes
them: font, colour and style tables, an info group, headers and footers, then
sections of French paragraphs with \\'hh accents, \\u text (Greek, Cyrillic,
emoji as surrogate pairs), bold and italic runs, hyperlink and page fields,
footnotes, bulleted lists, tables, and embedded PNG pictures in hex.

Usage: make_rtf_document.py OUT [SIZE_MIB]   (default 32)
"""
import random
import sys

out_path = sys.argv[1]
target = int(float(sys.argv[2]) if len(sys.argv) > 2 else 32) * 1024 * 1024
rng = random.Random(8)

WORDS = ("le la les un une des du de et à été très être avoir fait dit pour dans sur avec "
         "sans sous entre après avant déjà où ça garçon français élève hôpital fenêtre "
         "noël cœur œuvre naïve maïs forêt côte rôle théâtre événement réunion société "
         "rapport activité équipe projet données résultat marché économie année").split()


def escape(word):
    out = []
    for ch in word:
        code = ord(ch)
        if code < 0x80:
            out.append(ch)
        elif code < 0x100 or ch in "œŒ":
            out.append("\\'%02x" % ch.encode("cp1252")[0])
        else:
            out.append("\\u%d?" % (code if code < 0x8000 else code - 0x10000))
    return "".join(out)


def unicode_run():
    choice = rng.randrange(3)
    if choice == 0:
        return "\\u945?\\u946?\\u947? "  # αβγ
    if choice == 1:
        return "\\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090? "  # Привет
    return "\\u-10179?\\u-8704? "  # an emoji as a surrogate pair


def sentence():
    words = [escape(rng.choice(WORDS)) for _ in range(rng.randint(8, 18))]
    words[0] = words[0][:1].upper() + words[0][1:]
    text = " ".join(words)
    if rng.random() < 0.3:
        text += " {\\b\\insrsid1247 " + escape(rng.choice(WORDS)) + "}"
    if rng.random() < 0.2:
        text += " " + unicode_run()
    if rng.random() < 0.1:
        text += (" {\\field\\fldedit{\\*\\fldinst {\\insrsid1247  HYPERLINK \"https://exemple.fr/"
                 "%d\" }{\\insrsid1247 {\\*\\datafield 00d0c9ea79f9bace118c8200aa004ba90b0200}}}"
                 "{\\fldrslt {\\cs15\\ul\\cf2\\insrsid1247 lien %d}}}" % (rng.randrange(999),
                                                                       rng.randrange(99)))
    if rng.random() < 0.05:
        text += ("{\\cs16\\super\\chftn {\\footnote \\pard\\plain {\\cs16\\super\\chftn } "
                 "Note de bas de page.}}")
    return text + "."


def paragraph():
    return ("\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault"
            "\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af31507"
            "\\afs22\\alang1025 \\ltrch\\fcs0 \\f31506\\fs22\\lang1036\\langfe1033 {\\rtlch\\fcs1 "
            "\\af31507 \\ltrch\\fcs0 \\insrsid1247 " + " ".join(sentence() for _ in range(
                rng.randint(2, 6))) + "\\par }\r\n")


def bullets():
    return "".join(
        "{\\listtext\\pard\\plain\\f3\\fs22 \\'b7\\tab}\\pard \\ltrpar\\ql \\fi-360\\li720\\ls1 "
        "{\\insrsid1247 " + sentence() + "\\par }\r\n" for _ in range(rng.randint(2, 5)))


def table():
    rows = []
    for _ in range(rng.randint(2, 6)):
        cells = "".join(escape(rng.choice(WORDS)) + " %d\\cell " % rng.randrange(10000)
                        for _ in range(3))
        rows.append("\\trowd \\irow0\\ltrrow\\ts11\\trgaph108\\trleft-108\\trftsWidth1"
                    "\\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\cltxlrtb\\clftsWidth3\\clwWidth3020 "
                    "\\cellx2912\\cellx5932\\cellx8952\\pard \\ltrpar\\intbl {\\insrsid1247 "
                    + cells + "}\\pard \\intbl {\\insrsid1247 \\trowd \\cellx2912\\cellx5932"
                    "\\cellx8952\\row }\r\n")
    return "".join(rows)


def picture():
    data = "".join("%02x" % rng.randrange(256) for _ in range(rng.randint(2000, 12000)))
    lines = "\r\n".join(data[i:i + 128] for i in range(0, len(data), 128))
    return ("{\\*\\shppict{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}}"
            "\\picscalex100\\picw1000\\pich800\\pngblip\\bliptag-1\r\n89504e470d0a1a0a" + lines +
            "}}{\\nonshppict{\\pict\\wmetafile8 0100090000}}\\par\r\n")


HEADER = (
    "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff31507\\deff0\\deflang1036"
    "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
    "{\\f3\\froman\\fcharset2\\fprq2 Symbol;}{\\f37\\fswiss\\fcharset0\\fprq2 Calibri;}"
    "{\\f40\\froman\\fcharset204\\fprq2 Times New Roman Cyr;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\stylesheet{\\ql \\li0\\ri0\\sa160\\snext0 \\sqformat \\spriority0 Normal;}"
    "{\\*\\cs10 \\additive \\ssemihidden Default Paragraph Font;}}\r\n"
    "{\\*\\listtable{\\list\\listtemplateid-1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}"
    "{\\levelnumbers;}\\f3\\fi-360\\li720}\\listid1}}{\\*\\listoverridetable{\\listoverride"
    "\\listid1\\ls1}}\r\n"
    "{\\*\\rsidtbl \\rsid1247}{\\*\\generator Microsoft Word 11.0;}{\\info{\\title Rapport}"
    "{\\author Marie Dupont}}\r\n"
    "\\paperw11906\\paperh16838\\margl1417\\margr1417\\sectd {\\header \\pard\\plain "
    "{\\insrsid1247 En-t\\'eate\\par }}{\\footer \\pard\\plain {\\field{\\*\\fldinst {PAGE}}"
    "{\\fldrslt {1}}}\\par }\r\n")

with open(out_path, "w", encoding="ascii", newline="") as out:
    out.write(HEADER)
    written = len(HEADER)
    while written < target:
        kind = rng.random()
        if kind < 0.70:
            chunk = paragraph()
        elif kind < 0.80:
            chunk = bullets()
        elif kind < 0.93:
            chunk = table()
        else:
            chunk = picture()
        out.write(chunk)
        written += len(chunk)
    out.write("{\\*\\themedata 504b030414}{\\*\\datastore 0105000002}}\r\n")
