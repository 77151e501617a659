// Filter strings, preview sizes, information lines and type-following names of the preview file dialogs.
#pragma once

#include "imaging/FileFormat.h"
#include "imaging/FormatRegistry.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace quiv {

// "Description|*.ext|" pairs: the open dialog's all-images entry, one entry a
// listed reader and all files; the save dialog's one entry a listed writer.
QString BuildOpenFilter(const FormatRegistry::Readers& readers);
QString BuildSaveFilter(const FormatRegistry::Writers& writers);

// The lower-case extension of the 1-based filter entry, empty when there is none.
QString OpenFilterExtension(const FormatRegistry::Readers& readers, int filterIndex);
QString SaveFilterExtension(const FormatRegistry::Writers& writers, int filterIndex);
// The 1-based save entry whose extension equals ext (case ignored), 0 when none does.
int SaveFilterIndexOf(const FormatRegistry::Writers& writers, const QString& ext);

// A "Description|patterns|" string as the name filters of a Qt file dialog.
QStringList NameFiltersOf(const QString& filter);

// The size a loaded picture is reduced to so that it fits the largest preview
// size; its own size when it fits already.
QSize PreviewReducedSize(QSize picture, QSize largest);
// The size a preview is drawn at in a free area of the preview panel.
QSize PreviewFitSize(QSize preview, QSize area);

// The information panel's lines for what a file holds.
QStringList PreviewInfoLines(const ImageInfo& info);

// The file-name box text after the type changed to one with extension ext:
// path (a name or a full path) with that extension, bare when it lies in folder.
QString NameForFileType(const QString& path, const QString& folder, const QString& ext);

} // namespace quiv
