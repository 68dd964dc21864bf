#pragma once

#include <QDialog>

class QLabel;

// The about box: the program's title and the maker's contact lines.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);

    QString titleText() const;

private:
    QLabel *m_titleLabel = nullptr;
};
