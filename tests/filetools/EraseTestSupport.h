#pragma once

// Seams for the erase tests: a generator whose bytes the test can predict, a
// sink that keeps the messages, a probe that reads the file back after each
// pass and can inject faults, and a monitor that can cancel.

#include "FileHelpers.h"
#include "errors/FailureText.h"
#include "filetools/SecureErase.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ombrelis::filetools::testing {

// Byte i of the stream is a hash of i, so any pass can be predicted from its
// start position.
class PredictableGenerator final : public ByteGenerator
{
public:
    explicit PredictableGenerator(std::uint64_t position = 0) : m_position(position) {}

    static std::uint8_t ByteAt(std::uint64_t position)
    {
        std::uint64_t z = position + 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<std::uint8_t>(z ^ (z >> 31));
    }

    void Fill(std::span<std::uint8_t> bytes) override
    {
        for (std::uint8_t& byte : bytes) {
            byte = ByteAt(m_position++);
        }
    }
    std::unique_ptr<ByteGenerator> Clone() const override
    {
        return std::make_unique<PredictableGenerator>(m_position);
    }

    std::uint64_t Position() const { return m_position; }

private:
    std::uint64_t m_position;
};

inline std::string StreamBytes(std::uint64_t from, std::int64_t count)
{
    std::string bytes;
    for (std::int64_t i = 0; i < count; ++i) {
        bytes +=
            static_cast<char>(PredictableGenerator::ByteAt(from + static_cast<std::uint64_t>(i)));
    }
    return bytes;
}

// Keeps each report, and the window's sentence for it.
class RecordingSink final : public EraseReportSink
{
public:
    void Receive(const EraseReport& report) override
    {
        reports.push_back(report);
        messages.push_back(errors::DescribeErase(report));
    }

    std::vector<EraseReport> reports;
    std::vector<std::string> messages;
};

// The window's sentences the tests compare with, and their fixed parts.
using errors::kEraseCancelledMessage;
using errors::kErasedMessage;
using errors::kNameChangedMessage;
using errors::kOtherNamesMessage;
using errors::kSizeChangedMessage;
inline constexpr std::string_view kErrorMessagePrefix = "Une erreur est survenue : ";
inline constexpr std::string_view kNotRegularFilePrefix =
    "Seul un fichier ordinaire peut être effacé ; cet élément est ";
inline constexpr std::string_view kFolderRefusalPrefix =
    "Effacement refusé, rien n'a été écrit : le fichier ne pourrait pas être supprimé de son "
    "dossier. ";
inline constexpr std::string_view kErasedUnderNamePrefix =
    "Fichier effacé avec succès sous le nom ";
inline constexpr std::string_view kOriginalNameTakenReason =
    "un autre fichier a pris son nom d'origine pendant l'effacement et n'a pas été touché.";
inline constexpr std::string_view kRandomNamesTakenReason =
    "les renommages ont été arrêtés, les noms tirés au hasard étant déjà pris.";

class RecordingProbe final : public EraseProbe
{
public:
    int WriteFault(int pass, std::int64_t offset) override
    {
        return pass == faultPass && offset >= faultOffset ? faultErrno : 0;
    }
    void PassDone(int pass, const std::filesystem::path& file) override
    {
        passes.push_back(ReadFile(file));
        if (afterPass) {
            afterPass(pass, file);
        }
    }
    void Renamed(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        renames.emplace_back(from, to);
        if (afterRename) {
            afterRename(renames.size(), to);
        }
    }
    void BeforeDelete(const std::filesystem::path& file) override
    {
        deletedPath = file;
        lengthBeforeDelete = static_cast<std::int64_t>(std::filesystem::file_size(file));
    }

    // The file's content after each pass, in order.
    std::vector<std::string> passes;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> renames;
    std::filesystem::path deletedPath;
    std::int64_t lengthBeforeDelete = -1;

    int faultPass = 0;
    std::int64_t faultOffset = 0;
    int faultErrno = 0;
    std::function<void(int, const std::filesystem::path&)> afterPass;
    // Called with the count of renames so far and the file's new name.
    std::function<void(std::size_t, const std::filesystem::path&)> afterRename;
};

class RecordingMonitor final : public EraseMonitor
{
public:
    void ReportProgress(const EraseProgress& progress) override { reports.push_back(progress); }
    bool CancelRequested() override
    {
        return cancelWhen && !reports.empty() && cancelWhen(reports.back());
    }

    std::vector<EraseProgress> reports;
    std::function<bool(const EraseProgress&)> cancelWhen;
};

} // namespace ombrelis::filetools::testing
