#pragma once

#include "foundation/object/TPureObject.h"

#include <QChar>
#include <QString>

// Walks a text one character at a time for small hand-written scanners.
// Positions are 1-based: 0 stands before the first character, length + 1
// after the last.
class YPureStringCursor : public virtual YPureObject
{
    PURE_INTERFACE("{163A1938-53D0-4510-8A01-98F833186CEF}")
public:
    virtual int GetPosition() = 0;
    // Clamped to 0 .. length + 1.
    virtual void SetPosition(int position) = 0;
    // The character at the position, or at the one after or before it;
    // #0 where there is none.
    virtual QChar CurrentChar() = 0;
    virtual QChar NextChar() = 0;
    virtual QChar PreviousChar() = 0;
    // Up to count characters from the position (from the first one before the start).
    virtual QString CopyFromCurrent(int count) = 0;
    // Whether the text at the position is text (under the cursor's case rule).
    virtual bool IsAt(const QString& text) = 0;
    // Whether the current character is one of chars; never for #0.
    virtual bool IsCurrentIn(const QString& chars) = 0;
    virtual bool IsBeforeStart() = 0;
    virtual bool IsAfterEnd() = 0;
    // Each moves and answers whether the cursor now stands on a character.
    virtual bool MoveNext() = 0;
    virtual bool MovePrevious() = 0;
    virtual bool Move(int delta) = 0;
    virtual QString GetText() = 0;
};

class TPureStringCursor : public TPureObject, public virtual YPureStringCursor
{
    PURE_CLASS(TPureStringCursor, TPureObject, YPureStringCursor)
public:
    TPureStringCursor(QString text, bool ignoreCase) : FText(std::move(text)), FIgnoreCase(ignoreCase) {}

    int GetPosition() override { return FPosition; }
    void SetPosition(int position) override;
    QChar CurrentChar() override { return CharAt(FPosition); }
    QChar NextChar() override { return CharAt(FPosition + 1); }
    QChar PreviousChar() override { return CharAt(FPosition - 1); }
    QString CopyFromCurrent(int count) override;
    bool IsAt(const QString& text) override;
    bool IsCurrentIn(const QString& chars) override;
    bool IsBeforeStart() override { return FPosition == 0; }
    bool IsAfterEnd() override { return FPosition == Length() + 1; }
    bool MoveNext() override { return Move(1); }
    bool MovePrevious() override { return Move(-1); }
    bool Move(int delta) override;
    QString GetText() override { return FText; }
    QString GetDescription() override;

private:
    int Length() const { return static_cast<int>(FText.size()); }
    QChar CharAt(int position) const { return position >= 1 && position <= Length() ? FText[position - 1] : QChar(); }

    int FPosition = 0;
    const QString FText;
    const bool FIgnoreCase;
};
