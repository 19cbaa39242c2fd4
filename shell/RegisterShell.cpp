#include "shell/RegisterShell.h"

#include "shell/subjects/TSubjectsManager.h"

void RegisterShell()
{
    RegisterSubjectsManager();
}
