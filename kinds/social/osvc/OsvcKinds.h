#pragma once

#include "filing/cssz/TCsszKind.h"
#include "filing/editor/TKindTools.h"
#include "filing/kinds/TKindRow.h"

#include <span>

// A self-employed overview kind: the social-security kind over its row,
// answered in the format of 2005, its receipt's times without " GMT".
class TOsvcKind : public TCsszKind
{
    PURE_CLASS(TOsvcKind, TCsszKind)
public:
    explicit TOsvcKind(const TKindRow& row) : TCsszKind(row) {}

    PureRef<YReceivedData> CreateResponse() override;
    std::unique_ptr<TOutcomePage> CreateOutcomePage() override;
    std::unique_ptr<TReceiptPage> CreateReceiptPage() override;
};

// The overview's actions: its attached files, in the editor's view menu and
// tool bar, while a place of the form is chosen.
class TOsvcTools2005 : public TKindTools
{
    PURE_CLASS(TOsvcTools2005, TKindTools)
public:
    // What the authority takes as attachments of the overview.
    static constexpr const char* FileMasks = "*.jpg|*.doc|*.pdf|*.rtf";
    static constexpr std::int64_t MaxFileSize = 599040;

    TOsvcTools2005();

    void UpdateActions() override;
    void actFormAttachmentsExecute();

    TToolAction* emvFormAttachments = nullptr;
    TToolAction* etbFormAttachments = nullptr;
};

// The rows of the overview, newest first; none is offered for new filings.
std::span<const TKindRow> OsvcKindRows();
PureRef<TKind> OsvcKind2005Instance();
PureRef<TKind> OsvcKind2006Instance();
PureRef<TKind> OsvcKind2007Instance();

// The rows, the page classes and the family's resources; once per process.
void RegisterOsvcKinds();
// The page classes and the family's resources alone (the gallery).
void RegisterOsvcPages();
