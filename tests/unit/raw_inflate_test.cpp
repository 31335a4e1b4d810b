/*
 * Checks that InflateRaw returns the unpacked bytes of a complete raw deflate stream and no value
 * for anything else. Inputs are built with StoredDeflateStream, so they need no compressor.
 */
#include "platform/raw_inflate.h"

#include <gtest/gtest.h>

#include "unit/raw_deflate_stream.h"

namespace nimbrel::platform {
namespace {

TEST(InflateRaw, UnpacksAWholeStream)
{
    const QByteArray text = "Seattle;WA;US;KSEA;47-27N;122-19W;131\n";
    EXPECT_EQ(InflateRaw(StoredDeflateStream(text), 1024), text);
    // Empty text is a successful result and differs from the missing value that signals an error.
    EXPECT_EQ(InflateRaw(StoredDeflateStream({}), 1024), QByteArray());
}

TEST(InflateRaw, RefusesDamagedStreams)
{
    const QByteArray good = StoredDeflateStream("abcdefghij");
    const struct {
        const char* what;
        QByteArray packed;
        qsizetype limit;
    } cases[] = {
        {"empty", {}, 1024},
        {"cut short", good.first(good.size() - 3), 1024},
        {"bytes after the end", good + "x", 1024},
        {"a zlib header", QByteArray("\x78\x9c") + good, 1024},
        {"a reserved block type", QByteArray("\x07\x00\x00", 3), 1024},
        {"longer than the limit", good, 9},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(InflateRaw(c.packed, c.limit).has_value()) << c.what;
    }
    // The limit is inclusive: ten bytes pass with 10 and fail with 9.
    EXPECT_TRUE(InflateRaw(good, 10).has_value());
}

}  // namespace
}  // namespace nimbrel::platform
