#include "records/ui/TypedAfmWorksheet.h"

#include "base/AppContext.h"
#include "base/Dialogs.h"
#include "records/TablesFolder.h"
#include "records/WorksheetFiles.h"
#include "widgets/AfmEdit.h"
#include "worksheet/Worksheet.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QFileInfo>

TypedAfmWorksheet::TypedAfmWorksheet(WorksheetWindow &window)
    : QObject(&window)
    , m_window(window)
{
    AfmEdit *afm = window.fields().afm;
    // Only the user's typing counts: a number put in by a pick or an open is theirs.
    connect(afm, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    connect(afm, &AfmEdit::exited, this, &TypedAfmWorksheet::fieldLeft);
}

QString TypedAfmWorksheet::openQuestion(const QString &afm)
{
    return QStringLiteral(
        "Για τον ΑΦΜ %1 υπάρχει αποθηκευμένη δήλωση. Να ανοίξει; Οι αλλαγές που δεν έχουν αποθηκευτεί "
        "θα χαθούν.")
        .arg(afm);
}

void TypedAfmWorksheet::fieldLeft()
{
    if (!m_typed)
        return;
    m_typed = false;
    const QString afm = m_window.fields().afm->text();
    if (afm.isEmpty() || !TablesFolder::checkAfm(afm))
        return;
    const QString fileName = TablesFolder::worksheetFile(TablesFolder::Name, afm, m_window.yearTag());
    if (!QFileInfo::exists(fileName))
        return;
    // The changes cannot be saved from here: the field already names the other
    // taxpayer, and a save would go over that taxpayer's worksheet.
    if (m_window.worksheet().hasUnsavedChanges() && !m_window.context().dialogs.confirm(openQuestion(afm)))
        return;
    WorksheetFiles::openWorksheetFile(m_window.worksheet(), fileName, &m_window.keptValues());
}
