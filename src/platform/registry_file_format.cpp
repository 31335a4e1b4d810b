/*
 * Converts registry export text to a RegistryTree and back. Reading decodes the bytes, then a
 * reader walks the lines with one cursor, remembers the section that the last key line opened, and
 * applies values to the tree as it meets them; a bad line adds a problem and the walk goes on.
 * Writing goes through the tree's keys in map order and formats their values. Blanking works on
 * the decoded lines alone, without building a tree, so lines that cannot be parsed survive it.
 */
#include "platform/registry_file_format.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <optional>

#include "platform/windows_code_page.h"

namespace nimbrel::platform {

namespace {

const QString Version5Header = QStringLiteral("Windows Registry Editor Version 5.00");
const QString Version4Header = QStringLiteral("REGEDIT4");
const QString RootKey = QStringLiteral("HKEY_CURRENT_USER");
// The widest a wrapped line of hex bytes may be, with its closing backslash counted.
constexpr int HexLineWidth = 80;

// UTF-16LE after its byte-order mark; else UTF-8; else the Windows code page, which regedit
// uses for REGEDIT4 exports.
std::optional<QString> DecodeText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        // An odd number of bytes leaves half a UTF-16 unit at the end, so the text is refused as a
        // whole.
        return bytes.size() % 2 == 0 ? std::optional<QString>(utf16(bytes)) : std::nullopt;
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    // UTF-8 has to be tried first because Windows-1252 text carries no mark of its own, while its
    // accented letters rarely form valid UTF-8: 0xE9 followed by a plain letter is an error there.
    return utf8.hasError() ? FromWindows1252(bytes) : text;
}

// A quoted name or string from `start` (at the opening quote): the text with its \\ and \"
// escapes undone, and the position after the closing quote.
struct Quoted {
    QString text;
    qsizetype end = 0;
};

// The caller must have checked that a quote stands at `start`. The characters "a\"b" give the text
// a"b and the end 6; a line that ends before the closing quote gives nothing.
std::optional<Quoted> ReadQuoted(const QString& line, qsizetype start)
{
    Quoted quoted;
    for (qsizetype i = start + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            quoted.end = i + 1;
            return quoted;
        }
        if (c == u'\\') {
            // Only a backslash or a quote may follow a backslash, so a path written with single
            // backslashes, such as "C:\temp", is refused rather than guessed at.
            if (++i == line.size() || (line[i] != u'\\' && line[i] != u'"')) {
                return std::nullopt;
            }
        }
        quoted.text += line[i];
    }
    return std::nullopt;
}

QString Quote(const QString& text)
{
    QString quoted = text;
    // Backslashes are doubled first; the other way round, the ones put before quotes would be
    // doubled too.
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + quoted + u'"';
}

std::optional<QByteArray> ReadHexBytes(const QString& list)
{
    QByteArray bytes;
    // An empty list is a valid value of no bytes. Splitting it would give one empty item, which
    // the byte pattern refuses, as it does the gap in "01,,02".
    if (list.trimmed().isEmpty()) {
        return bytes;
    }
    static const QRegularExpression byteForm(QStringLiteral("^[0-9A-Fa-f]{1,2}$"));
    for (const QString& item : list.split(u',')) {
        const QString digits = item.trimmed();
        if (!byteForm.match(digits).hasMatch()) {
            return std::nullopt;
        }
        bytes.append(static_cast<char>(digits.toUInt(nullptr, 16)));
    }
    return bytes;
}

// Tries the forms in turn: quoted string, dword, then hex. A string leaves the type as
// RegistryValue sets it by default.
std::optional<RegistryValue> ReadData(const QString& data)
{
    RegistryValue value;
    if (data.startsWith(u'"')) {
        const auto quoted = ReadQuoted(data, 0);
        // The closing quote must be the last character, so text after it makes the value invalid.
        if (!quoted || quoted->end != data.size()) {
            return std::nullopt;
        }
        value.text = quoted->text;
        return value;
    }
    // At most eight digits are accepted, so the number fits 32 bits: dword:1f gives 31.
    static const QRegularExpression dwordForm(QStringLiteral("^dword:([0-9A-Fa-f]{1,8})$"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (const auto match = dwordForm.match(data); match.hasMatch()) {
        value.type = RegistryValueType::DWord;
        value.number = match.captured(1).toUInt(nullptr, 16);
        return value;
    }
    static const QRegularExpression hexForm(
        QStringLiteral("^hex(?:\\(([0-9A-Fa-f]{1,8})\\))?:(.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = hexForm.match(data);
    const auto bytes = match.hasMatch() ? ReadHexBytes(match.captured(2)) : std::nullopt;
    if (!bytes) {
        return std::nullopt;
    }
    // Without a type in parentheses the value is type 3, so "hex:" and "hex(3):" both become
    // Binary, while "hex(2):" becomes Other with hexType 2.
    value.hexType =
        match.hasCaptured(1) ? static_cast<int>(match.captured(1).toUInt(nullptr, 16)) : 3;
    value.type = value.hexType == 3 ? RegistryValueType::Binary : RegistryValueType::Other;
    value.bytes = *bytes;
    return value;
}

// `column` is where the first byte lands on its line. After "a"=hex: that is 8; 23 bytes with
// their commas reach column 77, and another with a comma and a backslash would need 81, so it
// starts a new line.
QString HexText(const QByteArray& bytes, qsizetype column)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        QString item = QStringLiteral("%1").arg(static_cast<quint8>(bytes[i]), 2, 16, QChar(u'0'));
        if (i + 1 < bytes.size()) {
            item += u',';
        }
        // The first byte stays beside its prefix even when a long name has already used up the
        // width.
        if (i > 0 && column + item.size() + 1 > HexLineWidth) {
            text += QStringLiteral("\\\n  ");
            column = 2;
        }
        text += item;
        column += item.size();
    }
    return text;
}

QString DataText(const RegistryValue& value, qsizetype column)
{
    switch (value.type) {
        case RegistryValueType::String:
            return Quote(value.text);
        case RegistryValueType::DWord:
            // Padded to eight digits, so 31 is written as dword:0000001f.
            return QStringLiteral("dword:%1").arg(value.number, 8, 16, QChar(u'0'));
        case RegistryValueType::Binary:
            // The 4 is the length of "hex:".
            return QStringLiteral("hex:") + HexText(value.bytes, column + 4);
        case RegistryValueType::Other:
            break;
    }
    // Types are read as unsigned hex; written signed, the highest would come back unreadable.
    const QString prefix =
        QStringLiteral("hex(%1):").arg(static_cast<quint32>(value.hexType), 0, 16);
    return prefix + HexText(value.bytes, column + prefix.size());
}

// Reads the lines of one file in order, applying each key and value to the tree.
class RegistryFileReader {
public:
    RegistryFileReader(const QString& fileName, RegistryTree& tree)
        : fileName_(fileName), tree_(tree)
    {
    }

    QStringList Read(const QString& text)
    {
        lines_ = text.split(u'\n');
        for (QString& line : lines_) {
            // Dropping the carriage return lets both CRLF and LF files be read.
            if (line.endsWith(u'\r')) {
                line.chop(1);
            }
        }
        ReadHeader();
        for (; next_ < lines_.size(); ++next_) {
            // The number is taken before the line is read, so a problem in a continued hex value
            // is reported at its first line even though the cursor has moved on.
            ReadLine(lines_[next_].trimmed(), next_ + 1);
        }
        return problems_;
    }

private:
    // Decides what happens to value lines: under Key they are applied, under None they are
    // problems, and under OutsideRoot they are skipped quietly because the key line was already
    // reported.
    enum class Section { None, Key, OutsideRoot };

    void ReadHeader()
    {
        while (next_ < lines_.size() && lines_[next_].trimmed().isEmpty()) {
            ++next_;
        }
        if (next_ == lines_.size()) {
            return;
        }
        const QString header = lines_[next_].trimmed();
        if (header == Version5Header || header == Version4Header) {
            ++next_;
        } else {
            // The cursor stays put, so this line is still read as a key or a value.
            Problem(next_ + 1, QStringLiteral("no registry file header"));
        }
    }

    void ReadLine(const QString& line, qsizetype number)
    {
        if (line.isEmpty() || line.startsWith(u';')) {
            return;
        }
        // A half of a UTF-16 pair cannot be written back; the file is kept aside instead.
        if (!line.isValidUtf16()) {
            Problem(number, QStringLiteral("not valid UTF-16 text"));
            return;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            ReadKeyLine(line.mid(1, line.size() - 2), number);
        } else if (line.startsWith(u'"') || line.startsWith(u'@')) {
            ReadValueLine(line, number);
        } else {
            Problem(number, QStringLiteral("not a key or a value"));
        }
    }

    void ReadKeyLine(QString path, qsizetype number)
    {
        const bool deletion = path.startsWith(u'-');
        if (deletion) {
            path.remove(0, 1);
        }
        // Reset before any check, so that values after a deleted or badly named key cannot land in
        // the key before it.
        section_ = Section::None;
        const QString root = path.section(u'\\', 0, 0);
        if (root.compare(RootKey, Qt::CaseInsensitive) != 0) {
            section_ = Section::OutsideRoot;
            Problem(number, QStringLiteral("key outside HKEY_CURRENT_USER"));
            return;
        }
        // The extra 1 skips the backslash: HKEY_CURRENT_USER\A\B leaves A\B, and the bare root
        // leaves an empty path, which stands for the root itself.
        path = path.mid(root.size() + 1);
        // An empty part means a doubled or trailing backslash.
        if (!path.isEmpty() && path.split(u'\\').contains(QString())) {
            Problem(number, QStringLiteral("not a valid key name"));
        } else if (deletion) {
            tree_.DeleteKeyTree(path);
        } else {
            tree_.CreateKey(path);
            keyPath_ = path;
            section_ = Section::Key;
        }
    }

    void ReadValueLine(const QString& line, qsizetype number)
    {
        QString name;
        // For "@", the default value, the name stays empty and the data is looked for after that
        // one character.
        qsizetype end = 1;
        if (line.startsWith(u'"')) {
            const auto quoted = ReadQuoted(line, 0);
            if (!quoted) {
                Problem(number, QStringLiteral("not a valid value name"));
                return;
            }
            name = quoted->text;
            end = quoted->end;
        }
        if (line.mid(end).trimmed().startsWith(u'=')) {
            ApplyValue(name, JoinContinuedHex(line.mid(end).trimmed().mid(1).trimmed()), number);
        } else {
            Problem(number, QStringLiteral("no '=' after the value name"));
        }
    }

    // Long hex values go on over the next lines, each line but the last ending in a backslash.
    QString JoinContinuedHex(QString data)
    {
        if (!data.startsWith(QStringLiteral("hex"), Qt::CaseInsensitive)) {
            return data;
        }
        while (data.endsWith(u'\\') && next_ + 1 < lines_.size()) {
            data.chop(1);
            // Moving the cursor here keeps the main loop from reading the continuation as a line
            // of its own. A backslash on the file's last line stays in the data, and ReadHexBytes
            // then refuses it.
            data += lines_[++next_].trimmed();
        }
        return data;
    }

    void ApplyValue(const QString& name, const QString& data, qsizetype number)
    {
        if (section_ == Section::OutsideRoot) {
            return;
        }
        if (section_ == Section::None) {
            Problem(number, QStringLiteral("value outside a key"));
            return;
        }
        if (data == u'-') {
            tree_.DeleteValue(keyPath_, name);
        } else if (const auto value = ReadData(data)) {
            tree_.SetValue(keyPath_, name, *value);
        } else {
            Problem(number, QStringLiteral("not a valid value"));
        }
    }

    void Problem(qsizetype number, const QString& what)
    {
        problems_ << QStringLiteral("%1:%2: %3").arg(fileName_).arg(number).arg(what);
    }

    const QString& fileName_;
    RegistryTree& tree_;
    QStringList lines_;
    qsizetype next_ = 0;
    Section section_ = Section::None;
    QString keyPath_;
    QStringList problems_;
};

}  // namespace

// Adds to what the tree already holds, without clearing it. Bytes that cannot be decoded leave it
// untouched.
QStringList ReadRegistryFile(const QByteArray& bytes, const QString& fileName, RegistryTree& tree)
{
    const auto text = DecodeText(bytes);
    if (!text) {
        return {QStringLiteral("%1: not valid UTF-16LE text").arg(fileName)};
    }
    return RegistryFileReader(fileName, tree).Read(*text);
}

std::optional<QByteArray> WithValuesBlanked(const QByteArray& bytes, const QStringList& names)
{
    const auto text = DecodeText(bytes);
    if (!text) {
        return std::nullopt;
    }
    QStringList lines = text->split(u'\n');
    for (QString& line : lines) {
        for (const QString& name : names) {
            // The name is sought in its escaped form, as the file spells it: a\b is matched as
            // "a\\b"=.
            const QString start = Quote(name) + u'=';
            if (line.trimmed().startsWith(start, Qt::CaseInsensitive)) {
                line = start + QStringLiteral("\"\"");
            }
        }
    }
    return lines.join(u'\n').toUtf8();
}

QByteArray WriteRegistryFile(const RegistryTree& tree)
{
    QString text = Version5Header + u'\n';
    for (const auto& key : tree.Keys()) {
        const QString path = key.path.isEmpty() ? RootKey : RootKey + u'\\' + key.path;
        text += QStringLiteral("\n[") + path + QStringLiteral("]\n");
        // The pair holds the name as first spelt, unlike the lower-cased key of the map.
        for (const auto& [name, value] : key.values) {
            const QString nameText = name.isEmpty() ? QStringLiteral("@") : Quote(name);
            // The 1 counts the equals sign, so that hex data wraps at the right column.
            text += nameText + u'=' + DataText(value, nameText.size() + 1) + u'\n';
        }
    }
    return text.toUtf8();
}

}  // namespace nimbrel::platform
