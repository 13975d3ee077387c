#pragma once

// Internal to the sources: the text of a symbol font's glyphs. Such fonts hold
// glyph numbers, not characters of a code page.

namespace ombrelis::sources::detail {

// A glyph of a symbol font: the Symbol font's own character when it has one,
// else the private-use code point Windows gives that glyph.
char32_t SymbolGlyph(unsigned char byte, bool adobeSymbol);

} // namespace ombrelis::sources::detail
