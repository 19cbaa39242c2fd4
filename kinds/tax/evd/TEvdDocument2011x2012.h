#pragma once

#include "filing/mfds/TMfdsDocument.h"
#include "formengine/tables/TTableManager.h"

// Where the editor's focus goes on a line: the line alone, its first field
// or its menu button.
enum class TEvdLineFocus : std::uint8_t { Line, FirstField, MenuButton };

// What the periods of the extract do differently.
struct TEvdVersion
{
    const TPureObjectClass* HeaderPage = nullptr;
    const TPureObjectClass* TablePage = nullptr;
    // The control of a line's first field on its table page.
    QString FirstField;
    // The 2011 and 2012 kinds name their offices from the older list.
    bool OlderOfficeNames = false;
    // The flags of TDocument::Changed with which the line commands announce
    // their change.
    std::uint8_t LineChangeFlags = 0;
};

const TEvdVersion& EvdVersion2011();
const TEvdVersion& EvdVersion2012();
const TEvdVersion& EvdVersion2015();

// The VAT records extract ("Pisemnost/DPHEVD"): the header (VetaD), the
// subject (VetaP), the lines (VetaE) shown 45 to a table page, the text
// attachment (VetaR, section "O") and the file attachments. Loading puts the
// lines in the order of their numbers (c_radku), keeping the file's order
// among equal numbers; loading and saving number them 1 to n.
class TEvdDocument2011x2012 : public TMfdsDocument
{
    PURE_CLASS(TEvdDocument2011x2012, TMfdsDocument)
public:
    static constexpr int LinesPerPage = 45;

    TEvdDocument2011x2012(TKindFactory* kind, const TEvdVersion& version);

    const TEvdVersion& Version() const { return FVersion; }
    // Made on first request and kept while the form element stays the same;
    // its cached lines are dropped by every change of the document.
    YTableManager& GetLineTable();
    QList<TXmlNode> GetLines();
    int GetLineCount() { return GetLineTable().GetLineCount(); }
    // Lines divided by 45, rounded up; never fewer than 1.
    int GetTablePageCount();
    int GetTablePageIndex(YLocation* location) { return GetLineTable().GetPageOfLocation(location); }
    // The line a location names; -1 when none.
    int LineIndexOf(YLocation* location) { return GetLineTable().IndexOfLocation(location); }

    PureRef<YLocation> GetRootLocation();
    PureRef<YLocation> GetHeaderLocation();
    PureRef<YLocation> GetTablePageLocation(int pageIndex);
    PureRef<YLocation> GetLineLocation(int lineIndex, TEvdLineFocus focus);
    PureRef<YLocation> GetAttachmentLocation() { return GetTextAttachmentLocation(); }

    // The line commands; each gives the place the editor shows next.
    PureRef<YLocation> AppendLine();
    PureRef<YLocation> InsertLine(YLocation* location);
    PureRef<YLocation> DeleteLine(YLocation* location);
    // 1 to n into c_radku, in document order.
    void RenumberLines();

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    void Changed(std::uint8_t flags) override;
    void ValidateLocation(YLocation* location) override;
    void PrepareForSave() override;
    void InitNew() override;
    QString GetOfficeName() override;
    // TMfdsDocument
    void LoadXml(const TXmlDocument& document) override;
    QString GetTextAttachmentSection() override { return QStringLiteral("O"); }
    PureRef<YLocation> GetTextAttachmentLocation() override;

private:
    void DropStaleTable();
    void SortLines();
    // Runs a line command so that its change carries the version's flags.
    template <class Command>
    void RunLineCommand(Command command);

    const TEvdVersion& FVersion;
    PureRef<TTableManager> FLineTable;
    TXmlNode FLineTableForm;
    bool FInLineCommand = false;
};

// The extract from 2015: its own pages, the offices of 2013 for every
// document, line commands that leave the document's edited mark alone.
class TEvdDocument2015 : public TEvdDocument2011x2012
{
    PURE_CLASS(TEvdDocument2015, TEvdDocument2011x2012)
public:
    explicit TEvdDocument2015(TKindFactory* kind) : TEvdDocument2011x2012(kind, EvdVersion2015()) {}
};
