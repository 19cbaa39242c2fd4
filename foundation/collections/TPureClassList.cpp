/*
 * Gives a list of objects a typed surface for classes. A class descriptor is wrapped by
 * ClassValueOf into an object that the base TPureList can store or search for, and ClassOfValue
 * turns it back on reading. Storage, searching and copying stay with the base; the clone, freeze
 * and create methods ask its results for the class-list interfaces.
 */
#include "foundation/collections/TPureClassList.h"

#include "foundation/object/Pure.h"

const TPureObjectClass* TPureClassList::GetClass(int index)
{
    return ClassOfValue(GetItem(index).get());
}

int TPureClassList::IndexOfClass(const TPureObjectClass* value)
{
    // The temporary wrapper lives until the call has returned, so its raw pointer stays valid
    // throughout; the other wrapping methods rely on the same.
    return IndexOf(ClassValueOf(value).get());
}

int TPureClassList::LastIndexOfClass(const TPureObjectClass* value)
{
    return LastIndexOf(ClassValueOf(value).get());
}

bool TPureClassList::ContainsClass(const TPureObjectClass* value)
{
    return IndexOfClass(value) != -1;
}

int TPureClassList::IndexOfName(const QString& name)
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const TPureObjectClass* value = GetClass(i);
        // Entries that yield no class are skipped, as there is no descriptor to read a name from.
        if (value && SameString(value->Name(), name, true))
            return i;
    }
    return -1;
}

bool TPureClassList::ContainsName(const QString& name)
{
    return IndexOfName(name) != -1;
}

const TPureObjectClass* TPureClassList::FindByName(const QString& name)
{
    const int index = IndexOfName(name);
    return index == -1 ? nullptr : GetClass(index);
}

PureRef<YPureClassList> TPureClassList::CloneClasses()
{
    return Clone()->As<YPureClassList>();
}

PureRef<YPureImmutableClassList> TPureClassList::ImmutableClasses()
{
    return ImmutableCopy()->As<YPureImmutableClassList>();
}

PureRef<YPureClassList> TPureClassList::CreateEmptyClasses()
{
    return CreateEmpty()->As<YPureClassList>();
}

void TPureClassList::SetClass(int index, const TPureObjectClass* value)
{
    SetItem(index, ClassValueOf(value).get());
}

int TPureClassList::AddClass(const TPureObjectClass* value)
{
    return Add(ClassValueOf(value).get());
}

void TPureClassList::InsertClass(int index, const TPureObjectClass* value)
{
    Insert(index, ClassValueOf(value).get());
}

int TPureClassList::RemoveClass(const TPureObjectClass* value)
{
    return Remove(ClassValueOf(value).get());
}

PureRef<YPureImmutableClassList> TPureClassList::FreezeClasses()
{
    return Freeze()->As<YPureImmutableClassList>();
}

PureRef<YPureCopyable> TPureClassList::Copy()
{
    // The qualified call matters: a plain Copy() would enter this override again without end.
    return TPureList::Copy();
}

const TPureObjectClass* TPureClassList::ItemClass()
{
    return PureClassOf<TPureClass>();
}

PureRef<TPureList> TPureClassList::CreateSized(int capacity)
{
    // Makes a TPureClassList rather than a plain TPureList, so the new list keeps the class
    // methods.
    return PureNew<TPureClassList>(capacity);
}
