#pragma once

// The worked example: "abc" hidden in "Lorem ipsum".

#include <string>

namespace ombrelis::cli::testing {

inline const std::string kWorkedCover = "Lorem ipsum";
inline const std::string kWorkedCarrier = "Lorem ipsum"
                                          "\xF3\xA0\x85\x99"
                                          "\xF3\xA0\x85\x97"
                                          "\xF3\xA0\x85\x8A"
                                          "\xF3\xA0\x85\xAA";

} // namespace ombrelis::cli::testing
