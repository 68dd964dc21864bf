#pragma once

#include <QDialog>

class QLabel;

// The about box: the program's title and the maker's contact lines.
class TfiAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfiAbout(QWidget *parent = nullptr);

    QString titleText() const;

private:
    QLabel *m_label1 = nullptr;
};
