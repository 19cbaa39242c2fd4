/*
 * Registers tables, their rows and cells, simple shapes, images, marks and row frames. Pens, cells
 * and rows go in first as property objects, because the tables, shapes and marks that follow name
 * them in their own entries. A table description nests: the table adds rows to its collection,
 * each row adds cells, and a cell carries its own pens and background. Brush and control colour
 * objects, along with the parents TBlankItem, TBlankGraphicControl and TBlankShape, are expected
 * to be registered already.
 */
#include "formengine/layout/BlankClasses.h"

#include "formengine/TBlankFrame.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/layout/TBlankClassRegistry.h"
#include "formengine/shapes/TBlankImage.h"
#include "formengine/shapes/TBlankSimpleShape.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TBlankTable.h"

namespace {

// Has internal linkage, so it is separate from the table of the same name used for brushes and
// fonts. A new layer has to be added to both for pens and brushes to accept the same names.
const TEnumNames<TBlankLayer> LayerNames = {{QStringLiteral("blBackground"), TBlankLayer::blBackground},
                                            {QStringLiteral("blPreprint"), TBlankLayer::blPreprint},
                                            {QStringLiteral("blData"), TBlankLayer::blData}};
// Leaves out pkDefault on purpose of the property it serves: the Kind of a pen accepts only the
// three concrete styles.
const TEnumNames<TPenKind> PenKindNames = {{QStringLiteral("pkSolid"), TPenKind::pkSolid},
                                           {QStringLiteral("pkDash"), TPenKind::pkDash},
                                           {QStringLiteral("pkDot"), TPenKind::pkDot}};
// Same enumeration as above with pkDefault added, so PrinterKind can take a value that Kind does
// not recognise. Using one table for both would let pkDefault through to SetKind.
const TEnumNames<TPenKind> PrinterPenKindNames = {{QStringLiteral("pkDefault"), TPenKind::pkDefault},
                                                  {QStringLiteral("pkSolid"), TPenKind::pkSolid},
                                                  {QStringLiteral("pkDash"), TPenKind::pkDash},
                                                  {QStringLiteral("pkDot"), TPenKind::pkDot}};
const TEnumNames<TRectSide> SideNames = {{QStringLiteral("rsLeft"), TRectSide::rsLeft},
                                         {QStringLiteral("rsRight"), TRectSide::rsRight},
                                         {QStringLiteral("rsTop"), TRectSide::rsTop},
                                         {QStringLiteral("rsBottom"), TRectSide::rsBottom}};
const TEnumNames<TSwitchMode> SwitchModeNames = {{QStringLiteral("smNone"), TSwitchMode::smNone},
                                                 {QStringLiteral("smGroup"), TSwitchMode::smGroup},
                                                 {QStringLiteral("smSection"), TSwitchMode::smSection}};
const TEnumNames<TDataOperation> DataOperationNames = {{QStringLiteral("doPlace"), TDataOperation::doPlace},
                                                       {QStringLiteral("doSave"), TDataOperation::doSave},
                                                       {QStringLiteral("doLoad"), TDataOperation::doLoad}};

// Builds a side mask by OR from 0. For rsLeft, rsTop the value becomes the left bit and then left
// and top together; a repeated side has no further effect, and an empty list gives 0, meaning no
// side is set.
TRectSides SidesOf(const QList<TRectSide>& sides)
{
    TRectSides result = 0;
    for (const TRectSide side : sides)
        result = static_cast<TRectSides>(result | SideBit(side));
    return result;
}

// Goes from the innermost object outwards: the cell refers to the pen by name, and the row refers
// to the cell. Keep that order when adding another nested part.
void RegisterTableParts(TBlankClassRegistry& registry)
{
    registry.AddObjectClass<TBlankPenSetup>("TBlankPenSetup")
        .Enum("Layer", LayerNames, &TBlankPenSetup::SetLayer)
        .Color("Color", &TBlankPenSetup::SetColor)
        .Color("PrinterColor", &TBlankPenSetup::SetPrinterColor)
        .Int("Width", &TBlankPenSetup::SetWidth)
        .Enum("Kind", PenKindNames, &TBlankPenSetup::SetKind)
        .Enum("PrinterKind", PrinterPenKindNames, &TBlankPenSetup::SetPrinterKind);
    // Most properties come in pairs, a value and a Default flag with its own setter, such as Width
    // and DefaultWidth. A new cell attribute of this kind needs both entries. The pen and
    // background accessors are overloaded on const, and qNonConstOverload selects the one that
    // gives a modifiable object.
    registry.AddObjectClass<TBlankTableCell>("TBlankTableCell")
        .Int("Width", &TBlankTableCell::SetWidth)
        .Bool("DefaultWidth", &TBlankTableCell::SetDefaultWidth)
        .Object("GridVert", "TBlankPenSetup", qNonConstOverload<>(&TBlankTableCell::GridVert))
        .Bool("DefaultGridVert", &TBlankTableCell::SetDefaultGridVert)
        .Bool("MergeHorz", &TBlankTableCell::SetMergeHorz)
        .Bool("DefaultMergeHorz", &TBlankTableCell::SetDefaultMergeHorz)
        .Bool("MergeVert", &TBlankTableCell::SetMergeVert)
        .Bool("DefaultMergeVert", &TBlankTableCell::SetDefaultMergeVert)
        .Object("Background", "TBlankBrushSetup", qNonConstOverload<>(&TBlankTableCell::Background))
        .Bool("DefaultBackground", &TBlankTableCell::SetDefaultBackground)
        .Object("BoundaryPen", "TBlankPenSetup", qNonConstOverload<>(&TBlankTableCell::BoundaryPen))
        .Bool("DefaultBoundaryPen", &TBlankTableCell::SetDefaultBoundaryPen)
        .Set("BoundarySides", SideNames,
             [](TBlankTableCell& cell, const QList<TRectSide>& sides) { cell.SetBoundarySides(SidesOf(sides)); })
        .Bool("DefaultBoundarySides", &TBlankTableCell::SetDefaultBoundarySides)
        .Bool("Bordered", &TBlankTableCell::SetBordered)
        .Bool("DefaultBordered", &TBlankTableCell::SetDefaultBordered)
        .Reference<TBlankItem>("FocusControl", "control", &TBlankTableCell::SetFocusControl);
    // The Cells lambda appends a cell and returns a reference to it. The explicit return type is
    // essential: with plain deduction the lambda would return a copy, and properties set on it
    // would not reach the cell in the row.
    registry.AddObjectClass<TBlankTableRow>("TBlankTableRow")
        .Int("Height", &TBlankTableRow::SetHeight)
        .Bool("DefaultHeight", &TBlankTableRow::SetDefaultHeight)
        .Object("GridHorz", "TBlankPenSetup", qNonConstOverload<>(&TBlankTableRow::GridHorz))
        .Bool("DefaultGridHorz", &TBlankTableRow::SetDefaultGridHorz)
        .Collection("Cells", "TBlankTableCell",
                    [](TBlankTableRow& row) -> TBlankTableCell& { return row.Cells().Add(); });
}

void RegisterTables(TBlankClassRegistry& registry)
{
    // PatternRow is a single row object reached through an accessor, while Rows is a collection
    // that grows by one with each call of its lambda. Both use the TBlankTableRow entry, so a
    // property added there is available to either.
    registry.AddClass<TBlankTable>("TBlankTable", "TBlankShape")
        .Object("Background", "TBlankBrushSetup", &TBlankTable::Background)
        .Object("Boundary", "TBlankPenSetup", &TBlankTable::Boundary)
        .Object("Margin", "TBlankPenSetup", &TBlankTable::Margin)
        .Object("PatternRow", "TBlankTableRow", &TBlankTable::PatternRow)
        .Collection("Rows", "TBlankTableRow", [](TBlankTable& table) -> TBlankTableRow& {
            return table.Rows().Add();
        });
    // TabOrder is bound to SetLinesTabOrder here, although the name also exists on TBlankItem,
    // where it goes to SetTabOrder. Header count, line button sizes and the handlers are specific
    // to this class; rows, background and boundary come from TBlankTable.
    registry.AddClass<TBlankDynamicTable>("TBlankDynamicTable", "TBlankTable")
        .Int("HeaderRowsCount", &TBlankDynamicTable::SetHeaderRowsCount)
        .String("MovingGroup", &TBlankDynamicTable::SetMovingGroup)
        .Int("TabOrder", &TBlankDynamicTable::SetLinesTabOrder)
        .Reference<TBlankPopupMenu>("LineBtnMenu", "popup menu", &TBlankDynamicTable::SetLineBtnMenu)
        .Int("LineBtnWidth", &TBlankDynamicTable::SetLineBtnWidth)
        .Int("LineBtnHeight", &TBlankDynamicTable::SetLineBtnHeight)
        .Int("LineBtnDistance", &TBlankDynamicTable::SetLineBtnDistance)
        .Handler("OnBuildCell", &TBlankDynamicTable::OnBuildCell)
        .Handler("OnAdjustHeight", &TBlankDynamicTable::OnAdjustHeight)
        .Handler("OnEditableChanged", &TBlankDynamicTable::OnEditableChanged)
        .Handler("OnInsertKey", &TBlankDynamicTable::OnInsertKey)
        .Handler("OnDeleteKey", &TBlankDynamicTable::OnDeleteKey);
}

void RegisterShapes(TBlankClassRegistry& registry)
{
    // Pen and Brush are shared by the shapes derived from this class. FocusControl accepts any
    // TBlankItem, so a shape can point to a field, a memo or a mark.
    registry.AddBaseClass<TBlankSimpleShape>("TBlankSimpleShape", "TBlankShape")
        .Object("Pen", "TBlankPenSetup", &TBlankSimpleShape::Pen)
        .Object("Brush", "TBlankBrushSetup", &TBlankSimpleShape::Brush)
        .Reference<TBlankItem>("FocusControl", "control", &TBlankSimpleShape::SetFocusControl)
        .Bool("ClickPassing", &TBlankSimpleShape::SetClickPassing);
    registry.AddClass<TBlankRectangle>("TBlankRectangle", "TBlankSimpleShape")
        .Set("VisibleSides", SideNames, [](TBlankRectangle& rectangle, const QList<TRectSide>& sides) {
            rectangle.SetVisibleSides(SidesOf(sides));
        });
    // Derives from the graphic control and not from TBlankShape, so it has no Pen or Brush and
    // lists FocusControl for itself.
    registry.AddClass<TBlankImage>("TBlankImage", "TBlankGraphicControl")
        .String("Picture", &TBlankImage::SetPicture)
        .Bool("Stretch", &TBlankImage::SetStretch)
        .Reference<TBlankItem>("FocusControl", "control", &TBlankImage::SetFocusControl);
}

// Marks and frames hang directly under TBlankItem. The mark therefore repeats data properties that
// the edit fields also have, such as XPath, SavingEmpty and AutoOperations, and these must be kept
// in step by hand.
void RegisterMarksAndFrames(TBlankClassRegistry& registry)
{
    registry.AddClass<TBlankMark>("TBlankMark", "TBlankItem")
        .Bool("Checked", &TBlankMark::SetChecked)
        .Enum("SwitchMode", SwitchModeNames, &TBlankMark::SetSwitchMode)
        .Bool("ReadOnly", &TBlankMark::SetReadOnly)
        .String("FriendlyName", &TBlankMark::SetFriendlyName)
        .Bool("AutoSave", &TBlankMark::SetAutoSave)
        .Object("Pen", "TBlankPenSetup", &TBlankMark::Pen)
        .Object("Colors", "TBlankControlColors", &TBlankMark::Colors)
        .Reference<TBlankShape>("Shape", "shape", &TBlankMark::SetShape)
        .String("Group", &TBlankMark::SetGroup)
        .Reference<TBlankSection>("Section", "section", &TBlankMark::SetSection)
        .Reference<TBlankPopupMenu>("PopupMenu", "popup menu", &TBlankMark::SetPopupMenu)
        .String("XPath", &TBlankMark::SetXPath)
        .String("CheckedData", &TBlankMark::SetCheckedData)
        .String("UncheckedData", &TBlankMark::SetUncheckedData)
        .Bool("CaseSensitiveData", &TBlankMark::SetCaseSensitiveData)
        .Bool("SavingEmpty", &TBlankMark::SetSavingEmpty)
        .Set("AutoOperations", DataOperationNames,
             [](TBlankMark& mark, const QList<TDataOperation>& operations) {
                 // Collects the listed operations before the single setter call. For doPlace,
                 // doSave the set holds doPlace after the first pass and both after the second; an
                 // empty list passes on the default-constructed set.
                 TDataOperations set;
                 for (const TDataOperation operation : operations)
                     set = set.With(operation);
                 mark.SetAutoOperations(set);
             })
        .Handler("OnClick", &TBlankMark::OnClick)
        .Handler("OnCheckedChange", &TBlankMark::OnCheckedChange)
        .Handler("OnCompute", &TBlankMark::OnCompute);
    registry.AddClass<TBlankFrame>("TBlankFrame", "TBlankItem")
        .Reference<TBlankSection>("Section", "section", &TBlankFrame::SetSection)
        .String("Group", &TBlankFrame::SetGroup)
        .String("DataPath", &TBlankFrame::SetDataPath);
}

} // namespace

// Parts must precede tables, whose entries name TBlankTableRow and TBlankPenSetup. Shapes and
// marks also need the pen entry, so RegisterTableParts has to stay first.
void RegisterBlankTableClasses(TBlankClassRegistry& registry)
{
    RegisterTableParts(registry);
    RegisterTables(registry);
    RegisterShapes(registry);
    RegisterMarksAndFrames(registry);
}
