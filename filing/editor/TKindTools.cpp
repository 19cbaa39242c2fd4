#include "filing/editor/TKindTools.h"

TKindTools::TKindTools()
    : FTools(std::make_unique<TTools>(nullptr, QStringLiteral("KindTools"), KindToolsMergeTag)),
      FLocation(PureNew<TLocation>())
{
}

TKindTools::~TKindTools() = default;

void TKindTools::AfterConstruction()
{
    TPureObject::AfterConstruction();
    UpdateActions();
}

void TKindTools::SetSubmission(YPvsSubmission* submission)
{
    FSubmission = PureRef<YPvsSubmission>(submission);
    UpdateActions();
}

void TKindTools::SetDocument(TDocument* document)
{
    FDocument = document;
    UpdateActions();
}

void TKindTools::SetEditable(bool editable)
{
    FEditable = editable;
    UpdateActions();
}

void TKindTools::SetLocation(YLocation* location)
{
    FLocation->Assign(location);
    UpdateActions();
}

void TKindTools::UpdateActions() {}

void TKindTools::ExecuteCommand(int, YLocation*, TBlank*) {}

void TKindTools::DoLocationChange()
{
    UpdateActions();
    if (OnLocationChange)
        OnLocationChange(this);
}

void TKindTools::DoGoToPage(bool focusFirst)
{
    if (OnGoToPage)
        OnGoToPage(this, focusFirst);
}

void TKindTools::DoSaveDocument()
{
    if (OnSaveDocument)
        OnSaveDocument(this);
}

void TKindTools::DoSavePage()
{
    if (OnSavePage)
        OnSavePage(this);
}

TReportKind TKindTools::RequestVerify(TReportKind minimum, bool focusFirst)
{
    if (!OnVerify)
        throw EPureError(QStringLiteral("The kind tools can check the document only inside the editor."));
    return OnVerify(this, minimum, focusFirst);
}

void TKindTools::DoGetItemLocation(YLocation* location)
{
    if (OnGetItemLocation)
        OnGetItemLocation(this, location);
    else
        location->Clear();
}
