/*
 * Builds the third page of a long-term care form and keeps the controls under its three date-range
 * tables in place as the tables change height. The constructor and the tables' height event both
 * lead to ArrangeFooters, which moves the two groups, fits the sections around the tables and then
 * sets the page's height. Each step reads positions left by the one before, so their order
 * matters. The rules for the page's answers receive the number of lines in each table.
 */
#include "kinds/social/nempri/TNempriDlo2Blank2025.h"

#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankSection.h"
#include "kinds/social/nempri/NempriCareRules2025.h"

#include <algorithm>
#include <climits>

namespace {

// Around a table, as the sections of the other date-range tables.
constexpr int SectionMargin = 4;
constexpr int PageBottomMargin = 30;

// Looks only among the page's direct children and needs no box, so it also works while the layout
// is being built. A missing item raises an exception.
template <class T>
T& PageItem(TBlankItem& page, const QString& name)
{
    T* item = page.findChild<T*>(name, Qt::FindDirectChildrenOnly);
    if (!item)
        throw EPureError(QStringLiteral("The third page of the long-term care form has no ") + name);
    return *item;
}

int Bottom(const TBlankItem& item)
{
    return item.Top() + item.Height();
}

// One list per line with one text per field, in the order MoveGroup uses to put them back.
QList<QStringList> LineTexts(const TBlankDynamicTable& table)
{
    QList<QStringList> texts;
    for (const TBlankTableLine* line : table.Lines()) {
        QStringList fields;
        for (const TBlankCustomEdit* field : TableLineFields(*line))
            fields.append(field->Text());
        texts.append(fields);
    }
    return texts;
}

// The group's highest control comes to top; the others keep their distances.
void MoveGroup(TBlankItem& page, const QString& group, int top)
{
    QList<TBlankItem*> members;
    int groupTop = INT_MAX;
    for (TBlankItem* item : page.ChildItems())
        if (const IBlankGrouped* grouped = AsContract<IBlankGrouped>(item); grouped && grouped->GetGroup() == group) {
            members.append(item);
            groupTop = std::min(groupTop, item->Top());
        }
    if (members.isEmpty())
        throw EPureError(QStringLiteral("The third page of the long-term care form has no group ") + group);
    // Positive moves down. With controls at 300 and 340 and a wanted top of 420, the distance is
    // 120 and they land at 420 and 460.
    const int distance = top - groupTop;
    // A group already in place is left alone, which also spares its tables a rebuild.
    if (distance == 0)
        return;
    // A dynamic table builds its lines anew when it moves: their texts are
    // carried over.
    QList<std::pair<TBlankDynamicTable*, QList<QStringList>>> tables;
    for (TBlankItem* item : members)
        if (auto* table = qobject_cast<TBlankDynamicTable*>(item))
            tables.append({table, LineTexts(*table)});
    for (TBlankItem* item : members)
        item->SetTop(item->Top() + distance);
    // Texts return by position. Both bounds are tested because a rebuilt table may have fewer
    // lines or fields; texts without a place are dropped.
    for (const auto& [table, texts] : tables)
        for (qsizetype line = 0; line < texts.size() && line < table->Lines().size(); ++line) {
            const QList<TBlankCustomEdit*> fields = TableLineFields(*table->Lines().at(line));
            for (qsizetype field = 0; field < fields.size() && field < texts.at(line).size(); ++field)
                fields.at(field)->SetText(texts.at(line).at(field));
        }
}

// Left and width stay. A table at 200 with height 100 gets a section at 196 with height 108.
void FitSection(TBlankItem& page, const TBlankItem& table, const QString& section)
{
    auto& border = PageItem<TBlankSection>(page, section);
    border.SetBounds(border.Left(), table.Top() - SectionMargin, border.Width(), table.Height() + 2 * SectionMargin);
}

} // namespace

// The order of these paths fixes the indexes 0, 1 and 2 by which RozvrhSmen, PraceVeDnech and
// PracovniVolno find their tables.
TNempriDlo2Blank2025::TNempriDlo2Blank2025()
    : TNempriObdobiBlank2025({{"RozvrhSmen", RozvrhSmenPath},
                              {"PraceVeDnech", PraceVeDnechPath},
                              {"PracovniVolno", PracovniVolnoPath}})
{
    Prepare();
    PrepareObdobi();
    // Height events that come before the days-off table exists are ignored, so the finished page
    // is arranged once here.
    ArrangeFooters(Named<TBlankItem>(QStringLiteral("Page")));
}

void TNempriDlo2Blank2025::ArrangeFooters(TBlankItem& page)
{
    const auto& schedule = PageItem<TBlankDynamicTable>(page, QStringLiteral("tblRozvrhSmen"));
    const auto& worked = PageItem<TBlankDynamicTable>(page, QStringLiteral("tblPraceVeDnech"));
    const auto& daysOff = PageItem<TBlankDynamicTable>(page, QStringLiteral("tblPracovniVolno"));
    // With the schedule ending at 300 and the days worked at 360, the group starts at 380.
    MoveGroup(page, QStringLiteral("UpperFooter"), std::max(Bottom(schedule), Bottom(worked)) + FooterDistance);
    // The days-off table has just moved with the upper group, so its bottom is right only now;
    // swapping the two calls would place this group by the old position.
    MoveGroup(page, QStringLiteral("LowerFooter"), Bottom(daysOff) + FooterDistance);
    FitSection(page, schedule, QStringLiteral("secRozvrhSmen"));
    FitSection(page, worked, QStringLiteral("secPraceVeDnech"));
    FitSection(page, daysOff, QStringLiteral("secPracovniVolno"));
    int content = 0;
    for (const TBlankItem* item : page.ChildItems())
        content = std::max(content, Bottom(*item));
    // Content ending at 900 gives 930 and is raised to 1000; content ending at 1200 gives 1230.
    page.SetHeight(std::max(MinPageHeight, content + PageBottomMargin));
}

void TNempriDlo2Blank2025::AddHandlers(TBlankHandlers& handlers)
{
    TNempriObdobiBlank2025::AddHandlers(handlers);
    // Fired while the layout is still being built: the page is reached
    // through the table, not through the box.
    handlers.Add("TablesAdjustHeight", TAdjustHeightEvent([](TBlankDynamicTable* table, int) {
                     // Until the days-off table is on the page, ArrangeFooters would throw for
                     // want of it.
                     if (auto* page = table->ParentItem();
                         page && page->findChild<TBlankDynamicTable*>(QStringLiteral("tblPracovniVolno")))
                         ArrangeFooters(*page);
                 }));
}

void TNempriDlo2Blank2025::CollectRules(const TNempriPageValues& values, TNempriPageRules& rules)
{
    const TNempriDloLines2025 lines{RozvrhSmen().Lines().Table().GetLineCount(),
                                    PraceVeDnech().Lines().Table().GetLineCount(),
                                    PracovniVolno().Lines().Table().GetLineCount()};
    NempriDlo2Rules2025(values, SavedEvents(), lines, rules);
}
