#include "worksheet/ui/WorksheetCellDelegate.h"

#include "worksheet/CellText.h"
#include "worksheet/TextGrid.h"
#include "worksheet/TextGridModel.h"
#include "worksheet/WorksheetCellLook.h"
#include "worksheet/ui/WorksheetCellPainter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QValidator>

namespace {

// Keeps control characters out of the cell editor: a paste of "2500\r\n" from a
// spreadsheet leaves "2500".
class CellTextValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        if (CellText::holdsForbidden(input)) {
            const QString before = CellText::cleaned(input.left(pos));
            input = CellText::cleaned(input);
            pos = int(qMin(before.size(), input.size()));
        }
        return Acceptable;
    }
};

} // namespace

void WorksheetCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const TextGridModel *>(index.model());
    if (!model || !model->grid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const WorksheetCellLook look = worksheetCellLook(*model->grid(), index.column(), index.row());

    QRect pair = option.rect;
    const auto *view = qobject_cast<const QTableView *>(option.widget);
    if (look.placement == WorksheetCellLook::Placement::OverYearPair && view) {
        if (index.column() == look.pairFirstColumn)
            pair.setRight(
                option.rect.left() + view->columnWidth(index.column()) + view->columnWidth(index.column() + 1) - 1);
        else
            pair.setLeft(option.rect.left() - view->columnWidth(index.column() - 1));
    }

    WorksheetCellPainter::Marks marks;
    marks.selected = option.state & QStyle::State_Selected;
    marks.current = (option.state & QStyle::State_HasFocus) && view && view->currentIndex() == index;
    marks.highlight = option.palette.color(QPalette::Active, QPalette::Highlight);
    WorksheetCellPainter::paint(*painter, option.rect, pair, look, option.font, marks);
}

QWidget *WorksheetCellDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(option.font);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editor->setTextMargins(0, 0, 0, 0);
    editor->setValidator(new CellTextValidator(editor));
    // Every change reaches the cell at once, so the totals and a click on a heading
    // see the text as it stands.
    connect(editor, &QLineEdit::textEdited, this,
        [this, editor] { emit const_cast<WorksheetCellDelegate *>(this)->commitData(editor); });
    Q_UNUSED(index);
    return editor;
}

void WorksheetCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // The cell changes with every keystroke; setting the same text again would move
    // the cursor to the end.
    if (edit && edit->text() == text)
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void WorksheetCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return;
    const QString text = CellText::cleaned(edit->text());
    const QString previous = index.data(Qt::EditRole).toString();
    if (text == previous)
        return;
    if (model->setData(index, text, Qt::EditRole))
        emit cellTextEdited(index, text, previous);
}

bool WorksheetCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QLineEdit *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        // The keypad's decimal key gives the decimal comma of an amount, whatever the
        // keyboard layout makes of it.
        if ((keyEvent->modifiers() & Qt::KeypadModifier)
            && (key == Qt::Key_Period || key == Qt::Key_Comma || key == Qt::Key_Delete)
            && (keyEvent->text() == QLatin1String(".") || keyEvent->text() == QLatin1String(","))) {
            editor->insert(QStringLiteral(","));
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit enterPressed();
            return true;
        }
    }
    if (editor && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit editorClicked();
    return QStyledItemDelegate::eventFilter(object, event);
}
