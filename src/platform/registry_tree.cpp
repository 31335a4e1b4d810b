/*
 * Keeps the keys in one flat sorted map under their lower-cased full paths, so a subtree is found
 * by comparing prefixes instead of following links. CreateKey and SetValue both go through KeyAt,
 * which adds a missing key; the lookups and deletions never add one.
 */
#include "platform/registry_tree.h"

#include <iterator>

namespace nimbrel::platform {

namespace {

QString Folded(const QString& text) { return text.toLower(); }

bool IsSameOrBelow(const QString& foldedPath, const QString& foldedAncestor)
{
    // The added backslash keeps "software2" from counting as a subkey of "software".
    return foldedPath == foldedAncestor || foldedPath.startsWith(foldedAncestor + u'\\');
}

}  // namespace

bool RegistryTree::KeyExists(const QString& path) const
{
    const QString folded = Folded(path);
    // Paths sharing the prefix lie together from here, but a sibling such as "a b" sorts before
    // "a\c", so a miss ends the search only once the prefix no longer matches.
    for (auto it = keys_.lowerBound(folded); it != keys_.end(); ++it) {
        if (IsSameOrBelow(it.key(), folded)) {
            return true;
        }
        if (!it.key().startsWith(folded)) {
            break;
        }
    }
    return false;
}

void RegistryTree::CreateKey(const QString& path) { KeyAt(path); }

bool RegistryTree::HoldsValues(const QString& path) const
{
    const QString folded = Folded(path);
    for (auto it = keys_.lowerBound(folded); it != keys_.end() && it.key().startsWith(folded);
         ++it) {
        if (IsSameOrBelow(it.key(), folded) && !it->values.isEmpty()) {
            return true;
        }
    }
    return false;
}

void RegistryTree::DeleteKeyTree(const QString& path)
{
    const QString folded = Folded(path);
    for (auto it = keys_.begin(); it != keys_.end();) {
        it = IsSameOrBelow(it.key(), folded) ? keys_.erase(it) : std::next(it);
    }
}

std::optional<RegistryValue> RegistryTree::Value(const QString& path, const QString& name) const
{
    const auto key = keys_.constFind(Folded(path));
    if (key == keys_.cend()) {
        return std::nullopt;
    }
    const auto value = key->values.constFind(Folded(name));
    if (value == key->values.cend()) {
        return std::nullopt;
    }
    return value->second;
}

void RegistryTree::SetValue(const QString& path, const QString& name, const RegistryValue& value)
{
    auto& values = KeyAt(path).values;
    const QString folded = Folded(name);
    const auto existing = values.constFind(folded);
    // Setting a value again under another case keeps the first spelling.
    const QString spelling = existing == values.cend() ? name : existing->first;
    values.insert(folded, {spelling, value});
}

void RegistryTree::DeleteValue(const QString& path, const QString& name)
{
    const auto key = keys_.find(Folded(path));
    if (key != keys_.end()) {
        key->values.remove(Folded(name));
    }
}

RegistryTree::Key& RegistryTree::KeyAt(const QString& path)
{
    const QString folded = Folded(path);
    auto key = keys_.find(folded);
    if (key == keys_.end()) {
        // Parents are not added along with the key, which is why KeyExists also accepts a path
        // that only has subkeys.
        key = keys_.insert(folded, Key{path, {}});
    }
    return *key;
}

}  // namespace nimbrel::platform
