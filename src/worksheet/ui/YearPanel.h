#pragma once

#include "widgets/IntegerEdit.h"

#include <QWidget>

#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class YearSelection;

// The year panel of the worksheet window: for 2025 down to 2003 a fetch button and a
// year box, then the boxes of 2002 and 2001, the first-year field with cb2000, and
// the counter panel.
class YearPanel : public QWidget
{
    Q_OBJECT

public:
    explicit YearPanel(QWidget *parent = nullptr);

    QCheckBox *yearBox(int year) const;
    QPushButton *fetchButton(int year) const;
    IntegerEdit *firstYearEdit() const { return m_firstYearEdit; }
    QLabel *counter() const { return m_yearCounter; }

    // Shows the selection without running the boxes' handlers.
    void showSelection(const YearSelection &years);

    static const QString ImportActionText;
    // The context menu of a year's box and fetch button (years with a fetch button):
    // «Εισαγωγή από αρχείο...». The caller shows it and deletes it.
    QMenu *yearMenu(int year, QWidget *parent);

signals:
    void yearBoxClicked(int year, bool nowChecked);
    void fetchClicked(int year);
    // «Εισαγωγή από αρχείο...» of a year's context menu.
    void importRequested(int year);
    // The first-year field's text and its integer value changed.
    void firstYearChanged(const QString &text, int value);

private:
    void onFirstYearEdited(const QString &text);

    std::map<int, QCheckBox *> m_boxes;
    std::map<int, QPushButton *> m_fetchButtons;
    IntegerEdit *m_firstYearEdit = nullptr;
    QLabel *m_yearCounter = nullptr;
};
