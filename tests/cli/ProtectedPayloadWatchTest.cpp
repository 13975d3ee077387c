/*
 * Tests ProtectedPayloadWatch, which is fed text in blocks through Append and closed with Finish,
 * after which IsProtected, IsTooLarge and PayloadBytes report what it kept. WatchedPayload builds
 * payload characters from base64 digits so each test can spell the bytes it means. The tests check
 * that a protected payload is kept whole when UTF-8 sequences are split across blocks, that a
 * payload whose bytes do not start with FF is not kept, that long text after a stray payload
 * character keeps nothing, and that a constructor limit in bytes keeps a payload at the limit but
 * drops one past it.
 */
#include "cli/ProtectedPayloadWatch.h"

#include <gtest/gtest.h>
#include <string>

namespace ombrelis::cli {
namespace {

// The payload characters of base64 digits, written out from the format:
// U+E0100 plus the digit's ASCII code.
std::string WatchedPayload(std::string_view base64)
{
    std::string payload;
    for (const char digit : base64) {
        const auto value = static_cast<unsigned char>(digit);
        // Every character gets the same lead bytes F3 A0; only the last two depend on the digit.
        payload += "\xF3\xA0";
        // For 'A' (0x41), 0x41 >> 6 = 1, so the third byte is 0x85.
        payload += static_cast<char>(0x84 + (value >> 6U));
        // For 'A', 0x41 & 0x3F = 0x01, so the fourth byte is 0x81.
        payload += static_cast<char>(0x80 + (value & 0x3FU));
    }
    return payload;
}

// "/09P" carries FF 4F 4F (a protected payload starts with FF); "YWJj" is "abc".
TEST(ProtectedPayloadWatch, ProtectedPayloadIsKeptWholeAcrossBlocks)
{
    ProtectedPayloadWatch watch;
    const std::string carrier = "Lorem" + WatchedPayload("/09PYWJj") + "\n-- \n";
    // Slices of 3 bytes cut the 4-byte payload characters across Append calls, so the watch must
    // join them.
    for (std::size_t at = 0; at < carrier.size(); at += 3) {
        watch.Append(std::string_view(carrier).substr(at, 3));
    }
    // Finish comes before the queries; the "\n-- \n" text after the payload is not part of the
    // kept bytes.
    watch.Finish();

    EXPECT_TRUE(watch.IsProtected());
    // Eight digits give six bytes: FF 4F 4F, then "abc".
    EXPECT_EQ(watch.PayloadBytes(), "\xFFOOabc");
}

TEST(ProtectedPayloadWatch, PlainMessageIsNotKept)
{
    ProtectedPayloadWatch watch;
    // The payload starts with "YWJj", whose bytes do not start with FF, so the later "/09P" block
    // does not make it protected.
    watch.Append("Lorem" + WatchedPayload("YWJj"));
    watch.Append(WatchedPayload("/09P"));
    watch.Finish();

    EXPECT_FALSE(watch.IsProtected());
    EXPECT_FALSE(watch.IsTooLarge());
    EXPECT_TRUE(watch.PayloadBytes().empty());
}

TEST(ProtectedPayloadWatch, TextAfterAStrayPayloadCharacterIsNotKept)
{
    // U+E0100, an ideographic variation selector: a payload character that spells nothing.
    ProtectedPayloadWatch watch;
    watch.Append("\xE8\x91\x9B\xF3\xA0\x84\x80");
    const std::string text(std::size_t{1} << 20, 'x');
    // Eight blocks of 1 MiB after the stray character; PayloadBytes must stay empty after each,
    // not only at Finish.
    for (int block = 0; block < 8; ++block) {
        watch.Append(text);
        EXPECT_TRUE(watch.PayloadBytes().empty());
    }
    watch.Finish();

    EXPECT_FALSE(watch.IsProtected());
    EXPECT_TRUE(watch.PayloadBytes().empty());
}

TEST(ProtectedPayloadWatch, ProtectedPayloadPastTheLimitIsRefusedAndDropped)
{
    // The argument is the limit in payload bytes; here 6.
    ProtectedPayloadWatch watch(6);
    watch.Append(WatchedPayload("/09PYWJj"));
    EXPECT_TRUE(watch.IsProtected());
    // "/09PYWJj" already gives 6 bytes; "YQ" adds more, past the limit.
    watch.Append(WatchedPayload("YQ"));
    watch.Finish();

    EXPECT_TRUE(watch.IsTooLarge());
    // Going past the limit sets IsTooLarge, clears IsProtected and drops the bytes.
    EXPECT_FALSE(watch.IsProtected());
    EXPECT_TRUE(watch.PayloadBytes().empty());
}

TEST(ProtectedPayloadWatch, ProtectedPayloadAtTheLimitIsKept)
{
    ProtectedPayloadWatch watch(6);
    watch.Append(WatchedPayload("/09PYWJj"));
    watch.Finish();

    EXPECT_TRUE(watch.IsProtected());
    // Exactly 6 bytes equals the limit and is kept.
    EXPECT_EQ(watch.PayloadBytes().size(), 6U);
}

} // namespace
} // namespace ombrelis::cli
