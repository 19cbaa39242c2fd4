#pragma once

#include "database/DbaseInterfaces.h"
#include "database/TDbaseScriptTokenList.h"

// The steps of the update script that the database tools perform themselves:
// conversions of stored data that SQL alone cannot do.
class YDbaseScriptConversions : public virtual YPureObject
{
    PURE_INTERFACE("{B53BA469-FF9D-475B-B0D0-9C497E5BC184}")
public:
    virtual void ConvertDataTo5_00_092(YDbaseTransaction* transaction) = 0;
    virtual void ConvertArchiveToDbase(YDbaseTransaction* transaction) = 0;
    virtual void EncryptIsdsLogin(YDbaseTransaction* transaction) = 0;
};

// Runs the tokens of the update script in one transaction. "Commit" commits
// it (the next statement starts it again), the conversion steps go to the
// conversions, and every other statement goes to the engine through one
// command whose literal NewDbaseGuid holds a new GUID. Colon parameters are
// not parsed: procedure and trigger bodies use colons for their variables.
class TDbaseScriptRunner
{
public:
    TDbaseScriptRunner(PureRef<YDbaseTransactionControl> transaction, PureRef<YDbaseScriptConversions> conversions);

    // Runs the tokens from index start to the end; labels are skipped.
    void Run(YDbaseScriptTokenList* tokens, int start);

private:
    void RunCommand(YDbaseScriptCommand* statement, YDbaseCommand* command);

    PureRef<YDbaseTransactionControl> FTransaction;
    PureRef<YDbaseScriptConversions> FConversions;
};
