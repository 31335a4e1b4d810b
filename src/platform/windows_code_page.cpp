#include "platform/windows_code_page.h"

namespace nimbrel::platform {

namespace {

// 0x80 to 0x9F; the five bytes the code page leaves free map to the control characters of
// the same number, as Windows itself converts them.
constexpr char16_t HighControlRow[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

QString FromWindows1252(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text) {
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) {
            c = QChar(HighControlRow[c.unicode() - 0x80]);
        }
    }
    return text;
}

}  // namespace nimbrel::platform
