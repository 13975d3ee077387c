// clean --in-place while another process writes to the file: between the
// last read and the replacement the test plays that process, and what it
// wrote must never be lost.

#include "FileHelpers.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "WorkedCarrier.h"
#include "cli/CliCommands.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace ombrelis::cli {
namespace {

namespace fs = std::filesystem;

using testing::kWorkedCarrier;

constexpr int kAppendedLines = 20000;

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

// Rewinds first so it can be called repeatedly; reads byte by byte and leaves the position at the
// end.
std::string Contents(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    return text;
}

enum class Writer
{
    // Nobody else writes: the file is cleaned.
    None,
    // Lines appended through a descriptor opened before the clean began.
    AppendsThroughAnOpenDescriptor,
    // Another file renamed over the name.
    ReplacesTheFile,
};

struct InPlaceRow
{
    std::string name;
    Writer writer;
    int exitCode;

    friend void PrintTo(const InPlaceRow& row, std::ostream* out) { *out << row.name; }
};

class CliInPlaceChangeTest : public ::testing::TestWithParam<InPlaceRow>
{
protected:
    TemporaryFolder m_folder{"ombrelis-inplace"};
};

TEST_P(CliInPlaceChangeTest, WhatAnotherProcessWroteIsNeverLost)
{
    const InPlaceRow& row = GetParam();
    const fs::path file = m_folder.Path() / "carrier.txt";
    WriteFile(file, kWorkedCarrier);
    // With O_APPEND this descriptor keeps writing to the file it opened, whatever name leads there
    // later. If the tool replaced that file, these lines would go with it.
    const int appender = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(appender, 0);
    std::string appended;
    for (int line = 0; line < kAppendedLines; ++line) {
        appended += "line " + std::to_string(line) + "\n";
    }
    Streams streams;
    const OwnedFile out(std::tmpfile());
    const OwnedFile err(std::tmpfile());
    ASSERT_TRUE(out && err);
    streams.out = out.get();
    streams.err = err.get();
    // Run calls this hook. An ASSERT inside the lambda returns only from the lambda, not from the
    // test.
    streams.beforeReplacing = [&] {
        if (row.writer == Writer::AppendsThroughAnOpenDescriptor) {
            ASSERT_EQ(::write(appender, appended.data(), appended.size()),
                      static_cast<ssize_t>(appended.size()));
        } else if (row.writer == Writer::ReplacesTheFile) {
            WriteFile(m_folder.Path() / "other.txt", appended);
            // After the rename, the name leads to a new file holding only the appended lines.
            fs::rename(m_folder.Path() / "other.txt", file);
        }
    };
    const std::string path = file.string();
    const std::vector<std::string_view> arguments{"clean", path, "--in-place"};

    // Run is called in this process, not as a child, so the hook can use the test's descriptor and
    // folder.
    const int exitCode = cli::Run(arguments, streams);
    ::close(appender);

    EXPECT_EQ(exitCode, row.exitCode) << Contents(err.get());
    // Only carrier.txt may remain: no temporary file, and other.txt is gone through the rename.
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"carrier.txt"});
    switch (row.writer) {
    case Writer::None:
        // With no other writer, the clean succeeds and leaves only the cover text.
        EXPECT_EQ(ReadFile(file), "Lorem ipsum");
        break;
    case Writer::AppendsThroughAnOpenDescriptor:
        EXPECT_EQ(ReadFile(file), kWorkedCarrier + appended);
        break;
    case Writer::ReplacesTheFile:
        EXPECT_EQ(ReadFile(file), appended);
        break;
    }
    if (row.exitCode != 0) {
        EXPECT_NE(Contents(err.get()).find("another program changed the file"), std::string::npos)
            << Contents(err.get());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CliInPlaceChangeTest,
    ::testing::Values(InPlaceRow{"Alone", Writer::None, 0},
                      InPlaceRow{"AppendedMeanwhile", Writer::AppendsThroughAnOpenDescriptor, 3},
                      InPlaceRow{"ReplacedMeanwhile", Writer::ReplacesTheFile, 3}),
    RowName{});

} // namespace
} // namespace ombrelis::cli
