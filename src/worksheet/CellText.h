#pragma once

#include <QString>
#include <QStringView>

// What a cell of a grid may hold: one line of text. Line breaks and the other
// control characters would split a cell over two lines of a grid file and move
// every later cell, so every way into a cell (typing, pasting, files) takes them out.
namespace CellText {

// A character that has no place in a cell: C0 and C1 controls, DEL, and the
// Unicode line and paragraph separators.
bool isForbidden(QChar c);
bool holdsForbidden(QStringView text);

// The text without its forbidden characters: dropped at both ends ("2500\r\n" ->
// "2500"), a run of them between other characters becomes one blank ("100\t200"
// -> "100 200", so that two pasted cells never run together into one number). A
// text that holds none is returned as it is.
QString cleaned(const QString &text);

} // namespace CellText
