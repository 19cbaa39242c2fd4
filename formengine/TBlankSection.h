#pragma once

#include "filing/document/TBlankReportList.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankControlList.h"
#include "formengine/drawing/TBlankBorder.h"

#include <QPointer>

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

    // The checks and bookkeeping behind every Section property: the item must
    // be selectable and must not be the section itself.
    static void CheckSectionMember(const TBlankSection* section, TBlankItem* item);
    // Moves item from the section in slot to value, and stores value in slot.
    static void Assign(TBlankItem* item, QPointer<TBlankSection>& slot, TBlankSection* value);

private:
    void AddMember(TBlankItem* item);
    void RemoveMember(TBlankItem* item);

    QPointer<TBlankSection> FSection;
    QString FFriendlyName;
    QString FEmptyError;
    TErrorKind FEmptyErrorKind = TErrorKind::rkWarning;
    QString FLocationName;
    TBlankControlList FMembers;
};
