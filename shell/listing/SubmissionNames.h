#pragma once

#include "foundation/object/TPureObject.h"
#include "store/SubmissionTypes.h"

#include <QString>

// The names the main window shows for the stored classification of filings.
// A value outside its enumeration (the Tag column has no check) shows as its
// number.
QString StorageName(TSubmissionStorage storage);
QString FlowName(TSubmissionFlow flow);
QString TagName(TSubmissionTag tag);

// "Ready", "Processing", "Error", "Success".
QString SubmissionStateClassName(TSubmissionStateClass stateClass);

void SetSubmissionState(const QString& text, TSubmissionStateClass stateClass, TSubmissionState& state);

// What a listing shows in place of rows when it has none.
class YDumpEmptyInfo : public virtual YPureObject
{
    PURE_INTERFACE("{0C6A7E57-3F1B-4E4D-9D0A-6B2F6A1E8C41}")
public:
    virtual QString GetTitle() = 0;
    // In the HTML label's markup.
    virtual QString GetText() = 0;
    // 0 the plain empty state, 1 nothing is left to do (drawn with a smile).
    virtual std::uint8_t GetKind() = 0;
};

class TDumpEmptyInfo : public TPureObject, public virtual YDumpEmptyInfo
{
    PURE_CLASS(TDumpEmptyInfo, TPureObject, YDumpEmptyInfo)
public:
    static constexpr std::uint8_t Plain = 0;
    static constexpr std::uint8_t Finished = 1;

    TDumpEmptyInfo(QString title, std::uint8_t kind, QString text);

    QString GetTitle() override { return FTitle; }
    QString GetText() override { return FText; }
    std::uint8_t GetKind() override { return FKind; }
    // Title, text and kind equal, texts compared exactly.
    bool Equals(YPureObject* other) override;
    QString GetDescription() override { return FTitle; }

private:
    const QString FTitle;
    const QString FText;
    const std::uint8_t FKind;
};

// The empty-listing descriptions of the navigation nodes; "%s" and "%d" are
// filled with the company name, the node's caption or its year.
namespace DumpEmptyTexts {
inline const QString ProcessingDoneTitle = QStringLiteral("A je to, nemáte žádné rozpracované formuláře");
inline const QString ProcessingTitle = QStringLiteral("Nemáte žádné rozpracované formuláře");
inline const QString ProcessingText = QStringLiteral(
    "Pro ruční vyplnění nového formuláře klikněte na ikonku <b>Vyplnit</b>.<br>"
    "Pro načtení nového formuláře ze souboru klikněte na ikonku <b>Načíst</b>.");
inline const QString SubjectArchiveTitle = QStringLiteral("Archiv firmy %s");
inline const QString ArchiveTitle = QStringLiteral("Archiv formulářů");
inline const QString ArchiveText = QStringLiteral(
    "Archiv je zatím prázdný. Do archivu přesunujte formuláře, které si chcete uschovat.<br>"
    "Pro přesunutí formuláře do archivu jednoduše klikněte na jeho tlačítko <b>Archivovat</b>.");
inline const QString SubjectBinTitle = QStringLiteral("Koš firmy %s");
inline const QString BinTitle = QStringLiteral("Koš smazaných formulářů");
inline const QString BinText = QStringLiteral(
    "Koš je teď prázdný. Do koše přesunujte formuláře, které chcete smazat.<br>"
    "Pro přesunuti formuláře do koše klikněte na jeho tlačítko <b>Možnosti</b> a zvolte <b>Smazat</b>.");
inline const QString CategoryTitle = QStringLiteral("V kategorii %s teď nejsou žádné formuláře.");
inline const QString YearTitle = QStringLiteral("Pro rok %d teď nejsou žádné formuláře.");
inline const QString FilterText =
    QStringLiteral("Zřejmě je jiný pracovník právě přesunul do Koše nebo mezi Rozpracované.");
} // namespace DumpEmptyTexts
