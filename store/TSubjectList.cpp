/*
 * Gives a list of subjects typed access, a search by Id and a filter by login name. The search
 * fills a hash on first use and Notify discards it, so a run of searches between two changes walks
 * the list once.
 */
#include "store/TSubjectList.h"

PureRef<YImmutableSubject> TSubjectList::GetItem(int index)
{
    const PureRef<YPureObject> item = TPureList::GetItem(index);
    return item ? item->As<YImmutableSubject>() : nullptr;
}

PureRef<YImmutableSubject> TSubjectList::FindById(int id)
{
    if (!FIdIndex) {
        FIdIndex.emplace();
        for (int i = 0; i < GetCount(); ++i) {
            const PureRef<YImmutableSubject> subject = GetItem(i);
            // Unsaved subjects have no Id to be found by.
            if (subject && subject->GetId() != NullInteger)
                FIdIndex->insert(subject->GetId(), subject.get());
        }
    }
    if (id == NullInteger)
        return nullptr;
    // An Id missing from the hash gives a null pointer and so nil.
    return PureRef<YImmutableSubject>(FIdIndex->value(id));
}

PureRef<YSubjectList> TSubjectList::FilterByIsdsUserName(const QString& userName)
{
    const PureRef<TSubjectList> filtered = PureNew<TSubjectList>();
    for (int i = 0; i < GetCount(); ++i) {
        const PureRef<YImmutableSubject> subject = GetItem(i);
        if (subject && SameString(subject->GetIsdsLogin()->GetUserName(), userName, true))
            filtered->Add(subject.get());
    }
    return filtered;
}

PureRef<YImmutableSubjectList> TSubjectList::ToImmutable()
{
    // The caller gets this same list, not a copy, so holders of the writable interface can no
    // longer change it either.
    Freeze();
    return PureRef<YImmutableSubjectList>(this);
}

PureRef<TPureList> TSubjectList::CreateSized(int capacity)
{
    return PureNew<TSubjectList>(capacity);
}

void TSubjectList::Notify(TPureListAction action, YPureObject* item, int index)
{
    TPureList::Notify(action, item, index);
    // The index holds plain pointers that do not keep subjects alive, so it must not outlast a
    // change that may release one.
    FIdIndex.reset();
}
