#pragma once

class QWidget;
class WorksheetGridView;

// After a fetch: scrolls the grid to the year's two columns and lays a tint over them
// for a moment, so that the eye finds what changed. Gives the tint (gone after ms).
QWidget *highlightYear(WorksheetGridView &grid, int year, int ms = 2 * 1000);
