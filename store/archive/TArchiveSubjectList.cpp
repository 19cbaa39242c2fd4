/*
 * Holds the rebuilt subjects, finds them by identification number and joins those that share a
 * name key. Merging comes before StoreAll, since it drops subjects from the list without touching
 * the database.
 */
#include "store/archive/TArchiveSubjectList.h"

#include "foundation/object/Pure.h"

int TArchiveSubjectList::CompareByName(YPureObject* a, YPureObject* b)
{
    return CompareLocaleStrings(a->As<YArchiveSubject>()->GetName(), b->As<YArchiveSubject>()->GetName(), true);
}

PureRef<YArchiveSubject> TArchiveSubjectList::GetSubject(int index)
{
    return GetItem(index)->As<YArchiveSubject>();
}

// Answers the first subject with the number, or null. After a merge one subject may answer to
// several numbers.
PureRef<YArchiveSubject> TArchiveSubjectList::FindById(const QString& idNumber)
{
    for (int i = 0; i < GetCount(); ++i) {
        PureRef<YArchiveSubject> subject = GetSubject(i);
        if (subject->HasIdNumber(idNumber))
            return subject;
    }
    return nullptr;
}

void TArchiveSubjectList::RemoveNameless()
{
    // Runs backwards so that a deletion does not shift the items still to be visited.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (GetSubject(i)->GetName().isEmpty())
            Delete(i);
}

void TArchiveSubjectList::Merge()
{
    // Each subject taken from the front swallows every remaining one that
    // shares a key with it, pass after pass, since every merge brings new keys.
    const PureRef<TArchiveSubjectList> merged = PureNew<TArchiveSubjectList>(GetCount());
    while (!IsEmpty()) {
        const PureRef<YArchiveSubject> taken = Delete(0)->As<YArchiveSubject>();
        bool mergedAny = true;
        // With keys A {x}, B {x, y} and C {y}, the first pass for A passes over C and takes B,
        // which brings y. The second pass then takes C, and a third finds nothing and ends the
        // loop.
        while (mergedAny) {
            mergedAny = false;
            for (int i = GetCount() - 1; i >= 0; --i) {
                const PureRef<YArchiveSubject> other = GetSubject(i);
                if (taken->SharesNameWith(other.get())) {
                    taken->MergeFrom(other.get());
                    Delete(i);
                    mergedAny = true;
                }
            }
        }
        merged->Add(taken.get());
    }
    // The list is empty by now, so it ends up with just the merged subjects, in the order they
    // were taken.
    AddList(merged.get());
}

void TArchiveSubjectList::StoreAll(YDbaseTransaction* transaction)
{
    for (int i = 0; i < GetCount(); ++i)
        GetSubject(i)->StoreToDbase(transaction);
}

QString TArchiveSubjectList::ToString()
{
    QStringList lines;
    lines.reserve(GetCount());
    for (int i = 0; i < GetCount(); ++i)
        lines << GetSubject(i)->ToString();
    return lines.join(QStringLiteral("\r\n"));
}

PureRef<TPureList> TArchiveSubjectList::CreateSized(int capacity)
{
    return PureNew<TArchiveSubjectList>(capacity);
}
