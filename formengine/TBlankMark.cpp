/*
 * Implements a check mark that is drawn as a cross and stored as text in one XML node. User input
 * arrives through KeyPressed, KeyReleased and Click, and data through LoadData; both end in
 * SetChecked, which unchecks rival marks, repaints, fires the event and tells the box. PlaceData
 * prepares the node and SaveData writes into it. Selection, focus, colour and visibility changes
 * are passed to the bound shape by UpdateShape.
 */
#include "formengine/TBlankMark.h"

#include "foundation/xml/MsXml.h"
#include "formengine/TBlankBox.h"
#include "formengine/YBlankActionSink.h"
#include "formengine/drawing/TBlankDrawer.h"

namespace {

// The cross of a mark: width 2, data layer.
const TBlankPenSetup& MarkPen()
{
    // One pen is set up on the first call and shared as the template; a mark copies it into FPen,
    // so changing one mark's pen leaves the others alone.
    static TBlankPenSetup pen(TBlankPenSetup::DefaultPen());
    static const bool initialised = [] {
        pen.SetWidth(2);
        pen.SetLayer(TBlankLayer::blData);
        return true;
    }();
    Q_UNUSED(initialised);
    return pen;
}

constexpr TColor PreviewColor = RgbColor(192, 192, 192);

} // namespace

TBlankMark::TBlankMark(QObject* parent) : TBlankItem(parent), FPen(MarkPen())
{
    SetBounds(0, 0, 13, 13);
    FPen.OnChange = [this] { NotifyChanged(); };
    FColors.OnChange = [this] {
        NotifyChanged();
        UpdateShape(false, nullptr);
    };
    connect(this, &TBlankItem::VisibilityChanged, this, [this] { UpdateShape(false, nullptr); });
}

TBlankMark::~TBlankMark() = default;

void TBlankMark::SetChecked(bool value)
{
    if (FChecked == value)
        return;
    FChecked = value;
    // FChecked is already set here, and the rivals are switched off with false, which does not
    // come back into UncheckOthers. Their events and box notices therefore come before this mark's
    // own.
    if (value)
        UncheckOthers();
    NotifyChanged();
    FireNotifyEvent(this, OnCheckedChange);
    if (TBlankBox* box = FindParentBox(this))
        box->DataChanged(this, FAutoSave);
}

void TBlankMark::UncheckOthers()
{
    QList<TBlankItem*> others;
    // Group rivals are siblings under the same parent, and an empty group name has no rivals.
    // Section rivals may have different parents.
    if (FSwitchMode == TSwitchMode::smGroup && !FGroup.isEmpty() && ParentItem())
        others = ParentItem()->ChildItems();
    else if (FSwitchMode == TSwitchMode::smSection && FSection)
        others = FSection->GetMembers().Items();
    for (TBlankItem* item : others) {
        auto* mark = qobject_cast<TBlankMark*>(item);
        if (!mark || mark == this || mark->FSwitchMode != FSwitchMode)
            continue;
        // With marks of groups A, A and B under one parent, checking the second unchecks the first
        // and leaves the B mark as it is.
        if (FSwitchMode == TSwitchMode::smGroup && mark->FGroup != FGroup)
            continue;
        mark->SetChecked(false);
    }
}

void TBlankMark::SetReadOnly(bool value)
{
    FReadOnly = value;
    NotifyChanged();
}

void TBlankMark::SetShape(TBlankShape* value)
{
    FShape = value;
    UpdateShape(false, nullptr);
}

void TBlankMark::SetGroup(const QString& value)
{
    FGroup = value;
    // A mark that is already checked when it joins a group must push out the one checked there.
    if (FChecked)
        UncheckOthers();
}

void TBlankMark::SetSection(TBlankSection* value)
{
    FSection.Set(value);
}

QString TBlankMark::GetLocationName() const
{
    return FLocationName.isEmpty() ? NameToLocationName(Name()) : FLocationName;
}

TBlankItem* TBlankMark::GetCluster() const
{
    return FSection ? static_cast<TBlankItem*>(FSection.data()) : ParentItem();
}

void TBlankMark::FillMenu(YBlankActionSink& tools)
{
    tools.AddGenericActions();
}

bool TBlankMark::DataOperationAllowed(TDataOperation operation, bool force) const
{
    // The item's own visible flag counts here, not that of its parents. A hidden mark or one
    // without an XPath is refused even with force.
    return IsVisible() && !FXPath.isEmpty() && IsDataOperationAllowed(operation, FAutoOperations, force);
}

void TBlankMark::PlaceData(const TXmlNode& node, bool force)
{
    if (!DataOperationAllowed(TDataOperation::doPlace, force))
        return;
    if (FSavingEmpty)
        XmlSelectNode(node, FXPath, TXmlSelectMode::Create).SetText(QString());
    else
        RemoveNode(node, FXPath);
}

void TBlankMark::SaveData(const TXmlNode& node, bool force)
{
    if (!DataOperationAllowed(TDataOperation::doSave, force))
        return;
    // With checked data "1|A|yes" the text written is "1", while loading accepts all three.
    const QString text = FChecked ? FCheckedData.section(u'|', 0, 0) : FUncheckedData;
    // Empty text leaves the node alone, because another mark on the same XPath may have written
    // its code there. Removing an old value is left to PlaceData.
    if (!text.isEmpty())
        XmlSelectNode(node, FXPath, TXmlSelectMode::Create).SetText(text);
}

void TBlankMark::LoadData(const TXmlNode& node, bool force)
{
    if (!DataOperationAllowed(TDataOperation::doLoad, force))
        return;
    // Loading takes the same path as a click, so a changed state fires OnCheckedChange and tells
    // the box.
    SetChecked(IsCheckedText(XmlGetText(node, FXPath)));
}

bool TBlankMark::IsCheckedText(const QString& text) const
{
    if (text.isEmpty() && FCheckedData.isEmpty())
        return true;
    const Qt::CaseSensitivity sensitivity = FCaseSensitiveData ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Parts are compared whole, so "10" does not match "1". An empty part, as in "1|", makes an
    // empty text count as checked.
    const QStringList parts = FCheckedData.split(u'|');
    return std::any_of(parts.begin(), parts.end(),
                       [&](const QString& part) { return part.compare(text, sensitivity) == 0; });
}

void TBlankMark::Click()
{
    if (FReadOnly || !FEditMode)
        return;
    // Clicking a checked mark unchecks it, so a group can end up with no mark checked.
    // OnCheckedChange has fired by the time OnClick and OnCompute run.
    SetChecked(!FChecked);
    FireNotifyEvent(this, OnClick);
    NotifyChanged();
    FireNotifyEvent(this, OnCompute);
}

void TBlankMark::UpdateShape(bool refresh, QObject* cell)
{
    if (!FShape)
        return;
    // Bit 1 stands for selected and bit 2 for focused, so a mark that is both gives 3.
    const std::uint8_t state = (FSelected ? 1 : 0) | (HasFocus() ? 2 : 0);
    FShape->ControlStateChanged(this, cell, refresh, state, IsVisible(), FColors.Normal());
}

void TBlankMark::PrintTo(TBlankDrawer& drawer)
{
    Paint(drawer, false);
}

void TBlankMark::Paint(TBlankDrawer& drawer, bool pressed) const
{
    if (!IsVisible())
        return;
    // The grey cross is shown whatever the checked state is, so holding a checked mark greys its
    // cross.
    const bool preview = (pressed || FKeyPending) && FEditMode && !FReadOnly;
    if (!preview && !FChecked)
        return;
    FPen.ApplyTo(drawer);
    if (preview)
        drawer.Pen().SetColor(PreviewColor);
    const int w = Width();
    const int h = Height();
    if (drawer.Target.Device == TBlankDevice::Printer) {
        // On the printer the cross stays a unit inside the bounds: for 13 by 13 it runs from (1,
        // 1) to (12, 12). On other devices the end points lie just outside, at (13, 13) and (-1,
        // 13).
        drawer.DrawLine(1, 1, w - 1, h - 1);
        drawer.DrawLine(w - 1, 1, 1, h - 1);
    } else {
        drawer.DrawLine(0, 0, w, h);
        drawer.DrawLine(w - 1, 0, -1, h);
    }
}

void TBlankMark::SelectionChanged(bool selected)
{
    FSelected = selected;
    UpdateShape(!selected, nullptr);
}

void TBlankMark::EditModeChanged(bool on)
{
    FEditMode = on;
    NotifyChanged();
}

void TBlankMark::FocusEntered()
{
    if (FSelected)
        UpdateShape(false, nullptr);
    if (TBlankBox* box = FindParentBox(this))
        box->SelectedEnter(this);
}

void TBlankMark::FocusLeft()
{
    // Drops a key press still waiting for its release, so that a later release does not toggle the
    // mark.
    FKeyPending = false;
    NotifyChanged();
    UpdateShape(false, nullptr);
    if (TBlankBox* box = FindParentBox(this))
        box->SelectedExit(this);
}

TBlankKeyAction TBlankMark::KeyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift and the keypad flag are ignored, but Ctrl+X is not plain and falls through to None.
    // Delete is taken only while the mark is checked, so it can clear a mark but not set one.
    const bool plain = (modifiers & ~Qt::KeypadModifier & ~Qt::ShiftModifier) == Qt::NoModifier;
    if ((plain && (key == Qt::Key_Space || key == Qt::Key_X)) || (key == Qt::Key_Delete && FChecked)) {
        FKeyPending = true;
        NotifyChanged();
        return TBlankKeyAction::Consumed;
    }
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return TBlankKeyAction::ScrollContainer;
    default:
        return TBlankKeyAction::None;
    }
}

void TBlankMark::KeyReleased()
{
    if (!FKeyPending)
        return;
    // Cleared before Click, so that the repaints there show the real state and not the preview.
    FKeyPending = false;
    NotifyChanged();
    Click();
}
