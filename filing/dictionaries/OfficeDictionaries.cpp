/*
 * Holds one code list for each office, loaded on the first call and then kept until the program
 * ends.
 */
#include "filing/dictionaries/OfficeDictionaries.h"

#include "foundation/log/TPureLog.h"

#include <memory>

namespace {

TXmlDictionary& ResourceDictionary(std::unique_ptr<TXmlDictionary>& holder, const QString& name)
{
    // The holder is filled only after loading has succeeded, so a load that raises leaves it empty
    // and the next call tries again.
    if (!holder) {
        auto loaded = std::make_unique<TXmlDictionary>();
        loaded->LoadFromResource(name, QStringLiteral("FILE"));
        AppLog()->InfoFmt(QStringLiteral("Code list %s loaded"), name);
        holder = std::move(loaded);
    }
    return *holder;
}

} // namespace

TXmlDictionary& MfdsDictionary()
{
    static std::unique_ptr<TXmlDictionary> dictionary;
    return ResourceDictionary(dictionary, QStringLiteral("MfdsDictionaryXml"));
}

TXmlDictionary& CsszDictionary()
{
    static std::unique_ptr<TXmlDictionary> dictionary;
    return ResourceDictionary(dictionary, QStringLiteral("CsszDictionaryXml"));
}
