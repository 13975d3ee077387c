// _ombrelis: the C++ core as the Python package `ombrelis` calls it. Every
// function takes a text as str or bytes, holds its UTF-8 in an immutable
// object of its own, and does its work with the interpreter's lock released,
// so threads scale. The package turns the results into Python values and
// exceptions.

#include "cli/InspectReport.h"
#include "cli/Messages.h"
#include "cli/ScanReport.h"
#include "codec/Codec.h"
#include "inspector/Inspector.h"
#include "inspector/Kinds.h"
#include "protection/ProtectedMessage.h"
#include "protection/ReceivedText.h"
#include "protection/SecretBytes.h"
#include "scanner/FindingScanner.h"

#include <cstdint>
#include <cstring>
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

// The UTF-8 of a str's code points as CPython keeps them (1, 2 or 4 bytes each)
// into `out` from its start, growing it when needed: a lone surrogate goes as
// its three bytes, as Python's "surrogatepass" writes it. Returns the length.
template <typename Unit>
std::size_t EncodeUtf8(const Unit* units, std::size_t count, std::string& out)
{
    constexpr std::size_t maxBytesPerUnit = sizeof(Unit) == 1 ? 2 : sizeof(Unit) == 2 ? 3 : 4;
    // The code units of eight bytes at a time that are all ASCII have none of these bits.
    constexpr std::uint64_t nonAscii = sizeof(Unit) == 1   ? 0x8080808080808080U
                                       : sizeof(Unit) == 2 ? 0xFF80FF80FF80FF80U
                                                           : 0xFFFFFF80FFFFFF80U;
    constexpr std::size_t unitsPerWord = 8 / sizeof(Unit);
    if (out.size() < count * maxBytesPerUnit) {
        out.resize(count * maxBytesPerUnit);
    }
    char* const start = out.data();
    char* next = start;
    std::size_t index = 0;
    while (index < count) {
        if (index + unitsPerWord <= count) {
            std::uint64_t word = 0;
            std::memcpy(&word, units + index, sizeof(word));
            if ((word & nonAscii) == 0) {
                for (std::size_t unit = 0; unit < unitsPerWord; ++unit) {
                    *next++ = static_cast<char>(units[index + unit]);
                }
                index += unitsPerWord;
                continue;
            }
        }
        const std::uint32_t point = units[index++];
        if (point < 0x80) {
            *next++ = static_cast<char>(point);
        } else if (point < 0x800) {
            *next++ = static_cast<char>(0xC0 | (point >> 6));
            *next++ = static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            *next++ = static_cast<char>(0xE0 | (point >> 12));
            *next++ = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            *next++ = static_cast<char>(0x80 | (point & 0x3F));
        } else {
            *next++ = static_cast<char>(0xF0 | (point >> 18));
            *next++ = static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            *next++ = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            *next++ = static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return static_cast<std::size_t>(next - start);
}

// A text's UTF-8, read without the interpreter's lock: the bytes belong to an
// immutable object this holds (the str itself when it is ASCII, or a bytes
// object), or, for a non-ASCII str, to a buffer this thread reuses from one
// call to the next: a record a few hundred characters long would otherwise
// cost an object's allocation more than its encoding.
class Utf8Text
{
public:
    Utf8Text(const py::handle& text, const char* name)
    {
        if (PyUnicode_Check(text.ptr())) {
            Encode(text);
        } else if (PyBytes_Check(text.ptr())) {
            m_owner = py::reinterpret_borrow<py::object>(text);
        } else if (PyByteArray_Check(text.ptr()) || PyMemoryView_Check(text.ptr())) {
            m_owner = py::bytes(py::reinterpret_borrow<py::object>(text)); // a copy
        } else {
            throw py::type_error(std::string(name) + " must be str or bytes, not " +
                                 std::string(py::str(py::type::handle_of(text).attr("__name__"))));
        }
        if (m_view.data() == nullptr) {
            char* data = nullptr;
            Py_ssize_t size = 0;
            PyBytes_AsStringAndSize(m_owner.ptr(), &data, &size);
            m_view = std::string_view(data, static_cast<std::size_t>(size));
        }
    }

    Utf8Text(const Utf8Text&) = delete;
    Utf8Text& operator=(const Utf8Text&) = delete;

    ~Utf8Text()
    {
        if (m_buffer == &ThreadBuffer()) {
            ThreadBufferInUse() = false;
            // A huge text's buffer is not kept for the thread's life.
            if (m_buffer->size() > keptBufferBytes) {
                std::string().swap(*m_buffer);
            }
        }
    }

    std::string_view View() const { return m_view; }

private:
    static constexpr std::size_t keptBufferBytes = std::size_t{16} << 20;

    static std::string& ThreadBuffer()
    {
        thread_local std::string buffer;
        return buffer;
    }

    static bool& ThreadBufferInUse()
    {
        thread_local bool inUse = false;
        return inUse;
    }

    void Encode(const py::handle& text)
    {
        m_owner = py::reinterpret_borrow<py::object>(text);
#if PY_VERSION_HEX < 0x030C0000
        if (PyUnicode_READY(text.ptr()) != 0) {
            throw py::error_already_set();
        }
#endif
        // Not the UTF-8 CPython can keep with any str (PyUnicode_AsUTF8AndSize):
        // making it costs about three times the encoding, for a text read once.
        if (PyUnicode_IS_ASCII(text.ptr())) {
            // An ASCII str holds its UTF-8 already: no copy.
            Py_ssize_t size = 0;
            const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
            m_view = std::string_view(data, static_cast<std::size_t>(size));
            return;
        }
        if (ThreadBufferInUse()) {
            m_buffer = &m_ownBuffer; // a second text read at once
        } else {
            m_buffer = &ThreadBuffer();
            ThreadBufferInUse() = true;
        }
        const void* const data = PyUnicode_DATA(text.ptr());
        const auto count = static_cast<std::size_t>(PyUnicode_GET_LENGTH(text.ptr()));
        std::size_t size = 0;
        switch (PyUnicode_KIND(text.ptr())) {
        case PyUnicode_1BYTE_KIND:
            size = EncodeUtf8(static_cast<const Py_UCS1*>(data), count, *m_buffer);
            break;
        case PyUnicode_2BYTE_KIND:
            size = EncodeUtf8(static_cast<const Py_UCS2*>(data), count, *m_buffer);
            break;
        default:
            size = EncodeUtf8(static_cast<const Py_UCS4*>(data), count, *m_buffer);
            break;
        }
        m_view = std::string_view(m_buffer->data(), size);
    }

    py::object m_owner;
    std::string m_ownBuffer;
    std::string* m_buffer = nullptr;
    std::string_view m_view;
};

// The same object ombrelis-cli inspect --json prints.
std::string InspectJson(const py::handle& text)
{
    const Utf8Text utf8(text, "text");
    const py::gil_scoped_release unlocked;
    inspector::Inspector inspector;
    inspector.Append(utf8.View());
    return cli::ReportAsJson(inspector.Finish());
}

// The findings as the scan command's JSON Lines for `path`, each with its
// code-point offset from the start of the text.
std::vector<std::pair<std::string, std::int64_t>> FindingsJson(const py::handle& text,
                                                               const std::string& path)
{
    const Utf8Text utf8(text, "text");
    const py::gil_scoped_release unlocked;
    std::vector<std::pair<std::string, std::int64_t>> lines;
    for (const scanner::Finding& finding : scanner::Findings(utf8.View())) {
        lines.emplace_back(cli::FindingAsJson(path, finding), finding.codePointOffset);
    }
    return lines;
}

// findings_json(text, path), called once a record: a plain CPython function,
// without the binding layer's matching of arguments, a share of a short
// record's cost that shows.
PyObject* FindingsJsonCall(PyObject* /*module*/, PyObject* const* arguments, Py_ssize_t count)
{
    try {
        if (count != 2 || !PyUnicode_Check(arguments[1])) {
            throw py::type_error("findings_json(text, path: str)");
        }
        Py_ssize_t size = 0;
        const char* path = PyUnicode_AsUTF8AndSize(arguments[1], &size);
        if (path == nullptr) {
            throw py::error_already_set();
        }
        return py::cast(
                   FindingsJson(arguments[0], std::string(path, static_cast<std::size_t>(size))))
            .release()
            .ptr();
    } catch (py::error_already_set& error) {
        error.restore();
    } catch (const py::builtin_exception& error) {
        error.set_error();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& error) {
        PyErr_SetString(PyExc_RuntimeError, error.what());
    }
    return nullptr;
}

PyMethodDef findingsJsonMethod{
    "findings_json", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&FindingsJsonCall)),
    METH_FASTCALL, "findings_json(text, path): the findings as JSON Lines with their offsets"};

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
std::pair<py::bytes, std::int64_t> Clean(const py::handle& text,
                                         const std::optional<std::vector<std::string>>& kindIds)
{
    const inspector::KindSet kinds = KindsFromIds(kindIds);
    const Utf8Text utf8(text, "text");
    std::string cleaned;
    std::int64_t removed = 0;
    {
        const py::gil_scoped_release unlocked;
        inspector::InvisibleCleaner cleaner(kinds);
        cleaner.Append(utf8.View(), cleaned);
        cleaner.Finish(cleaned);
        removed = cleaner.RemovedCount();
    }
    return {py::bytes(cleaned), removed};
}

std::optional<protection::SecretBytes> Passphrase(const py::handle& passphrase)
{
    if (passphrase.is_none()) {
        return std::nullopt;
    }
    return protection::SecretBytes::CopyOf(Utf8Text(passphrase, "passphrase").View());
}

// (found, protected, outcome name, message, what is wrong with a damaged payload).
py::tuple Decode(const py::handle& carrier, const py::handle& passphraseText)
{
    const Utf8Text utf8(carrier, "text");
    const std::optional<protection::SecretBytes> passphrase = Passphrase(passphraseText);
    protection::CarrierMessage read;
    {
        const py::gil_scoped_release unlocked;
        read = protection::ReadCarrierMessage(utf8.View(), passphrase ? &*passphrase : nullptr);
    }
    return py::make_tuple(read.found, read.isProtected,
                          std::string(protection::OutcomeName(read.outcome)),
                          py::bytes(read.message), cli::DamageText(read.outcome));
}

// The carrier: the cover (without its payload characters when `replace`), then
// the message, plain or protected with the given Argon2id costs.
py::bytes Encode(const py::handle& cover, const py::handle& message,
                 const py::handle& passphraseText,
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
    std::string coverCopy(Utf8Text(cover, "cover").View());
    const Utf8Text messageText(message, "message");
    const std::optional<protection::SecretBytes> passphrase = Passphrase(passphraseText);
    if (passphrase && passphrase->IsEmpty()) {
        throw py::value_error("the passphrase is empty");
    }
    std::string carrier;
    bool refused = false;
    {
        const py::gil_scoped_release unlocked;
        if (codec::HasPayloadChars(coverCopy)) {
            refused = !replace;
            coverCopy = codec::RemovePayloadChars(coverCopy);
        }
        if (!refused) {
            carrier = passphrase ? protection::EncodeProtectedMessage(coverCopy, messageText.View(),
                                                                      *passphrase, costs)
                                 : codec::EncodeMessage(coverCopy, messageText.View());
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
    PyObject* findingsJson =
        PyCFunction_NewEx(&findingsJsonMethod, nullptr, module.attr("__name__").ptr());
    if (findingsJson == nullptr) {
        throw py::error_already_set();
    }
    module.add_object("findings_json", py::reinterpret_steal<py::object>(findingsJson));
    module.def("clean", &Clean, py::arg("text"), py::arg("kinds"));
    module.def("decode", &Decode, py::arg("carrier"), py::arg("passphrase"));
    module.def("encode", &Encode, py::arg("cover"), py::arg("message"), py::arg("passphrase"),
               py::arg("kdf_costs"), py::arg("replace"));
    module.def("kind_ids", &KindIds);
}
