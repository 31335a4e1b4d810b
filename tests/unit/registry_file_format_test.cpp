/*
 * Checks the reading and writing of registry export files against a RegistryTree. ReadRegistryFile
 * fills the tree passed to it and returns a list of problems, empty when every line was
 * understood; damaged lines are reported by file name and line while the remaining ones are still
 * read. One table of expected values serves both the reading of the fixture in two encodings and
 * the round trip through WriteRegistryFile, so a change to it affects both tests.
 */
#include "platform/registry_file_format.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>

#include "support/registry_values.h"

namespace nimbrel::platform {
namespace {

using testing_support::Hex;
using testing_support::Number;
using testing_support::Text;

QString FixturePath(const QString& name)
{
    return QStringLiteral(NIMBREL_SOURCE_DIR "/tests/fixtures/registry/") + name;
}

QByteArray Fixture(const QString& name)
{
    // A fixture that cannot be opened fails the test here but still returns empty bytes, so
    // further failures may follow from it.
    QFile file(FixturePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QByteArray Utf16WithByteOrderMark(const QByteArray& utf8)
{
    // The byte order mark has to be asked for, as the encoder does not write one by default for
    // this encoding.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder(QString::fromUtf8(utf8));
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values) {
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

QByteArray Counting(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        bytes.append(static_cast<char>(i));
    }
    return bytes;
}

struct ExpectedValue {
    const char* key;
    const char* name;
    RegistryValue value;
};

// Every row must match a value in export.reg. An empty name stands for the key's default value,
// and the third row spells its key and name in other cases to show that lookups ignore case. The
// second argument of Hex is the value's type number, which has to survive along with the bytes.
const ExpectedValue ExportValues[] = {
    {"Software\\Sample", "", Text("the default value")},
    {"Software\\Sample", "Quoted", Text("say \"hi\" to C:\\temp\\")},
    {"SOFTWARE\\sample", "number", Number(0x6a)},
    {"Software\\Sample", "Negative", Number(0xffffff9c)},
    {"Software\\Sample", "Short", Hex(Bytes({1, 2, 0xff}))},
    {"Software\\Sample", "Long", Hex(Counting(50))},
    {"Software\\Sample", "Quad", Hex(Bytes({0, 0xe4, 0x0b, 0x54, 2, 0, 0, 0}), 0xb)},
    {"Software\\Sample", "Expand", Hex(Bytes({0x25, 0, 0x48, 0, 0, 0}), 2)},
    {"Software\\Sample\\Sub Key", "Empty", Text("")},
};

// The parameter is a function that turns the fixture's bytes into the encoding under test, so one
// file on disk covers both.
class RegistryExportEncodingTest
    : public testing::TestWithParam<QByteArray (*)(const QByteArray&)> {};

TEST_P(RegistryExportEncodingTest, ReadsEveryValueForm)
{
    RegistryTree tree;
    EXPECT_TRUE(ReadRegistryFile(GetParam()(Fixture("export.reg")), "export.reg", tree).isEmpty());
    for (const auto& expected : ExportValues) {
        EXPECT_EQ(tree.Value(expected.key, expected.name), expected.value) << expected.name;
    }
    EXPECT_EQ(tree.Value("Software\\Sample", "Gone"), std::nullopt);
    EXPECT_FALSE(tree.KeyExists("Software\\Dropped"));
    EXPECT_TRUE(tree.KeyExists("Software"));
}

// Returns its input unchanged, giving the plain encoding the same function type as the converting
// one.
QByteArray AsStored(const QByteArray& bytes) { return bytes; }

INSTANTIATE_TEST_SUITE_P(Encodings, RegistryExportEncodingTest,
                         testing::Values(&AsStored, &Utf16WithByteOrderMark));

TEST(RegistryFileFormatTest, ReadsRegedit4Files)
{
    RegistryTree tree;
    EXPECT_TRUE(ReadRegistryFile(Fixture("regedit4.reg"), "regedit4.reg", tree).isEmpty());
    EXPECT_EQ(tree.Value("Software\\Old", "Name"), Text("value"));
    EXPECT_EQ(tree.Value("Software\\Old", "Count"), Number(16));
}

TEST(RegistryFileFormatTest, ReadsAnExportInTheWindowsCodePage)
{
    RegistryTree tree;
    const QByteArray bytes =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Old]\r\n\"Name\"=\"Montr\xe9" "al \x80\x9f\"\r\n";
    EXPECT_TRUE(ReadRegistryFile(bytes, "old.reg", tree).isEmpty());
    EXPECT_EQ(tree.Value("Software\\Old", "Name"), Text(QStringLiteral("Montréal €Ÿ")));
}

TEST(RegistryFileFormatTest, ReportsDamagedLinesAndKeepsTheRest)
{
    RegistryTree tree;
    const QStringList problems = ReadRegistryFile(Fixture("damaged.reg"), "damaged.reg", tree);
    // Line numbers count from 1, and the problems come in file order.
    EXPECT_EQ(problems, QStringList({"damaged.reg:5: not a valid value",
                                     "damaged.reg:6: not a key or a value",
                                     "damaged.reg:7: key outside HKEY_CURRENT_USER"}));
    EXPECT_EQ(tree.Value("Software\\Sample", "Before"), Text("kept"));
    EXPECT_EQ(tree.Value("Software\\Sample", "After"), Number(1));
    EXPECT_FALSE(tree.KeyExists("Software\\Elsewhere"));
}

struct DamagedFile {
    const char* what;
    QByteArray bytes;
    const char* problem;
};

class RegistryDamagedFileTest : public testing::TestWithParam<DamagedFile> {};

TEST_P(RegistryDamagedFileTest, ReportsTheLine)
{
    RegistryTree tree;
    const QStringList problems = ReadRegistryFile(GetParam().bytes, "f.reg", tree);
    // Exactly one problem is expected, so an error must not cause further reports for the same
    // file.
    EXPECT_EQ(problems, QStringList(GetParam().problem));
}

QByteArray InSampleKey(const QByteArray& line)
{
    return "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Sample]\n" + line +
           "\n";
}

// A UTF-16 file whose value holds the first half of a pair with nothing after it.
QByteArray WithLoneSurrogate()
{
    QString text = QString::fromUtf8(InSampleKey("\"a\"=\"x\"\n\"b\"=\"y\""));
    // Adding 3 to the position of ="x lands just behind the x, so the half pair sits before the
    // closing quote.
    text.insert(text.indexOf(QStringLiteral("=\"x")) + 3, QChar(0xD800));
    // utf16() gives the units in the machine's byte order, which has to be little-endian to agree
    // with the mark put in front.
    return "\xff\xfe" + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Each input has one fault. The dword has nine digits where eight fit, and the bad key has nothing
// between its two backslashes. The "odd UTF-16" literal ends at its first zero byte when it
// becomes a QByteArray, leaving a single byte after the mark; its report has no line number
// because the text as a whole cannot be decoded.
INSTANTIATE_TEST_SUITE_P(
    Lines, RegistryDamagedFileTest,
    testing::Values(
        DamagedFile{"unclosed", InSampleKey("\"a\"=\"open"), "f.reg:3: not a valid value"},
        DamagedFile{"trailing", InSampleKey("\"a\"=\"x\" y"), "f.reg:3: not a valid value"},
        DamagedFile{"long dword", InSampleKey("\"a\"=dword:123456789"),
                    "f.reg:3: not a valid value"},
        DamagedFile{"bad hex", InSampleKey("\"a\"=hex:0g"), "f.reg:3: not a valid value"},
        DamagedFile{"empty data", InSampleKey("\"a\"="), "f.reg:3: not a valid value"},
        DamagedFile{"bad escape", InSampleKey("\"a\\q\"=\"x\""), "f.reg:3: not a valid value name"},
        DamagedFile{"no equals", InSampleKey("\"a\" \"x\""),
                    "f.reg:3: no '=' after the value name"},
        DamagedFile{"empty key name", InSampleKey("[HKEY_CURRENT_USER\\Software\\\\x]"),
                    "f.reg:3: not a valid key name"},
        DamagedFile{"no header", "[HKEY_CURRENT_USER\\Software]\n",
                    "f.reg:1: no registry file header"},
        DamagedFile{"value first", "REGEDIT4\n\"a\"=\"x\"\n", "f.reg:2: value outside a key"},
        DamagedFile{"odd UTF-16", "\xff\xfeR\0E\0", "f.reg: not valid UTF-16LE text"},
        DamagedFile{"half a UTF-16 pair", WithLoneSurrogate(), "f.reg:3: not valid UTF-16 text"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "long dword"
        // becomes "longdword".
        return QString::fromLatin1(info.param.what)
            .remove(QRegularExpression("[^A-Za-z0-9]"))
            .toStdString();
    });

TEST(RegistryFileFormatTest, WritesWhatItReadsBack)
{
    RegistryTree written;
    // A key without values has to be written too, or it would vanish on the way.
    written.CreateKey("Software\\Empty Key");
    for (const auto& expected : ExportValues) {
        written.SetValue(expected.key, expected.name, expected.value);
    }
    written.SetValue("", "At the root", Number(7));
    // At two digits and a comma per byte, 250 bytes take about 750 characters, which forces the
    // writer to break the value over several lines.
    written.SetValue("Software\\Sample", "Large", Hex(Counting(250), 0xb));

    const QByteArray bytes = WriteRegistryFile(written);
    RegistryTree read;
    EXPECT_TRUE(ReadRegistryFile(bytes, "written.reg", read).isEmpty());
    // Stops here if the key sets differ, because the loop looks up each written key in the tree
    // that was read. The map is indexed by the path in lower case.
    ASSERT_EQ(read.Keys().keys(), written.Keys().keys());
    for (const auto& key : written.Keys()) {
        EXPECT_EQ(read.Keys()[key.path.toLower()].values, key.values) << key.path.toStdString();
    }
    EXPECT_TRUE(bytes.startsWith("Windows Registry Editor Version 5.00\n"));
    for (const QByteArray& line : bytes.split('\n')) {
        EXPECT_LE(line.size(), 80) << line.toStdString();
    }
}

// The type number ffffffff does not fit a signed 32-bit integer, so it must stay unsigned through
// reading, storing and writing.
TEST(RegistryFileFormatTest, WritesTheHighestValueTypesAsRead)
{
    RegistryTree read;
    ASSERT_TRUE(ReadRegistryFile("REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n"
                                 "\"Typed\"=hex(ffffffff):01\n",
                                 "f.reg", read)
                    .isEmpty());

    const QByteArray bytes = WriteRegistryFile(read);
    EXPECT_TRUE(bytes.contains("\"Typed\"=hex(ffffffff):01\n")) << bytes.toStdString();
    RegistryTree reread;
    EXPECT_TRUE(ReadRegistryFile(bytes, "written.reg", reread).isEmpty());
    EXPECT_TRUE(reread == read);
}

}  // namespace
}  // namespace nimbrel::platform
