#pragma once

#include "filing/editor/ApplicationUpgrade.h"
#include "shell/upgrade/TUpgradeManager.h"
#include "store/ApplicationStatistics.h"

// The program's update client: the manager set up for this program, and
// the statistics last handed to the agent with the snapshot reported, which
// the agent's confirmation subtracts.
class TApplicationUpgrade : public TPureObject, public virtual YApplicationUpgrade
{
    PURE_CLASS(TApplicationUpgrade, TPureObject, YApplicationUpgrade)
public:
    TApplicationUpgrade();

    void StartWizard() override;
    void SilentCheck(YApplicationStatistics* statistics, YDbaseTransaction* transaction) override;

    TUpgradeManager& Manager() { return FManager; }

private:
    void ContextAccepted();

    TUpgradeManager FManager;
    PureRef<YApplicationStatistics> FStatistics;
    PureRef<YApplicationStatistics> FSnapshot;
};
