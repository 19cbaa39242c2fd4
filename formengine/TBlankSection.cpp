#include "formengine/TBlankSection.h"

#include "formengine/YBlankActionSink.h"

TBlankSection::TBlankSection(QObject* parent) : TBlankRectangleBorder(parent)
{
    SetDisplayMode(TDisplayMode::dmCorners);
    SetVisible(false);
}

void TBlankSection::SetSection(TBlankSection* value)
{
    Assign(this, FSection, value);
}

QString TBlankSection::GetLocationName() const
{
    return FLocationName.isEmpty() ? NameToLocationName(Name()) : FLocationName;
}

TBlankItem* TBlankSection::GetCluster() const
{
    return FSection ? static_cast<TBlankItem*>(FSection.data()) : ParentItem();
}

void TBlankSection::FillMenu(YBlankActionSink& tools)
{
    tools.AddGenericActions();
}

TBlankControlList& TBlankSection::GetMembers()
{
    if (!FMembers.Sorted)
        FMembers.SortByTabOrder();
    return FMembers;
}

void TBlankSection::VerifyData(TBlankReportList& reports)
{
    if (!FEmptyError.isEmpty() && FMembers.IsEmpty())
        reports.Add(std::make_unique<TBlankReport>(ToReportKind(FEmptyErrorKind), this, FEmptyError));
}

void TBlankSection::SelectionChanged(bool selected)
{
    SetVisible(selected);
}

void TBlankSection::CheckSectionMember(const TBlankSection* section, TBlankItem* item)
{
    if (!section)
        return;
    if (!AsContract<IBlankSelectable>(item))
        throw EBlankException(QStringLiteral("Cannot assign control without IBlankSelectable interface."));
    if (section == item)
        throw EBlankException(QStringLiteral("Cannot assign same section."));
}

void TBlankSection::Assign(TBlankItem* item, QPointer<TBlankSection>& slot, TBlankSection* value)
{
    CheckSectionMember(value, item);
    if (slot)
        slot->RemoveMember(item);
    slot = value;
    if (value)
        value->AddMember(item);
}

void TBlankSection::AddMember(TBlankItem* item)
{
    FMembers.Add(item);
    FMembers.Sorted = false;
    connect(item, &QObject::destroyed, this, [this, item] { RemoveMember(item); });
}

void TBlankSection::RemoveMember(TBlankItem* item)
{
    FMembers.Remove(item);
    disconnect(item, &QObject::destroyed, this, nullptr);
}
