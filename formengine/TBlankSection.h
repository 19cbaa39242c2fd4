#pragma once

#include "filing/document/TBlankReportList.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankControlList.h"
#include "formengine/drawing/TBlankBorder.h"

#include <QPointer>

class TBlankSection;

// An item's place in a section, held by every item that has a Section
// property: setting it moves the item from the old section's members to the
// new one's, and the item leaves its section when it is destroyed.
class TBlankSectionLink
{
public:
    explicit TBlankSectionLink(TBlankItem* item) : FItem(item) {}
    ~TBlankSectionLink();
    TBlankSectionLink(const TBlankSectionLink&) = delete;
    TBlankSectionLink& operator=(const TBlankSectionLink&) = delete;

    // The item must be selectable and must not be the section itself.
    void Set(TBlankSection* value);
    TBlankSection* data() const { return FSection.data(); }
    operator TBlankSection*() const { return FSection.data(); }
    TBlankSection* operator->() const { return FSection.data(); }

private:
    TBlankItem* FItem;
    QPointer<TBlankSection> FSection;
};

// An invisible frame that groups items logically (a block of the paper
// form). It shows its corner brackets only while it is the selected item,
// and can report that none of its members is filled.
class TBlankSection : public TBlankRectangleBorder, public IBlankCluster, public IBlankVerifiable
{
    Q_OBJECT
public:
    explicit TBlankSection(QObject* parent = nullptr);

    TBlankSection* Section() const { return FSection; }
    void SetSection(TBlankSection* value);
    QString FriendlyName() const { return FFriendlyName; }
    void SetFriendlyName(const QString& value) { FFriendlyName = value; }
    QString EmptyError() const { return FEmptyError; }
    void SetEmptyError(const QString& value) { FEmptyError = value; }
    TErrorKind EmptyErrorKind() const { return FEmptyErrorKind; }
    void SetEmptyErrorKind(TErrorKind value) { FEmptyErrorKind = value; }
    void SetLocationName(const QString& value) { FLocationName = value; }

    QString GetLocationName() const override;
    TBlankItem* GetCluster() const override;
    QString GetFriendlyName() const override { return FFriendlyName; }
    TBlankPopupMenu* GetPopupMenu() const override { return nullptr; }
    void FillMenu(YBlankActionSink& tools) override;
    bool CanSelect() const override { return CanFocus(); }
    TBlankControlList& GetMembers() override;
    // One report when EmptyError is set and no member holds data.
    void VerifyData(TBlankReportList& reports) override;
    // Shown only while selected.
    void SelectionChanged(bool selected) override;

private:
    friend class TBlankSectionLink;

    void AddMember(TBlankItem* item);
    void RemoveMember(TBlankItem* item);

    TBlankSectionLink FSection{this};
    QString FFriendlyName;
    QString FEmptyError;
    TErrorKind FEmptyErrorKind = TErrorKind::rkWarning;
    QString FLocationName;
    TBlankControlList FMembers;
};
