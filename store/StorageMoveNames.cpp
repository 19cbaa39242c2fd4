/*
 * Maps a target storage to its Czech wording; the two functions differ only in the capital letter
 * of the noun.
 */
#include "store/StorageMoveNames.h"

QString StorageMoveCaption(TSubmissionStorage target)
{
    switch (target) {
    case TSubmissionStorage::WorkInProgress:
        return QStringLiteral("do Rozpracovaných");
    case TSubmissionStorage::Archive:
        return QStringLiteral("do Archivu");
    case TSubmissionStorage::Bin:
        return QStringLiteral("do Koše");
    }
    // Reached by a value outside the enum, such as the 0 a new header holds before its storage is
    // set.
    return QString();
}

QString StorageMovePhrase(TSubmissionStorage target)
{
    switch (target) {
    case TSubmissionStorage::WorkInProgress:
        return QStringLiteral("do rozpracovaných");
    case TSubmissionStorage::Archive:
        return QStringLiteral("do archivu");
    case TSubmissionStorage::Bin:
        return QStringLiteral("do koše");
    }
    return QString();
}
