/*
 * Keeps registry keys in memory as lists of named values, each key found by the string that path
 * builds. A key must be made by createKey before setValue or deleteValue act on it, and value
 * names match without regard to case. A path marked by denyFullAccess fails reads that ask full
 * access, while plain reads of it still succeed.
 */
#include "platform/services/ServiceTypes.h"

namespace vb {

QString MemoryRegistry::path(RegistryRoot root, const QString& key)
{
    // Case is folded, slashes become backslashes and trailing backslashes are dropped, so
    // "Software/Foo\" under a root numbered 2 becomes "2:software\foo".
    QString k = key.toLower();
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (k.endsWith(QLatin1Char('\\')))
        k.chop(1);
    return QString::number(static_cast<int>(root)) + QLatin1Char(':') + k;
}

std::optional<std::vector<RegistryValue>> MemoryRegistry::values(RegistryRoot root, const QString& key,
                                                                 bool fullAccess) const
{
    const QString p = path(root, key);
    const auto it = m_keys.constFind(p);
    // A denied path fails only reads that ask full access; a key never created fails every read.
    if (it == m_keys.cend() || (fullAccess && m_denied.value(p)))
        return std::nullopt;
    return *it;
}

bool MemoryRegistry::createKey(RegistryRoot root, const QString& key)
{
    if (key.trimmed().isEmpty())
        return false;
    const QString p = path(root, key);
    // Creating a key that already exists keeps its values.
    if (!m_keys.contains(p))
        m_keys.insert(p, {});
    return true;
}

bool MemoryRegistry::setValue(RegistryRoot root, const QString& key, const RegistryValue& value)
{
    const auto it = m_keys.find(path(root, key));
    if (it == m_keys.end())
        return false;
    // A name met in another case is replaced whole, so the key takes the new value's spelling.
    for (RegistryValue& v : *it)
        if (v.name.compare(value.name, Qt::CaseInsensitive) == 0) {
            v = value;
            return true;
        }
    it->push_back(value);
    return true;
}

bool MemoryRegistry::deleteValue(RegistryRoot root, const QString& key, const QString& name)
{
    const auto it = m_keys.find(path(root, key));
    if (it == m_keys.end())
        return false;
    for (auto v = it->begin(); v != it->end(); ++v)
        if (v->name.compare(name, Qt::CaseInsensitive) == 0) {
            it->erase(v);
            return true;
        }
    return false;
}

void MemoryRegistry::denyFullAccess(RegistryRoot root, const QString& key)
{
    m_denied.insert(path(root, key), true);
}

} // namespace vb
