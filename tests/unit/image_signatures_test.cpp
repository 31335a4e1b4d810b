/*
 * Checks IsGifData and IsJpegData against a table of byte strings. Both functions see every row,
 * so a row also proves that one kind is not taken for the other. GIF rows are plain literals,
 * while the JPEG rows start from Jpeg(), which places a name where the check looks for it.
 */
#include "fetch/image_signatures.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

struct SignatureCase {
    const char* name;
    QByteArray bytes;
    bool gif;
    bool jpeg;
};

// Builds 24 zero bytes opened by FF D8, with four bytes copied to offset 6 and four to offset 16.
// Both arguments must point to at least four bytes, since the copy does not stop at a zero.
QByteArray Jpeg(const char* atSix, const char* atSixteen = "\0\0\0\0")
{
    QByteArray bytes(24, '\0');
    bytes[0] = static_cast<char>(0xFF);
    bytes[1] = static_cast<char>(0xD8);
    bytes.replace(6, 4, QByteArray(atSix, 4));
    bytes.replace(16, 4, QByteArray(atSixteen, 4));
    return bytes;
}

class ImageSignatureTest : public testing::TestWithParam<SignatureCase> {};

TEST_P(ImageSignatureTest, TellsTheKindFromTheFirstBytes)
{
    EXPECT_EQ(IsGifData(GetParam().bytes), GetParam().gif);
    EXPECT_EQ(IsJpegData(GetParam().bytes), GetParam().jpeg);
}

// Nineteen bytes fail although JFIF at offset 6 is whole: the second name field ends only at byte
// 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSignatureTest,
    testing::Values(
        SignatureCase{"Gif89a", "GIF89a\x01\x00", true, false},
        SignatureCase{"Gif87a", "GIF87a", true, false},
        SignatureCase{"LowerCaseGif", "gif89a", true, false},
        SignatureCase{"OtherGifVersion", "GIF88a", false, false},
        SignatureCase{"FiveBytes", "GIF89", false, false},
        SignatureCase{"Png", "\x89PNG\r\n\x1a\n", false, false},
        SignatureCase{"ErrorPage", "<html><body>404 Not Found</body></html>", false, false},
        SignatureCase{"Jfif", Jpeg("JFIF"), false, true},
        SignatureCase{"Exif", Jpeg("Exif"), false, true},
        SignatureCase{"ExifUpperCase", Jpeg("EXIF"), false, true},
        SignatureCase{"JfifLowerCase", Jpeg("jfif"), false, false},
        SignatureCase{"JfifAtSixteen", Jpeg("\0\0\0\0", "JFIF"), false, true},
        SignatureCase{"NoMarkerName", Jpeg("ABCD"), false, false},
        SignatureCase{"NineteenBytes", Jpeg("JFIF").left(19), false, false},
        SignatureCase{"NoStartMarker", QByteArray("\xFF\xD9") + Jpeg("JFIF").mid(2), false, false}),
    [](const testing::TestParamInfo<SignatureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace nimbrel
