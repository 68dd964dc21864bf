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

// The year panel of the worksheet window: on top the batch button «Άντληση
// επιλεγμένων ετών» and the pace setting «Γρήγορη άντληση»; for 2025 down to 2003 a
// fetch button, a year box and the year's fetch state; then the boxes of 2002 and
// 2001, the first-year field with cb2000, and the counter panel.
class YearPanel : public QWidget
{
    Q_OBJECT

public:
    // Where a year stands in a batch fetch.
    enum class FetchState { None, Waiting, Running, Read, Failed };

    explicit YearPanel(QWidget *parent = nullptr);

    QPushButton *batchFetchButton() const { return m_batchButton; }
    QCheckBox *fastPaceBox() const { return m_fastPaceBox; }
    // The state shown beside a year's box; detail (the step, or why the year failed)
    // goes into its tooltip.
    void setFetchState(int year, FetchState state, const QString &detail = QString());
    FetchState fetchState(int year) const;
    QString fetchStateDetail(int year) const;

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
    void batchFetchClicked();
    // The first-year field's text and its integer value changed.
    void firstYearChanged(const QString &text, int value);

private:
    void onFirstYearEdited(const QString &text);

    std::map<int, QCheckBox *> m_boxes;
    std::map<int, QPushButton *> m_fetchButtons;
    std::map<int, QLabel *> m_stateLabels;
    std::map<int, FetchState> m_states;
    QPushButton *m_batchButton = nullptr;
    QCheckBox *m_fastPaceBox = nullptr;
    IntegerEdit *m_firstYearEdit = nullptr;
    QLabel *m_yearCounter = nullptr;
};
