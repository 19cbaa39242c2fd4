#include "kinds/tax/dph/DphKinds.h"

#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/tax/dph/TDphBlank2013.h"
#include "kinds/tax/dph/TDphBlank2025.h"
#include "kinds/tax/dph/TDphDocument2013.h"
#include "kinds/tax/dph/TDphDocument2025.h"

#include <limits>
#include <map>

namespace {

const QString Form = QStringLiteral("DPHDP3");

template <class TDocumentClass>
PureRef<YDocument> MakeDocument(TKindFactory* kind)
{
    return PureNew<TDocumentClass>(kind);
}

PureRef<YKindTools> MakeAttachmentTools()
{
    return PureNew<TMfdsAttachmentTools>();
}

TKindRow DphRow(const char* id, const char* period, TKindRecognitionRule recognition, bool offered,
               const char* manual, PureRef<YDocument> (*documentMaker)(TKindFactory*))
{
    TKindRow row;
    row.Id = QString::fromLatin1(id);
    row.Family = TKindFamily::Dph;
    row.Authority = TKindAuthority::Tax;
    row.Title = QStringLiteral("Přiznání k DPH");
    row.ShortTitle = row.Title;
    row.Period = QString::fromUtf8(period);
    row.Offered = offered;
    row.Manual = QLatin1String(manual);
    row.Recognition = std::move(recognition);
    row.DocumentMaker = documentMaker;
    row.ToolsMaker = MakeAttachmentTools;
    return row;
}

// A year that converts but is not the row's belongs to another kind (1);
// only an unreadable year leaves the period open (2).
TTaxRecognition Years(int first, int last)
{
    return {Form, first, last, TKindRecognition::NotThisForm, TKindRecognition::ThisFormOtherPeriod};
}

const QString Id2026B = QStringLiteral("MFDS_DPH_2026B");
const QString Id2026 = QStringLiteral("MFDS_DPH_2026");
const QString Id2025 = QStringLiteral("MFDS_DPH_2025");
const QString Id2015 = QStringLiteral("MFDS_DPH_2015");
const QString Id2013 = QStringLiteral("MFDS_DPH_2013");

const std::vector<TKindRow>& Rows()
{
    static const std::vector<TKindRow> rows{
        DphRow("MFDS_DPH_2026B", " (vzor 26 / od 2026)", Years(2026, std::numeric_limits<int>::max()), true,
               "MfdsDph2025.htm", MakeDocument<TDphDocument2025>),
        DphRow("MFDS_DPH_2026", " (vzor 25b / za 2025)", Years(2025, 2025), true, "MfdsDph2025.htm",
               MakeDocument<TDphDocument2025>),
        // Vzor 25 files carry the year 2025 as well: only "meta_KindId"
        // reopens one as this kind, so they go to vzor 25b otherwise.
        DphRow("MFDS_DPH_2025", " (vzor 25 / od 1.2025 do 11.2025)", TNeverRecognised{}, false, "MfdsDph2025.htm",
               MakeDocument<TDphDocument2025>),
        DphRow("MFDS_DPH_2015", " (vzor 19 / za 2015)", Years(2015, 2015), true, "MfdsDph2015.htm",
               MakeDocument<TDphDocument2015>),
        DphRow("MFDS_DPH_2013", " (vzor 18 / od 2013 do 2014)", Years(2013, 2014), true, "MfdsDph2013.htm",
               MakeDocument<TDphDocument2013>),
    };
    return rows;
}

const TKindRow& RowOf(const QString& identifier)
{
    for (const TKindRow& row : Rows())
        if (row.Id == identifier)
            return row;
    throw EPureError(PureFormat(QStringLiteral("The VAT return has no kind \"%s\"."), identifier));
}

PureRef<TKindFactory> DphKind(const QString& identifier)
{
    static std::map<QString, PureRef<TKindFactory>> kinds;
    PureRef<TKindFactory>& kind = kinds[identifier];
    if (!kind)
        kind = CreateRowKind(RowOf(identifier));
    return kind;
}

} // namespace

std::span<const TKindRow> DphKindRows()
{
    return Rows();
}

void RegisterDphKinds()
{
    static const bool registered = [] {
        RegisterDphPages();
        RegisterKindFamily(DphKindRows(), [](const TKindRow& row) { return DphKind(row.Id); });
        return true;
    }();
    (void)registered;
}

void RegisterDphPages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(dph);
        RegisterBlankClass<TDphBlank2025>();
        RegisterBlankClass<TDphBlank2013>();
        RegisterBlankClass<TDphBlank2015>();
        return true;
    }();
    (void)registered;
}

PureRef<TKindFactory> DphKind2026BInstance()
{
    return DphKind(Id2026B);
}

PureRef<TKindFactory> DphKind2026Instance()
{
    return DphKind(Id2026);
}

PureRef<TKindFactory> DphKind2025Instance()
{
    return DphKind(Id2025);
}

PureRef<TKindFactory> DphKind2015Instance()
{
    return DphKind(Id2015);
}

PureRef<TKindFactory> DphKind2013Instance()
{
    return DphKind(Id2013);
}
