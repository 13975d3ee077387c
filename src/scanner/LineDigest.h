#pragma once

// The digest of each reported line's text without the reported characters
// (BLAKE2b), read in a second pass over the same bytes: it names a finding by
// what surrounds it rather than by where it is, so moving lines keeps it.
// Only the lines that hold findings are hashed.

#include "scanner/Finding.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace ombrelis::scanner {

class LineDigester
{
public:
    // `findings`, in order of offset, get their digests as their lines end.
    explicit LineDigester(std::vector<Finding>& findings);
    ~LineDigester();
    LineDigester(const LineDigester&) = delete;
    LineDigester& operator=(const LineDigester&) = delete;

    void Append(std::string_view block);
    // Ends the last line.
    void Finish();

private:
    void HashLinePart(const unsigned char* at, const unsigned char* end);
    void EndLine();

    std::vector<Finding>& m_findings;
    // The first finding whose line has not ended.
    std::size_t m_next = 0;
    std::int64_t m_line = 1;
    std::int64_t m_offset = 0;
    bool m_hashing = false;
    struct State;
    std::unique_ptr<State> m_state;
};

// What a baseline remembers of a finding at `path`: its path, kind, code
// points and line digest, hashed (32 hexadecimal digits).
std::string Fingerprint(std::string_view path, const Finding& finding);

} // namespace ombrelis::scanner
