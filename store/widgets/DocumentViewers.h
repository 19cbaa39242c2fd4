#pragma once

#include "store/TGeneralDocument.h"

#include <functional>

class QWidget;

// Which frame shows a stored document in its tab. The stored model knows its
// document classes by their stored names only; each class's viewer is
// registered here under that name at start, so the model itself makes no
// widgets.
using TDocumentViewerFactory = std::function<QWidget*(YGeneralDocument* document, QWidget* owner)>;

// A later registration under the same name replaces the earlier one.
void RegisterDocumentViewer(const QString& className, TDocumentViewerFactory factory);

// A frame showing the document, owned by owner. Raises EPureError when no
// viewer is registered for the document's class.
QWidget* CreateDocumentViewer(YGeneralDocument* document, QWidget* owner);
