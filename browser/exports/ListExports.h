// Hands the current list to other programs: the album's pending-import list, the external print program's list and the slideshow program.
#pragma once

#include "browser/exports/TextListExport.h"

#include <QString>
#include <QStringList>

namespace quiv {

class MainWindow;

class ListExports {
public:
    enum class Target { Album = 0, ExternalPrint = 1, Slideshow = 2 };

    explicit ListExports(MainWindow& window) : window_(window) {}
    ListExports(const ListExports&) = delete;
    ListExports& operator=(const ListExports&) = delete;

    // The current list of the browse mode, as the text list reads it.
    TextListSource source(ExportProgress* progress) const;
    QString modeHeading() const;

    void ExternalSupport(Target target);
    // Offers the slideshow program's download page when it is not installed,
    // then exports to it in any case.
    void exportToSlideshowProgram();
    // The reminder that a selection is exported through a favourites list.
    void remindAboutSelection();

private:
    bool albumProgramFound(QString& listFile);
    bool printProgramFound();
    // False when an existing pending list makes the user cancel; keep says
    // whether its lines stay in front of the new ones.
    static bool askAboutPendingList(const QString& listFile, bool& keep);
    void finishExport(Target target, const QString& listFile, const QStringList& lines);

    MainWindow& window_;
};

} // namespace quiv
