/*
 * Checks Base64 and Gzip by round trips and by input they must refuse. Both decoders return an
 * empty optional for bad data, which keeps a failure apart from a valid empty result.
 */
#include <gtest/gtest.h>

#include <random>

#include "ServicesTestSupport.h"
#include "engine/core/Base64.h"
#include "engine/net/Gzip.h"

using eng::Base64;
using eng::Gzip;

TEST(Base64Test, Rfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), plain);
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    const std::string text = Base64::Encode(bytes);
    // Both characters must occur, which pins the standard alphabet rather than the URL one.
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(Base64Test, BadInputIsRejected) {
    // Besides wrong lengths, characters and padding, unused bits must be zero: the h in "Zh==" is
    // 33, binary 100001, and its last four bits belong to no byte.
    for (const char* bad : {"Zg=", "Zm9", "Zm9v\n", "Zm 9v", "Zm9-", "Zm_v",
                            "Z===", "====", "Zg==Zg==", "Zm=v", "Zh==", "Zm9=", "\xc3\xa9\xc3\xa9"})
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
}

TEST(GzipTest, RoundTripsTextAndBinary) {
    // A fixed seed keeps the noise the same in every run.
    std::mt19937 rng(5);
    std::string noise(100000, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    const std::string text = "FEATURE_A|FEATURE_B@Peasant@NEWBIE|MAGE@{\"kills\":12}@@";
    for (const std::string& bytes : {std::string(), text, noise}) {
        std::optional<std::string> packed = Gzip::Compress(bytes);
        ASSERT_TRUE(packed);
        // A gzip member has at least a 10-byte header and an 8-byte trailer.
        ASSERT_GE(packed->size(), 18u);
        EXPECT_EQ(static_cast<unsigned char>((*packed)[0]), 0x1f);  // gzip magic
        EXPECT_EQ(static_cast<unsigned char>((*packed)[1]), 0x8b);
        EXPECT_EQ(Gzip::Decompress(*packed), bytes);
    }
}

TEST(GzipTest, ConcatenatedMembersAreJoined) {
    EXPECT_EQ(Gzip::Decompress(*Gzip::Compress("one ") + *Gzip::Compress("two")), "one two");
}

TEST(GzipTest, DamagedOrForeignDataIsRefused) {
    const std::string packed = *Gzip::Compress(std::string(5000, 'x') + "end");
    std::string flipped = packed;
    // The trailer is four checksum bytes and then four length bytes, so the sixth byte from the
    // end lies in the checksum.
    flipped[flipped.size() - 6] ^= 0x40;  // the checksum no longer fits
    for (const std::string& bad : {std::string(), std::string("plain text"),
                                   packed.substr(0, packed.size() / 2), flipped, packed + "junk"})
        EXPECT_EQ(Gzip::Decompress(bad), std::nullopt);
}

TEST(GzipTest, ABombStopsAtTheCap) {
    const std::string bomb = *Gzip::Compress(std::string(20u << 20, '\0'));
    ASSERT_LT(bomb.size(), 64u * 1024);
    services_test::LogCapture log;
    EXPECT_EQ(Gzip::Decompress(bomb, 1u << 20), std::nullopt);
    EXPECT_EQ(log.lines().size(), 1u);
    // The cap is inclusive: output of exactly 20 MiB still passes.
    EXPECT_EQ(Gzip::Decompress(bomb, 20u << 20)->size(), 20u << 20);
}
