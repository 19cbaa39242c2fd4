/*
 * Computes the figures of VetaC in two stages. First the base columns of the line sections are
 * added up and cached as attributes of VetaC; then the control totals are built from those cached
 * sums and from the amounts of A5 and B3. The cache lives in the statement's XML itself, so a
 * change in one section needs only that section's lines to be read again. For example, A4 lines
 * with zakl_dane1 of 100 and 200 cache 300, and 50 in A5 makes obrat23 350.
 */
#include "kinds/tax/kohla/KohlaSums.h"

#include "foundation/xml/MsXml.h"
#include "kinds/tax/common/TTaxAmount.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <utility>

namespace {

// A cached column sum: its attribute of VetaC, its section and the columns added.
struct TCachedSum
{
    QString Attribute;
    TKohlaSection Section;
    QStringList Columns;
};

const std::array<TCachedSum, 8>& CachedSums()
{
    const QString base1 = QStringLiteral("zakl_dane1");
    const QString base2 = QStringLiteral("zakl_dane2");
    const QString base3 = QStringLiteral("zakl_dane3");
    // A3 has no entry, so a change there re-reads no lines unless a cached sum is missing. Rates 2
    // and 3 share one sum where a control total needs them together.
    static const std::array<TCachedSum, 8> sums{{
        {QStringLiteral("meta_sum_A4_zakl_dane1"), TKohlaSection::A4, {base1}},
        {QStringLiteral("meta_sum_A4_zakl_dane23"), TKohlaSection::A4, {base2, base3}},
        {QStringLiteral("meta_sum_B2_zakl_dane1"), TKohlaSection::B2, {base1}},
        {QStringLiteral("meta_sum_B2_zakl_dane23"), TKohlaSection::B2, {base2, base3}},
        {QStringLiteral("meta_sum_A1_zakl_dane1"), TKohlaSection::A1, {base1}},
        {QStringLiteral("meta_sum_B1_zakl_dane1"), TKohlaSection::B1, {base1}},
        {QStringLiteral("meta_sum_B1_zakl_dane23"), TKohlaSection::B1, {base2, base3}},
        {QStringLiteral("meta_sum_A2_zakl_dane123"), TKohlaSection::A2, {base1, base2, base3}},
    }};
    return sums;
}

// A control total of VetaC and its operands: cached sums ("@meta_sum_...")
// and values of the one-line sections ("VetaA5/@..."), all below the form.
struct TControlTotal
{
    QString Path;
    QStringList Operands;
};

const std::array<TControlTotal, 8>& ControlTotals()
{
    // The cached operands must be attributes that CachedSums writes, spelled the same way; nothing
    // checks that the two lists agree.
    static const std::array<TControlTotal, 8> totals{{
        {QStringLiteral("VetaC/@obrat23"),
         {QStringLiteral("VetaC/@meta_sum_A4_zakl_dane1"), QStringLiteral("VetaA5/@zakl_dane1")}},
        {QStringLiteral("VetaC/@obrat5"),
         {QStringLiteral("VetaC/@meta_sum_A4_zakl_dane23"), QStringLiteral("VetaA5/@zakl_dane2"),
          QStringLiteral("VetaA5/@zakl_dane3")}},
        {QStringLiteral("VetaC/@pln23"),
         {QStringLiteral("VetaC/@meta_sum_B2_zakl_dane1"), QStringLiteral("VetaB3/@zakl_dane1")}},
        {QStringLiteral("VetaC/@pln5"),
         {QStringLiteral("VetaC/@meta_sum_B2_zakl_dane23"), QStringLiteral("VetaB3/@zakl_dane2"),
          QStringLiteral("VetaB3/@zakl_dane3")}},
        {QStringLiteral("VetaC/@pln_rez_pren"), {QStringLiteral("VetaC/@meta_sum_A1_zakl_dane1")}},
        {QStringLiteral("VetaC/@rez_pren23"), {QStringLiteral("VetaC/@meta_sum_B1_zakl_dane1")}},
        {QStringLiteral("VetaC/@rez_pren5"), {QStringLiteral("VetaC/@meta_sum_B1_zakl_dane23")}},
        {QStringLiteral("VetaC/@celk_zd_a2"), {QStringLiteral("VetaC/@meta_sum_A2_zakl_dane123")}},
    }};
    return totals;
}

// One pass over the section's lines, reading the attributes themselves: a
// path evaluated per line would cost more than the sum.
TTaxAmount ColumnsSum(YTableManager& table, const QStringList& columns)
{
    TTaxAmount sum;
    const int count = table.GetLineCount();
    // Once the sum is null the remaining lines are not read, and the null sum is what gets
    // returned.
    for (int index = 0; index < count && !sum.IsNull(); ++index) {
        const TXmlNode line = table.GetLine(index);
        for (const QString& column : columns)
            sum += TTaxAmount::Read(line.GetAttribute(column));
    }
    return sum;
}

} // namespace

void TKohlaSums::Recompute(int section)
{
    if (!FDocument.GetFormElement())
        return;
    // The order matters: the totals read the cached sums back from VetaC, and this step also
    // creates VetaC if the form has none.
    RecomputeSums(section);
    RecomputeTotals();
}

void TKohlaSums::RecomputeSums(int section)
{
    TXmlNode totals = XmlSelectNode(FDocument.GetFormElement(), QStringLiteral("VetaC"), TXmlSelectMode::Create);
    for (const TCachedSum& sum : CachedSums()) {
        const bool asked = section == AllSections || section == static_cast<int>(sum.Section);
        // Only the presence of the attribute counts, not its value. A sum left out of date by a
        // change that was not reported for its section therefore stays until that section or
        // AllSections is asked for.
        if (!asked && totals.GetAttributeNode(sum.Attribute))
            continue;
        totals.SetAttribute(sum.Attribute, ColumnsSum(FDocument.Table(sum.Section), sum.Columns).CacheText());
    }
}

void TKohlaSums::RecomputeTotals()
{
    const TXmlNode form = FDocument.GetFormElement();
    // Each record is looked up once: a path per operand would walk past
    // every line of the form again.
    QHash<QString, TXmlNode> records;
    const auto record = [&](const QString& name) {
        auto found = records.constFind(name);
        // A record that the form lacks is stored as an empty node, so it is not searched for again
        // either.
        if (found == records.constEnd())
            found = records.insert(name, form.SelectSingleNode(name));
        return *found;
    };
    const auto split = [](const QString& path) {
        // "VetaC/@obrat23" has "/@" at index 5: the left 5 characters give "VetaC", and the text
        // from index 7 gives "obrat23".
        const qsizetype slash = path.indexOf(QStringLiteral("/@"));
        return std::pair{path.left(slash), path.mid(slash + 2)};
    };
    for (const TControlTotal& total : ControlTotals()) {
        TTaxAmount amount;
        for (const QString& operand : total.Operands) {
            const auto [name, attribute] = split(operand);
            const TXmlNode holder = record(name);
            // A5 or B3 may be absent from the form; its operands are then read from an empty text.
            amount += TTaxAmount::Read(holder ? holder.GetAttribute(attribute) : QString());
        }
        const auto [name, attribute] = split(total.Path);
        // VetaC is certain to exist here, since RecomputeSums has just selected it in Create mode.
        FDocument.WriteRecordNumber(record(name), attribute, amount.Explicit());
    }
}
