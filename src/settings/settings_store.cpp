/*
 * Carries the settings between a Settings object and the registry store, one SettingsTable() entry
 * at a time. Reading takes the legacy key or the current key as a whole, converts each stored
 * value by its field's type and then replaces retired defaults. Writing goes to the current key
 * and reaches the file only with Save(). A load reads, writes, deletes the legacy key and saves,
 * in that order, so a read that throws leaves the store as it was. Passwords pass through
 * DataProtection, whose key file is located from the store's own path.
 */
#include "settings/settings_store.h"

#include <QtEndian>
#include <cstdio>
#include <optional>

#include "platform/data_protection.h"
#include "platform/registry_store.h"
#include "settings/retired_defaults.h"
#include "settings/settings_table.h"

namespace nimbrel {

namespace {

using platform::DataProtection;
using platform::RegistryStore;
using platform::RegistryValue;
using platform::RegistryValueType;

// Size in bytes of a stored double. ReadFloat refuses any other length, because qFromLittleEndian
// reads this many bytes without knowing where the array ends.
constexpr qsizetype FloatSize = 8;

QString ValuesKey(const QString& settingsKey) { return settingsKey + QStringLiteral("\\SETTINGS"); }

[[noreturn]] void ThrowTypeError(const SettingField& field)
{
    throw SettingsTypeError(
        QStringLiteral("Invalid data type for '%1'").arg(field.name).toStdString());
}

// A number as is; a string as a decimal integer, nothing when it is not one.
std::optional<qint32> ReadInteger(const RegistryValue& value, const SettingField& field)
{
    if (value.type == RegistryValueType::DWord) {
        // Reverses the cast in IntegerValue: a stored 0xFFFFFFFF comes back as -1.
        return static_cast<qint32>(value.number);
    }
    if (value.type != RegistryValueType::String) {
        ThrowTypeError(field);
    }
    bool ok = false;
    // Text such as "12x", an empty string or "3000000000", which does not fit an int, gives no
    // value; ReadField then leaves the field alone instead of throwing.
    const int number = value.text.toInt(&ok, 10);
    return ok ? std::optional<qint32>(number) : std::nullopt;
}

// The result refers into `value` and must not outlive it.
const QString& ReadText(const RegistryValue& value, const SettingField& field)
{
    if (value.type != RegistryValueType::String) {
        ThrowTypeError(field);
    }
    return value.text;
}

double ReadFloat(const RegistryValue& value, const SettingField& field)
{
    if (value.type != RegistryValueType::Binary || value.bytes.size() != FloatSize) {
        ThrowTypeError(field);
    }
    // The byte order is fixed, whatever the host uses, and matches FloatValue.
    return qFromLittleEndian<double>(value.bytes.constData());
}

// toLatin1 gives 0 for a character without a Latin-1 form, so that case and empty text share one
// result for the caller to test.
char FirstCharacter(const QString& text) { return text.isEmpty() ? '\0' : text.front().toLatin1(); }

// A password stored in the clear by an earlier version is taken as it is.
QString ReadPassword(const QString& stored, const DataProtection& protection)
{
    if (!DataProtection::IsProtected(stored)) {
        return stored;
    }
    if (const auto password = protection.Unprotect(stored)) {
        return *password;
    }
    std::fputs(
        "The stored proxy password cannot be unlocked (its key file is missing or was "
        "replaced); it is taken as empty.\n",
        stderr);
    // A password that cannot be unlocked does not end the read, unlike a wrong type, which throws;
    // the fields after it are still read.
    return QString();
}

// Converts one stored value by the field's type and puts it into the member the field names. That
// member must hold its default on entry, because text that is no number leaves it untouched and a
// choice outside its range falls back to it.
void ReadField(Settings& settings, const SettingField& field, const RegistryValue& value,
               const DataProtection& protection)
{
    switch (field.type) {
        case SettingType::Boolean:
            if (const auto number = ReadInteger(value, field)) {
                // A number and a string of digits are both accepted, and any value but 0 means
                // true.
                FieldOf<bool>(settings, field) = *number != 0;
            }
            break;
        case SettingType::Integer:
            if (const auto number = ReadInteger(value, field)) {
                int& held = FieldOf<int>(settings, field);
                // `held` is still the default here and serves as the fallback. With bounds 1 to
                // 999 a stored 5000 becomes 999; with a list of 4 items a stored 7 leaves the
                // default.
                held = field.range.Apply(*number, held);
            }
            break;
        case SettingType::Colour:
            if (const auto number = ReadInteger(value, field)) {
                FieldOf<Colour>(settings, field) = static_cast<Colour>(*number);
            }
            break;
        case SettingType::Character:
            // An empty string (or a first character outside Latin-1) keeps the default.
            if (const char first = FirstCharacter(ReadText(value, field)); first != 0) {
                char& held = FieldOf<char>(settings, field);
                held = field.range.Apply(first, held);
            }
            break;
        case SettingType::Text:
            // The cut is made on reading too, since the stored text may be longer than what
            // StoredValue would have written.
            FieldOf<QString>(settings, field) = ReadText(value, field).left(field.length);
            break;
        case SettingType::Password:
            // The length limit counts characters of the clear password, so the cut comes after
            // unlocking and not on the protected text.
            FieldOf<QString>(settings, field) =
                ReadPassword(ReadText(value, field), protection).left(field.length);
            break;
        case SettingType::Float:
        case SettingType::DateTime:
            FieldOf<double>(settings, field) = ReadFloat(value, field);
            break;
    }
}

RegistryValue StringValue(const QString& text)
{
    return {.type = RegistryValueType::String, .text = text};
}

// A number goes in as a 32-bit number, or as digits where a string of that name is stored.
RegistryValue IntegerValue(qint32 number, const std::optional<RegistryValue>& stored)
{
    if (stored && stored->type == RegistryValueType::String) {
        return StringValue(QString::number(number));
    }
    // The cast keeps the bits of a negative number, so -1 goes in as 0xFFFFFFFF.
    return {.type = RegistryValueType::DWord, .number = static_cast<quint32>(number)};
}

RegistryValue FloatValue(double number)
{
    // The array needs its full size beforehand, because qToLittleEndian writes straight into its
    // memory.
    QByteArray bytes(FloatSize, '\0');
    qToLittleEndian(number, bytes.data());
    return {.type = RegistryValueType::Binary, .bytes = bytes};
}

QString StoredPassword(const QString& password, const DataProtection& protection)
{
    // An empty password is stored as empty text and does not go through Protect.
    return password.isEmpty() ? QString() : protection.Protect(password);
}

// The counterpart of ReadField. Integers and colours keep the form already stored, whereas a
// boolean is written as the string "1" or "0" even where a number was stored before; ReadInteger
// accepts both.
RegistryValue StoredValue(const Settings& settings, const SettingField& field,
                          const std::optional<RegistryValue>& stored,
                          const DataProtection& protection)
{
    switch (field.type) {
        case SettingType::Boolean:
            return StringValue(FieldOf<bool>(settings, field) ? QStringLiteral("1")
                                                              : QStringLiteral("0"));
        case SettingType::Integer:
            return IntegerValue(FieldOf<int>(settings, field), stored);
        case SettingType::Colour:
            return IntegerValue(static_cast<qint32>(FieldOf<Colour>(settings, field)), stored);
        case SettingType::Character:
            return StringValue(QString(QChar::fromLatin1(FieldOf<char>(settings, field))));
        case SettingType::Text:
            return StringValue(FieldOf<QString>(settings, field).left(field.length));
        case SettingType::Password:
            return StringValue(
                StoredPassword(FieldOf<QString>(settings, field).left(field.length), protection));
        case SettingType::Float:
        case SettingType::DateTime:
            break;
    }
    return FloatValue(FieldOf<double>(settings, field));
}

// Reading and writing both derive the key file from the store's path, so a password protected by
// one run can be unlocked by the next while both files stay together.
DataProtection ProtectionFor(const RegistryStore& store)
{
    return DataProtection(DataProtection::KeyFileBeside(store.FilePath()));
}

// The type is tested before the text, so a password value that is not a string does not count as a
// clear password. Empty text does not count either, as it holds nothing to protect.
bool IsClearPassword(const SettingField& field, const std::optional<RegistryValue>& stored)
{
    return field.type == SettingType::Password && stored &&
           stored->type == RegistryValueType::String && !stored->text.isEmpty() &&
           !DataProtection::IsProtected(stored->text);
}

// What goes into the store for `field`: with SaveOnExit false only that flag, and the stored
// password of an earlier version in its protected form; the other stored values stay.
std::optional<RegistryValue> ValueToWrite(const Settings& settings, const SettingField& field,
                                          const std::optional<RegistryValue>& stored,
                                          const DataProtection& protection)
{
    // The flag itself is written even when it is false. Otherwise a stored true would remain, and
    // turning it off would be forgotten at the next start.
    if (settings.SaveOnExit || IsField(field, &Settings::SaveOnExit)) {
        return StoredValue(settings, field, stored, protection);
    }
    if (IsClearPassword(field, stored)) {
        // Takes the stored text, not the password in `settings`, whose changes are not to be kept
        // while SaveOnExit is false.
        return StringValue(protection.Protect(stored->text));
    }
    return std::nullopt;
}

// Puts the fields into the store without saving it.
void WriteSettings(const Settings& settings, RegistryStore& store)
{
    const QString key = ValuesKey(SettingsKeyPath);
    const DataProtection protection = ProtectionFor(store);
    store.CreateKey(key);
    for (const SettingField& field : SettingsTable()) {
        if (field.type == SettingType::Password) {
            // Done outside the write below, so the name is registered even when ValueToWrite gives
            // nothing to write.
            store.KeepOutOfCopies(field.name);
        }
        // Looked up under the current key. During a move, the form a number had under the legacy
        // key therefore has no influence on how it is written.
        const auto stored = store.Value(key, field.name);
        if (const auto value = ValueToWrite(settings, field, stored, protection)) {
            store.SetValue(key, field.name, *value);
        }
    }
}

// A choice to silence the siren holds for one day from when it was made.
bool SirenChoiceExpired(const Settings& settings, DateTime now)
{
    // Times count in days, so a choice made at 100.25 still holds at 101.25 and expires just after
    // it.
    return now - settings.UserSetSirenDT > 1.0;
}

// Relies on the table order: UserSetSirenDT comes before TornadoSiren, so the expiry test sees the
// stored time and not the default one.
void ReadFields(Settings& settings, const RegistryStore& store, const QString& key, DateTime now)
{
    const DataProtection protection = ProtectionFor(store);
    for (const SettingField& field : SettingsTable()) {
        if (IsField(field, &Settings::TornadoSiren) && SirenChoiceExpired(settings, now)) {
            // The stored choice is not looked at once it has expired, so the siren comes on again
            // even where false is stored.
            settings.TornadoSiren = true;
        } else if (const auto value = store.Value(key, field.name)) {
            ReadField(settings, field, *value, protection);
        }
    }
}

}  // namespace

void ReadSettings(Settings& settings, const RegistryStore& store, DateTime now)
{
    // A legacy key without values holds nothing to read; it is only removed by the move.
    const bool fromLegacyKey = store.HoldsValues(LegacySettingsKey);
    // The two keys are not mixed. A field missing under the legacy key keeps its default, even if
    // the current key holds a value for it.
    ReadFields(settings, store, ValuesKey(fromLegacyKey ? LegacySettingsKey : SettingsKeyPath), now);
    // Runs after all fields are read, so in a move WriteSettings gets the replaced values and not
    // the retired ones.
    ReplaceRetiredDefaults(settings);
}

void LoadSettings(Settings& settings, RegistryStore& store, DateTime now)
{
    // A wrong-typed value ends the read before the move: moving then would replace the legacy
    // values after it with defaults and delete the only copy of them.
    ReadSettings(settings, store, now);
    // Without a legacy key, loading neither changes nor saves the store.
    if (!store.KeyExists(LegacySettingsKey)) {
        return;
    }
    if (store.HoldsValues(LegacySettingsKey)) {
        WriteSettings(settings, store);
    }
    // Deleted only after WriteSettings has put the values into the current key.
    store.DeleteKeyTree(LegacySettingsKey);
    // One save covers both the new values and the deletion. If it throws, `settings` is already
    // filled, which lets RunSettingsCommand still list it.
    store.Save();
}

void SaveSettings(const Settings& settings, RegistryStore& store)
{
    WriteSettings(settings, store);
    store.Save();
}

}  // namespace nimbrel
