/*
 * Walks through the token list in order and sends each command one of three ways by its name: a
 * commit of the transaction, a conversion, or SQL for the engine. All of them work on the same
 * transaction object, so the script's order is the order in which the data changes.
 */
#include "database/TDbaseScriptRunner.h"

#include "foundation/system/VexCommon.h"

namespace {

using TConversion = void (YDbaseScriptConversions::*)(YDbaseTransaction*);

struct TConversionStep {
    QLatin1StringView Name;
    TConversion Conversion;
};

// A name here must equal the first word of the script's statement, apart from letter case; any
// other name would go to the engine as SQL.
constexpr TConversionStep ConversionSteps[] = {
    {QLatin1StringView("ConvertDataTo5_00_092"), &YDbaseScriptConversions::ConvertDataTo5_00_092},
    {QLatin1StringView("ConvertArchiveToDbase"), &YDbaseScriptConversions::ConvertArchiveToDbase},
    {QLatin1StringView("EncryptIsdsLogin"), &YDbaseScriptConversions::EncryptIsdsLogin},
};

} // namespace

TDbaseScriptRunner::TDbaseScriptRunner(PureRef<YDbaseTransactionControl> transaction,
                                       PureRef<YDbaseScriptConversions> conversions)
    : FTransaction(std::move(transaction)), FConversions(std::move(conversions))
{
}

void TDbaseScriptRunner::Run(YDbaseScriptTokenList* tokens, int start)
{
    const PureRef<YDbaseCommand> command = FTransaction->NewCachedCommand(QString());
    // Set once before the loop, so the whole run uses one GUID.
    command->GetLiteral(QStringLiteral("NewDbaseGuid"))->SetString(NewGuidText());
    for (int i = start; i < tokens->GetCount(); ++i) {
        const PureRef<YPureObject> token = tokens->GetItem(i);
        // A label fails this cast and is passed over, so start may be the index of a label itself.
        if (const PureRef<YDbaseScriptCommand> statement = token->TryAs<YDbaseScriptCommand>())
            RunCommand(statement.get(), command.get());
    }
}

void TDbaseScriptRunner::RunCommand(YDbaseScriptCommand* statement, YDbaseCommand* command)
{
    const QString name = statement->GetName();
    // Only the first word decides; the rest of the statement is ignored.
    if (name.compare(QLatin1StringView("Commit"), Qt::CaseInsensitive) == 0) {
        FTransaction->Commit();
        return;
    }
    for (const TConversionStep& step : ConversionSteps) {
        if (name.compare(step.Name, Qt::CaseInsensitive) == 0) {
            (FConversions.get()->*step.Conversion)(FTransaction.get());
            return;
        }
    }
    command->SetSqlChecked(TDbaseCommandKind::Change, statement->GetText(), true);
    command->Execute();
}
