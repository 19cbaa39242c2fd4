/*
 * Implements the tokens and the list that holds them. Finding a label by name rests on label
 * equality, which ignores case, so Equals and Hash have to change together.
 */
#include "database/TDbaseScriptTokenList.h"

TDbaseScriptCommand::TDbaseScriptCommand(QString name, QString text) : FName(std::move(name)), FText(std::move(text))
{
}

TDbaseScriptLabel::TDbaseScriptLabel(QString name) : FName(std::move(name))
{
}

QString TDbaseScriptLabel::ToString()
{
    return PureFormat(QStringLiteral("LABEL %s"), FName);
}

bool TDbaseScriptLabel::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YDbaseScriptLabel> label = other->TryAs<YDbaseScriptLabel>();
    return label && FName.compare(label->GetName(), Qt::CaseInsensitive) == 0;
}

int TDbaseScriptLabel::Hash()
{
    // Upper case gives labels that differ only in case the same hash, as Equals demands; the mask
    // keeps it from being negative.
    return static_cast<int>(qHash(FName.toUpper()) & 0x7FFFFFFF);
}

int TDbaseScriptTokenList::IndexOfLabel(const QString& name)
{
    // A temporary label with the wanted name serves as the value to search for.
    const PureRef<TDbaseScriptLabel> probe = PureNew<TDbaseScriptLabel>(name);
    return LastIndexOf(probe.get());
}

PureRef<YDbaseScriptLabel> TDbaseScriptTokenList::GetLastLabel()
{
    // Goes backwards, so the first label met is the last in the script.
    for (int i = HighIndex(); i >= LowIndex(); --i) {
        const PureRef<YPureObject> item = GetItem(i);
        if (PureRef<YDbaseScriptLabel> label = item ? item->TryAs<YDbaseScriptLabel>() : nullptr)
            return label;
    }
    return {};
}

PureRef<TPureList> TDbaseScriptTokenList::CreateSized(int capacity)
{
    return PureNew<TDbaseScriptTokenList>(capacity);
}
