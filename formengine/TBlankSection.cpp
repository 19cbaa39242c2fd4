/*
 * Keeps items and the sections they belong to in step. Each item's link holds its section and
 * enters or removes the item in that section's member list; the section sorts the list by tab
 * order when it is asked for.
 */
#include "formengine/TBlankSection.h"

#include "formengine/YBlankActionSink.h"

TBlankSection::TBlankSection(QObject* parent) : TBlankRectangleBorder(parent)
{
    SetDisplayMode(TDisplayMode::dmCorners);
    SetVisible(false);
}

void TBlankSection::SetSection(TBlankSection* value)
{
    FSection.Set(value);
}

QString TBlankSection::GetLocationName() const
{
    return FLocationName.isEmpty() ? NameToLocationName(Name()) : FLocationName;
}

TBlankItem* TBlankSection::GetCluster() const
{
    // An enclosing section takes precedence over the parent item.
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

TBlankSectionLink::~TBlankSectionLink()
{
    // The pointer clears itself if the section was destroyed first, so no dead section is called.
    if (FSection)
        FSection->RemoveMember(FItem);
}

void TBlankSectionLink::Set(TBlankSection* value)
{
    if (value == FSection)
        return;
    if (value) {
        // Both checks come before any change, so a throw leaves the item in its old section.
        if (!AsContract<IBlankSelectable>(FItem))
            throw EBlankException(QStringLiteral("Cannot assign control without IBlankSelectable interface."));
        if (value == FItem)
            throw EBlankException(QStringLiteral("Cannot assign same section."));
    }
    if (FSection)
        FSection->RemoveMember(FItem);
    FSection = value;
    if (value)
        value->AddMember(FItem);
}

void TBlankSection::AddMember(TBlankItem* item)
{
    FMembers.Add(item);
    // The new member goes in unsorted; GetMembers sorts on its next call.
    FMembers.Sorted = false;
}

void TBlankSection::RemoveMember(TBlankItem* item)
{
    FMembers.Remove(item);
}
