/*
 * Declares a list of texts in two layers, a read-only interface and a modifiable one that extends
 * it, and the class that implements both on top of the general object list. The string methods
 * stand beside the object methods they inherit and work on the same items, so a list can be used
 * through either set. A reader that must not change the list takes the immutable interface, and
 * FreezeStrings answers that interface too.
 */
#pragma once

#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureList.h"

#include <QStringList>

// Declared ahead because the read-only interface answers modifiable lists, while the modifiable
// interface derives from the read-only one.
class YPureStringList;

// A list of texts; NullString is kept as a nil item.
class YPureImmutableStringList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{A773D7C3-CED8-4440-BBF8-CCE6DFB2F3BE}")
public:
    virtual QString GetString(int index) = 0;
    // NullString for an empty list.
    virtual QString FirstString() = 0;
    // NullString for an empty list, as with FirstString.
    virtual QString LastString() = 0;
    // The searches answer -1 when no item matches; ContainsString and ContainsStringBy rely on
    // that.
    virtual int IndexOfString(const QString& text) = 0;
    // Here the given comparator decides what counts as equal, in place of the list's own rule.
    virtual int IndexOfStringBy(const QString& text, YPureEqualityComparator* comparator) = 0;
    virtual int LastIndexOfString(const QString& text) = 0;
    virtual int LastIndexOfStringBy(const QString& text, YPureEqualityComparator* comparator) = 0;
    virtual bool ContainsString(const QString& text) = 0;
    virtual bool ContainsStringBy(const QString& text, YPureEqualityComparator* comparator) = 0;
    virtual QString Join(const QString& separator) = 0;
    // PureFormat(itemFormat, text) of every item, separator between them.
    virtual QString JoinFormatted(const QString& separator, const QString& itemFormat) = 0;
    virtual PureRef<YPureStringList> CloneStrings() = 0;
    virtual PureRef<YPureImmutableStringList> ImmutableStrings() = 0;
    virtual PureRef<YPureStringList> CreateEmptyStrings() = 0;
};

// Both bases lead to YPureImmutableList; the inheritance is virtual so that an implementing object
// has that part only once and converts to it without ambiguity.
class YPureStringList : public virtual YPureList, public virtual YPureImmutableStringList
{
    PURE_INTERFACE("{D5A66EFB-D96E-4958-8AF5-71B940032E30}")
public:
    virtual void SetString(int index, const QString& text) = 0;
    virtual int AddString(const QString& text) = 0;
    virtual void InsertString(int index, const QString& text) = 0;
    virtual int RemoveString(const QString& text) = 0;
    virtual int RemoveStringBy(const QString& text, YPureEqualityComparator* comparator) = 0;
    virtual PureRef<YPureImmutableStringList> FreezeStrings() = 0;
};

// Takes its storage and constructors from TPureList and adds only the conversion between QString
// and boxed items. It has no fields of its own, so there is no second copy of the texts to keep in
// step when items change through the object methods.
class TPureStringList : public TPureList, public virtual YPureStringList, public virtual YPureCopyable
{
    PURE_CLASS(TPureStringList, TPureList, YPureStringList, YPureImmutableStringList, YPureCopyable)
public:
    using TPureList::TPureList;

    // The words of text between the delimiter characters; a quote character
    // toggles a quoted run in which delimiters do not count (the quotes stay in
    // the word). Neighbouring delimiters give empty words.
    static PureRef<TPureStringList> CreateSplit(const QString& text, const QString& delimiters, bool trim,
                                                const QString& quotes = QString());
    // One item for each array element, in the same order; duplicates are kept.
    static PureRef<TPureStringList> CreateFromArray(const QStringList& items);

    QString GetString(int index) override;
    QString FirstString() override;
    QString LastString() override;
    int IndexOfString(const QString& text) override;
    int IndexOfStringBy(const QString& text, YPureEqualityComparator* comparator) override;
    int LastIndexOfString(const QString& text) override;
    int LastIndexOfStringBy(const QString& text, YPureEqualityComparator* comparator) override;
    bool ContainsString(const QString& text) override;
    bool ContainsStringBy(const QString& text, YPureEqualityComparator* comparator) override;
    QString Join(const QString& separator) override;
    QString JoinFormatted(const QString& separator, const QString& itemFormat) override;
    PureRef<YPureStringList> CloneStrings() override;
    PureRef<YPureImmutableStringList> ImmutableStrings() override;
    PureRef<YPureStringList> CreateEmptyStrings() override;
    void SetString(int index, const QString& text) override;
    int AddString(const QString& text) override;
    void InsertString(int index, const QString& text) override;
    int RemoveString(const QString& text) override;
    int RemoveStringBy(const QString& text, YPureEqualityComparator* comparator) override;
    PureRef<YPureImmutableStringList> FreezeStrings() override;

    // Declared again so that one method serves both TPureList and YPureCopyable; the work is left
    // to TPureList.
    PureRef<YPureCopyable> Copy() override;
    const TPureObjectClass* ItemClass() override;
    PureRef<TPureList> CreateSized(int capacity) override;
};
