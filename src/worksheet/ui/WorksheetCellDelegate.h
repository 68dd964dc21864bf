#pragma once

#include <QStyledItemDelegate>

// Draws the worksheet cells by their texts and edits amount cells in a line editor
// whose text reaches the cell as it is typed, as in a spreadsheet. The editor keeps
// out control characters (a pasted line break) and types the keypad's decimal key
// as ",".
class WorksheetCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    // The user changed the text of the cell being edited, which held previousText.
    void cellTextEdited(const QModelIndex &index, const QString &text, const QString &previousText) const;
    // Enter was pressed in the editor; the editor has been committed and closed.
    void enterPressed() const;
    // The editor was clicked (a click on the current cell while it is edited).
    void editorClicked() const;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};
