// _ombrelis: the C++ core as the Python package `ombrelis` calls it. Every
// function takes UTF-8 bytes (the package encodes a str), copies them, and
// does its work with the interpreter's lock released, so threads scale. The
// package turns the results into Python values and exceptions.

#include "cli/InspectReport.h"
#include "cli/ScanReport.h"
#include "codec/Codec.h"
#include "inspector/Inspector.h"
#include "inspector/Kinds.h"
#include "protection/ProtectedMessage.h"
#include "protection/SecretBytes.h"
#include "scanner/FindingScanner.h"

#include <cstdint>
#include <optional>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

using namespace ombrelis;

std::string CopyOf(const py::bytes& bytes)
{
    return std::string(static_cast<std::string_view>(bytes));
}

// The same object ombrelis-cli inspect --json prints.
std::string InspectJson(const py::bytes& text)
{
    const std::string copy = CopyOf(text);
    const py::gil_scoped_release unlocked;
    inspector::Inspector inspector;
    inspector.Append(copy);
    return cli::ReportAsJson(inspector.Finish());
}

// The findings as the scan command's JSON Lines for `path`, each with its
// code-point offset from the start of the text.
std::vector<std::pair<std::string, std::int64_t>> FindingsJson(const py::bytes& text,
                                                               const std::string& path)
{
    const std::string copy = CopyOf(text);
    const py::gil_scoped_release unlocked;
    std::vector<std::pair<std::string, std::int64_t>> lines;
    for (const scanner::Finding& finding : scanner::Findings(copy)) {
        lines.emplace_back(cli::FindingAsJson(path, finding), finding.codePointOffset);
    }
    return lines;
}

inspector::KindSet KindsFromIds(const std::optional<std::vector<std::string>>& ids)
{
    if (!ids) {
        return inspector::AllKindsSet();
    }
    inspector::KindSet kinds;
    for (const std::string& id : *ids) {
        const std::optional<inspector::Kind> kind = inspector::KindFromId(id);
        if (!kind) {
            throw py::value_error("unknown kind of invisible character: " + id);
        }
        kinds.set(inspector::Index(*kind));
    }
    return kinds;
}

// The text without the chosen kinds of invisible characters, and how many
// were removed.
std::pair<py::bytes, std::int64_t> Clean(const py::bytes& text,
                                         const std::optional<std::vector<std::string>>& kindIds)
{
    const inspector::KindSet kinds = KindsFromIds(kindIds);
    const std::string copy = CopyOf(text);
    std::string cleaned;
    std::int64_t removed = 0;
    {
        const py::gil_scoped_release unlocked;
        inspector::InvisibleCleaner cleaner(kinds);
        cleaner.Append(copy, cleaned);
        cleaner.Finish(cleaned);
        removed = cleaner.RemovedCount();
    }
    return {py::bytes(cleaned), removed};
}

std::optional<protection::SecretBytes> Passphrase(const std::optional<py::bytes>& passphrase)
{
    if (!passphrase) {
        return std::nullopt;
    }
    std::string copy = CopyOf(*passphrase);
    std::optional<protection::SecretBytes> secret(protection::SecretBytes::CopyOf(copy));
    protection::WipeString(copy);
    return secret;
}

// (found, protected, outcome name, message, what is wrong with a damaged payload).
py::tuple Decode(const py::bytes& carrier, const std::optional<py::bytes>& passphraseBytes)
{
    const std::string copy = CopyOf(carrier);
    const std::optional<protection::SecretBytes> passphrase = Passphrase(passphraseBytes);
    protection::CarrierMessage read;
    {
        const py::gil_scoped_release unlocked;
        read = protection::ReadCarrierMessage(copy, passphrase ? &*passphrase : nullptr);
    }
    return py::make_tuple(
        read.found, read.isProtected, std::string(protection::OutcomeName(read.outcome)),
        py::bytes(read.message), std::string(protection::DamageDescription(read.outcome)));
}

// The carrier: the cover (without its payload characters when `replace`), then
// the message, plain or protected with the given Argon2id costs.
py::bytes Encode(const py::bytes& cover, const py::bytes& message,
                 const std::optional<py::bytes>& passphraseBytes,
                 const std::optional<std::pair<int, int>>& kdfCosts, bool replace)
{
    protection::Costs costs = protection::kDefaultCosts;
    if (kdfCosts) {
        const auto [ops, memoryLog2] = *kdfCosts;
        const bool inBytes = ops >= 0 && ops <= 255 && memoryLog2 >= 0 && memoryLog2 <= 255;
        costs = {static_cast<std::uint8_t>(inBytes ? ops : 0),
                 static_cast<std::uint8_t>(inBytes ? memoryLog2 : 0)};
        if (!inBytes || !protection::AreAcceptedCosts(costs)) {
            throw py::value_error("kdf_costs must be (passes, log2 of KiB) within (1, 13) .. "
                                  "(10, 20)");
        }
    }
    std::string coverCopy = CopyOf(cover);
    const std::string messageCopy = CopyOf(message);
    const std::optional<protection::SecretBytes> passphrase = Passphrase(passphraseBytes);
    if (passphrase && passphrase->IsEmpty()) {
        throw py::value_error("the passphrase is empty");
    }
    std::string carrier;
    bool refused = false;
    {
        const py::gil_scoped_release unlocked;
        if (codec::HasInvisibleChars(coverCopy)) {
            refused = !replace;
            coverCopy = codec::RemoveInvisibleUnicode(coverCopy);
        }
        if (!refused) {
            carrier = passphrase ? protection::EncodeProtectedMessage(coverCopy, messageCopy,
                                                                      *passphrase, costs)
                                 : codec::EncodeMessage(coverCopy, messageCopy);
        }
    }
    if (refused) {
        throw py::value_error("the cover already holds hidden characters: the new message would "
                              "not come back (decoding starts at the first one); pass "
                              "replace=True to remove them first");
    }
    return py::bytes(carrier);
}

std::vector<std::string> KindIds()
{
    std::vector<std::string> ids;
    for (const inspector::Kind kind : inspector::kAllKinds) {
        ids.emplace_back(inspector::KindId(kind));
    }
    return ids;
}

} // namespace

PYBIND11_MODULE(_ombrelis, module)
{
    module.doc() = "The C++ core of the ombrelis package; use the package's functions.";
    module.def("inspect_json", &InspectJson, py::arg("text"));
    module.def("findings_json", &FindingsJson, py::arg("text"), py::arg("path"));
    module.def("clean", &Clean, py::arg("text"), py::arg("kinds"));
    module.def("decode", &Decode, py::arg("carrier"), py::arg("passphrase"));
    module.def("encode", &Encode, py::arg("cover"), py::arg("message"), py::arg("passphrase"),
               py::arg("kdf_costs"), py::arg("replace"));
    module.def("kind_ids", &KindIds);
}
