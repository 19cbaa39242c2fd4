/*
 * Converts modal results to and from the texts kept in the settings and holds the remembered
 * answers in a list. Loading parses a "Dialog" element into a temporary entry and stores it by
 * key; saving writes the entries back in list order. Reading and writing an answer share one
 * look-up, which adds a key it does not find.
 */
#include "ui/dialogs/TModalResultList.h"

#include "foundation/text/PureFormat.h"

#include <array>

namespace {

// A name's position is its result's number: "Cancel" stands at 2, the value of mrCancel. A new
// order would change what saved names mean.
const std::array<QString, 11>& ResultNames()
{
    static const std::array<QString, 11> names = {
        QStringLiteral("None"),   QStringLiteral("OK"), QStringLiteral("Cancel"),  QStringLiteral("Abort"),
        QStringLiteral("Retry"),  QStringLiteral("Ignore"), QStringLiteral("Yes"), QStringLiteral("No"),
        QStringLiteral("All"),    QStringLiteral("NoToAll"), QStringLiteral("YesToAll"),
    };
    return names;
}

} // namespace

QString TNamedModalResult::GetResultText() const
{
    if (FResult >= 0 && FResult < int(ResultNames().size()))
        return ResultNames()[FResult];
    return QString::number(FResult);
}

void TNamedModalResult::SetResultText(const QString& text)
{
    const auto& names = ResultNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].compare(text, Qt::CaseInsensitive) == 0) {
            FResult = int(i);
            return;
        }
    }
    // Digits pass for known results too: "6" gives mrYes, as "Yes" does.
    bool ok = false;
    const int result = text.toInt(&ok);
    if (!ok)
        throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid integer value"), text));
    FResult = result;
}

int TModalResultList::IndexOfName(const QString& key) const
{
    for (int i = 0; i < Count(); ++i) {
        if (FItems[i].Key() == key)
            return i;
    }
    return -1;
}

// The reference points into the list, so use it before another entry is added or the list is
// cleared.
TNamedModalResult& TModalResultList::FindOrAdd(const QString& key)
{
    const int index = IndexOfName(key);
    if (index >= 0)
        return FItems[index];
    FItems.append(TNamedModalResult(key, mrNone));
    return FItems.last();
}

void TModalResultList::SetResult(const QString& key, TModalResult result)
{
    FindOrAdd(key).SetResult(result);
}

TModalResult TModalResultList::GetResult(const QString& key)
{
    // Asking is enough to create an entry, which SaveToXml then writes as "None".
    return FindOrAdd(key).Result();
}

void TModalResultList::LoadFromXml(const TXmlNode& element)
{
    // Emptied before the nil check, so a nil element leaves no old answers behind.
    Clear();
    if (!element)
        return;
    for (const TXmlNode& dialog : element.SelectNodes(QStringLiteral("Dialog"))) {
        TNamedModalResult read(dialog.GetAttribute(QStringLiteral("name")), mrNone);
        read.SetResultText(dialog.GetAttribute(QStringLiteral("modalResult")));
        // A name that occurs twice keeps its first position and takes the last result.
        SetResult(read.Key(), read.Result());
    }
}

void TModalResultList::SaveToXml(const TXmlNode& element) const
{
    for (const TNamedModalResult& item : FItems) {
        TXmlNode dialog = XmlCreateElement(element, QStringLiteral("Dialog"), true);
        dialog.SetAttribute(QStringLiteral("name"), item.Key());
        dialog.SetAttribute(QStringLiteral("modalResult"), item.GetResultText());
    }
}
