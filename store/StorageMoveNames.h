#pragma once

#include "store/SubmissionTypes.h"

// The words of a move into a storage, shared by the moves of every kind of
// submission: the caption ("do Archivu") and the phrase inside a hint ("do
// archivu").
QString StorageMoveCaption(TSubmissionStorage target);
QString StorageMovePhrase(TSubmissionStorage target);
