#pragma once

#include <QObject>

class WorksheetWindow;

// A tax number typed into the worksheet window's AFM field (not picked from the list)
// whose taxpayer has a saved worksheet: when the field is left, the worksheet is
// opened at once if the window holds no unsaved changes, else the user is asked
// first whether to open it and lose them.
class TypedAfmWorksheet : public QObject
{
    Q_OBJECT

public:
    explicit TypedAfmWorksheet(WorksheetWindow &window);

    static QString openQuestion(const QString &afm);

private:
    void fieldLeft();

    WorksheetWindow &m_window;
    bool m_typed = false;
};
