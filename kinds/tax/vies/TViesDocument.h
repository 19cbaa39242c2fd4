#pragma once

#include "filing/mfds/TMfdsDocument.h"
#include "formengine/tables/TTableManager.h"

// The lines page's parts that a line location may name.
enum class TViesLinePart : std::uint8_t { Line, StornoMark, MenuButton };

// The records of a statement's form element in the order the authority
// reads them: VetaD, VetaP, VetaR, VetaS, Prilohy, each group in its own
// order.
void OrderViesRecords(TXmlNode form);

// The EU recapitulative statement of 2004 to 2019 ("Pisemnost/DPHSHV"): the
// header (VetaD) with the totals the document writes, the subject (VetaP)
// and one VetaR per line. The program shows the lines forty to a page; the
// authority numbers them in pages of twenty rows (por_c_stran, c_rad), which
// the document writes when it is made, loaded and saved. Loading puts the
// lines in the authority's page and row order, keeping the file's order
// among equal numbers.
class TViesDocument : public TMfdsDocument
{
    PURE_CLASS(TViesDocument, TMfdsDocument)
public:
    static constexpr int LinesPerPage = 40;
    static constexpr int RowsPerAuthorityPage = 20;

    // The lines pages are of linesPageClass, a TViesLinesBlank or its
    // descendant.
    TViesDocument(TKindFactory* kind, const TPureObjectClass* headerPageClass,
                  const TPureObjectClass* linesPageClass);

    const TPureObjectClass* HeaderPageClass() const { return FHeaderPageClass; }
    const TPureObjectClass* LinesPageClass() const { return FLinesPageClass; }
    // Made on first request and kept while the form element stays the same.
    YTableManager& GetLineTable();

    int GetLineCount() { return GetLineTable().GetLineCount(); }
    // Nil outside the lines.
    TXmlNode GetLine(int index) { return GetLineTable().GetLine(index); }
    // Lines divided by 40, rounded up; 1 for no line when a page must show.
    int GetPageCount(bool atLeastOne);
    // The index of the first line of the location's lines page, its number
    // (from 1) and how many lines it shows.
    int GetPageTopLine(YLocation* location) { return GetLineTable().GetPageStart(location); }
    int GetPageNumber(YLocation* location) { return GetPageTopLine(location) / LinesPerPage + 1; }
    int GetLinesOnPage(YLocation* location) { return GetLineTable().GetLinesOnPage(location); }
    // The line a location names; -1 when none has its meta_guid.
    int FindLineIndex(YLocation* location) { return GetLineTable().IndexOfLocation(location); }

    // Some line has a supply code that, trimmed, is neither empty nor code.
    bool HasOtherSupplyCode(const QString& code);

    // The line commands; each gives the place to focus afterwards.
    PureRef<YLocation> AppendLine();
    PureRef<YLocation> InsertLineBefore(YLocation* location);
    PureRef<YLocation> DeleteLine(YLocation* location);
    // The authority's page and row of every line and the header's totals.
    // The sums are 64-bit: a statement may exceed 2,147,483,647 crowns.
    void NumberLines();
    // Numbered since the document last announced a change.
    bool IsNumbered() const { return FNumbered; }

    PureRef<YLocation> GetDocumentLocation();
    PureRef<YLocation> GetHeaderPageLocation();
    PureRef<YLocation> GetLinesPageLocation(int lineIndex);
    PureRef<YLocation> GetLineLocation(int lineIndex, TViesLinePart part);

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    // "FÚ <name>" of "ufoPredl2009" before 2010B; the regional office's name
    // from 2010B.
    QString GetOfficeName() override;
    // The period, and " - následné" for a subsequent statement.
    QString GetSubtitle() override;
    void Changed(std::uint8_t flags) override;
    void ValidateLocation(YLocation* location) override;
    void PrepareForSave() override;
    void InitNew() override;
    // TMfdsDocument
    void LoadXml(const TXmlDocument& document) override;

private:
    void DropStaleTable();
    void SortLines();

    const TPureObjectClass* FHeaderPageClass;
    const TPureObjectClass* FLinesPageClass;
    PureRef<TTableManager> FLineTable;
    TXmlNode FLineTableForm;
    bool FNumbered = false;
};
