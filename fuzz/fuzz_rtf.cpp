// Feeds arbitrary bytes to the RTF reader and the text-file decoding, and
// checks what the import relies on: no crash, valid UTF-8 out, and output
// bounded by the input (no byte of RTF yields more than one character).

#include "codec/Codec.h"
#include "sources/RtfReader.h"
#include "sources/TextDecoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "broken property: %s\n", property);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using namespace ombrelis::sources;

    const RtfText rtf = ReadRtfText(bytes);
    Check(ombrelis::codec::IsWellFormedUtf8(rtf.text), "RTF text is valid UTF-8");
    Check(rtf.text.size() <= 3 * size + 4, "RTF text is bounded by the document");
    Check(rtf.IsRtf() || rtf.text.empty(), "a refused document gives no text");

    const std::string text = DecodeTextFile(bytes);
    Check(ombrelis::codec::IsWellFormedUtf8(text), "decoded text is valid UTF-8");
    Check(text.size() <= 3 * size, "decoded text is bounded by the file");
    return 0;
}
