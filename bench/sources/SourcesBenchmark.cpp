// The import of a 10 MiB carrier .txt (read, decode, find the cover) and the
// RTF reader on an in-memory Word-like document; run by hand, never as a test.

#include "codec/Codec.h"
#include "sources/CoverFile.h"
#include "sources/RtfReader.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace ombrelis;

// 10 << 20 = 10,485,760 bytes, the target size of the carrier file.
constexpr std::size_t kTenMiB = std::size_t{10} << 20;

// Repeats the sentence until the text reaches size bytes, so it can overshoot by up to one
// sentence. Accented letters take several UTF-8 bytes each, so the sizes are in bytes, not
// characters.
std::string FrenchCover(std::size_t size)
{
    const std::string sentence = "Noël à l’hôpital : le cœur de l’été, déjà très réussi. ";
    std::string text;
    text.reserve(size + sentence.size());
    while (text.size() < size) {
        text += sentence;
    }
    return text;
}

// A carrier file of 10 MiB: a French cover and a message of 1 MiB.
class CarrierFile
{
public:
    // Writes the carrier on construction. The process id in the name keeps two concurrent runs
    // from sharing one file.
    CarrierFile()
        : m_path(fs::temp_directory_path() /
                 ("ombrelis-bench-" + std::to_string(::getpid()) + ".txt"))
    {
        const std::string message(std::size_t{1} << 20, 'm');
        // Leaves room for the payload: 1,048,576 * 16 / 3 = 5,592,405 bytes, so the cover gets
        // 4,893,355 bytes and the file lands near 10 MiB.
        const std::string cover = FrenchCover(kTenMiB - message.size() * 16 / 3);
        const std::string carrier = codec::EncodeMessage(cover, message);
        // Binary mode writes the bytes unchanged. The temporary stream flushes and closes at the
        // end of the statement.
        std::ofstream(m_path, std::ios::binary) << carrier;
        // The carrier's size, used as the throughput's byte count.
        m_size = carrier.size();
    }
    ~CarrierFile()
    {
        // The error_code overload reports a failure through the code instead of throwing from a
        // destructor.
        std::error_code ignored;
        fs::remove(m_path, ignored);
    }
    // Copying is deleted because each copy's destructor would remove the same file.
    CarrierFile(const CarrierFile&) = delete;
    CarrierFile& operator=(const CarrierFile&) = delete;

    const fs::path& Path() const { return m_path; }
    std::size_t Size() const { return m_size; }

private:
    fs::path m_path;
    std::size_t m_size = 0;
};

void ImportCarrierText(benchmark::State& state)
{
    // Created before the loop, so writing the file is not timed.
    const CarrierFile file;
    for (auto _ : state) {
        const sources::ImportedCover imported = sources::ImportCoverFile(file.Path());
        const std::string_view text = imported.text;
        // The cover is everything before the offset PayloadStart returns; the rest is what
        // DecodeMessage reads.
        const std::string_view cover = text.substr(0, codec::PayloadStart(text));
        const std::string message = codec::DecodeMessage(text.substr(cover.size()));
        benchmark::DoNotOptimize(cover.data());
        benchmark::DoNotOptimize(message.data());
    }
    // Throughput counts the whole carrier file, cover and payload together.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Size()));
}
BENCHMARK(ImportCarrierText)->Unit(benchmark::kMillisecond);

std::string WordLikeDocument(std::size_t size)
{
    std::string document =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times;}"
        "{\\f3\\fcharset2 Symbol;}}{\\colortbl;\\red0\\green0\\blue255;}"
        "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}\r\n";
    const std::string paragraph =
        "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar "
        "{\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 \\insrsid1247 No\\'ebl \\'e0 l\\rquote "
        "h\\'f4pital, le c\\'9cur de l\\rquote \\'e9t\\'e9 \\u945?\\u946? \\u-10179?\\u-8704? "
        "{\\b d\\'e9j\\'e0} {\\field{\\*\\fldinst HYPERLINK \"https://x.fr\"}{\\fldrslt lien}}"
        "\\par }\r\n\\trowd\\cellx2000\\cellx4000\\pard\\intbl {a\\cell b\\cell}\\row\r\n"
        "{\\*\\shppict{\\pict\\pngblip 89504e470d0a1a0a0000000d4948445200000001000000010802"
        "000000907753de}}\r\n";
    while (document.size() < size) {
        document += paragraph;
    }
    // Closes the group opened by {\rtf1.
    return document + "}";
}

void ReadRtf(benchmark::State& state)
{
    // range(0) is in MiB: 32 << 20 = 33,554,432 bytes, plus less than one paragraph.
    const std::string document = WordLikeDocument(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        const sources::RtfText text = sources::ReadRtfText(document);
        benchmark::DoNotOptimize(text.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
}
BENCHMARK(ReadRtf)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
