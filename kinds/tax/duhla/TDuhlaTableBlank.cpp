/*
 * Finds the report, the table and the line controls anew at each call, so nothing here goes stale
 * when the location changes. The line commands are only posted; the tools that receive them change
 * the report.
 */
#include "kinds/tax/duhla/TDuhlaTableBlank.h"

#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankMark.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/tax/duhla/TDuhlaDocument2013.h"

TDuhlaDocument2013* TDuhlaTableBlank::GetDocument() const
{
    // A document of another type gives null just as a missing location does.
    return CurrentLocation() ? dynamic_cast<TDuhlaDocument2013*>(CurrentLocation()->GetDocument()) : nullptr;
}

TBlankDynamicTable& TDuhlaTableBlank::Table()
{
    auto* table = Box().findChild<TBlankDynamicTable*>(QStringLiteral("Table"));
    if (!table)
        throw EPureError(QStringLiteral("The page has no table."));
    return *table;
}

TBlankItem* TDuhlaTableBlank::FindLineControl(int line, const QString& name)
{
    // The line is a position on the shown page, not in the report, and one outside the table gives
    // null.
    const QList<TBlankTableLine*>& lines = Table().Lines();
    if (line < 0 || line >= lines.size())
        return nullptr;
    return lines[line]->Controls.FindByName(name);
}

void TDuhlaTableBlank::PostLineCommand(int command)
{
    PostToolsCommand(command, SelectedLocation() ? SelectedLocation() : CurrentLocation());
}

void TDuhlaTableBlank::ApplyKindBDicRule(const QString& markB, const QString& dic)
{
    for (TBlankTableLine* line : Table().Lines()) {
        auto* mark = dynamic_cast<TBlankMark*>(line->Controls.FindByName(markB));
        auto* field = dynamic_cast<TBlankCustomEdit*>(line->Controls.FindByName(dic));
        if (!mark || !field)
            continue;
        // Both states are set on each call, so unticking the mark lifts the ban that an earlier
        // call put on the field.
        if (mark->Checked())
            field->SetFilling(TFillingMode::fmEmpty,
                              QStringLiteral("Při uplatnění přeplatku podle § 28 odst. 1 písm. b) zákona se kolonka "
                                             "%s nevyplňuje."));
        else
            field->SetFilling(TFillingMode::fmOptionally, QString());
    }
}
