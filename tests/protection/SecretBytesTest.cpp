/*
 * Tests SecretBytes: copying text in and reading it back through View and Size, Equals comparing
 * both content and length, a move leaving the source empty, and SecretReader granting read access
 * for its scope to a secret whose access was denied. AllowRead then restores normal reads.
 */
#include "protection/SecretBytes.h"

#include <gtest/gtest.h>
#include <utility>

namespace ombrelis::protection {
namespace {

TEST(SecretBytes, CopiesTheBytesIntoGuardedMemory)
{
    const SecretBytes secret = SecretBytes::CopyOf("phrase secrète");

    EXPECT_EQ(secret.View(), "phrase secrète");
    // Size counts bytes, not characters, so the two-byte "è" counts twice.
    EXPECT_EQ(secret.Size(), std::string_view("phrase secrète").size());
}

TEST(SecretBytes, EqualsComparesContentAndSize)
{
    EXPECT_TRUE(SecretBytes::CopyOf("abc").Equals(SecretBytes::CopyOf("abc")));
    EXPECT_FALSE(SecretBytes::CopyOf("abc").Equals(SecretBytes::CopyOf("abd")));
    EXPECT_FALSE(SecretBytes::CopyOf("abc").Equals(SecretBytes::CopyOf("abcd")));
    // A default-constructed secret equals a copy of the empty string.
    EXPECT_TRUE(SecretBytes().Equals(SecretBytes::CopyOf("")));
}

TEST(SecretBytes, MovingLeavesTheSourceEmpty)
{
    SecretBytes source = SecretBytes::CopyOf("abc");
    SecretBytes target = std::move(source);

    EXPECT_TRUE(
        source.IsEmpty()); // NOLINT(bugprone-use-after-move): the state after a move is the point
    EXPECT_EQ(target.View(), "abc");
}

TEST(SecretBytes, ReaderGivesReadAccessToADeniedSecret)
{
    SecretBytes secret = SecretBytes::CopyOf("abc");
    secret.DenyAccess();
    {
        // Read access lasts only while the reader is in scope.
        const SecretReader reader(secret);
        EXPECT_EQ(secret.View(), "abc");
    }
    // After the reader is gone, AllowRead is called before View is used again.
    secret.AllowRead();
    EXPECT_EQ(secret.View(), "abc");
}

} // namespace
} // namespace ombrelis::protection
