/*
 * Sorts the data rows of a TextGrid by one column. Each row's key is computed once: a Greek
 * collation sort key, an integer, or an amount. A stable merge sort then orders row positions by
 * those keys, and the rows are rewritten from copies taken before any of them moves.
 * compareCellTexts offers the same three comparisons for one pair of texts. An amount that cannot
 * be read stops the sort before the grid changes.
 */
#include "records/GridSort.h"

#include "base/Amount.h"
#include "worksheet/TextGrid.h"

#include <QCollator>
#include <QLocale>

#include <variant>
#include <vector>

namespace {

QCollator greekCollator()
{
    QCollator collator { QLocale(QLocale::Greek, QLocale::Greece) };
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

const QCollator &collator()
{
    // Built on first use and then shared by every comparison and sort-key call.
    static const QCollator instance = greekCollator();
    return instance;
}

// An integer text: optional blanks before, an optional sign, digits; else 0.
int integerValue(QString text)
{
    // Example: "1*2" gives 12, " 12" gives 12, "12 " gives 0 because of the trailing blank, and
    // "abc" or "" gives 0.
    text.remove(QLatin1Char('*'));
    bool ok = false;
    const int value = QStringView(text).trimmed().toInt(&ok);
    if (!ok || (!text.isEmpty() && text.back().isSpace()))
        return 0;
    return value;
}

std::optional<double> amountValue(QString text)
{
    text.remove(QLatin1Char('*'));
    if (text.isEmpty() || text == QLatin1String("-"))
        return 0.0;
    // All points are removed before parsing, so "1.234,50" reaches parseAmount as "1234,50". A
    // text made only of points gives 0, and a parse failure passes on as nullopt.
    QString withoutPoints = text;
    withoutPoints.remove(QLatin1Char('.'));
    if (withoutPoints.isEmpty())
        return 0.0;
    return parseAmount(withoutPoints);
}

template<typename T> int compareValues(const T &a, const T &b)
{
    // Only operator< is used, so equal keys give 0 and the merge keeps their order.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The key of every sorted row, read once from the row it stood in before the sort.
using Keys = std::variant<std::vector<QCollatorSortKey>, std::vector<int>, std::vector<double>>;

struct KeyCompare
{
    const Keys &keys;
    int operator()(int a, int b) const
    {
        // Alternatives 0, 1 and 2 are text, integer and amount keys, in the order Keys declares
        // them. a and b are row positions from before the sort.
        switch (keys.index()) {
        case 0: {
            const auto &k = std::get<0>(keys);
            return k[size_t(a)].compare(k[size_t(b)]);
        }
        case 1:
            return compareValues(std::get<1>(keys)[size_t(a)], std::get<1>(keys)[size_t(b)]);
        default:
            return compareValues(std::get<2>(keys)[size_t(a)], std::get<2>(keys)[size_t(b)]);
        }
    }
};

// Top-down merge sort of p[lo..hi] (indexes into the keys). A right element goes
// first only when it sorts strictly before the left one, so equal keys keep their
// order in both directions.
void mergeSort(std::vector<int> &p, std::vector<int> &left, int lo, int hi, const KeyCompare &compare, bool ascending)
{
    if (lo >= hi)
        return;
    const int mid = (lo + hi) / 2;
    mergeSort(p, left, lo, mid, compare, ascending);
    mergeSort(p, left, mid + 1, hi, compare, ascending);
    // left holds a copy of the left half, so merging into p from lo never overwrites an element
    // not yet taken; p[j..hi] holds the right elements still to be taken.
    left.assign(p.begin() + lo, p.begin() + mid + 1);
    int i = lo;
    int j = mid + 1;
    size_t k = 0;
    while (i < j && j <= hi) {
        const int s = compare(p[size_t(j)], left[k]);
        // On a tie the left element is taken. Example (ascending, keys 2,1,2 at positions 0,1,2):
        // the result is 1,0,2, with position 0 still before position 2.
        if ((ascending && s >= 0) || (!ascending && s <= 0))
            p[size_t(i)] = left[k++];
        else
            p[size_t(i)] = p[size_t(j++)];
        ++i;
    }
    // Leftover right elements already sit in place; only the rest of the left copy is moved back.
    while (i < j)
        p[size_t(i++)] = left[k++];
}

} // namespace

std::optional<int> compareCellTexts(const QString &a, const QString &b, SortMode mode)
{
    switch (mode) {
    case SortMode::Text:
        return collator().compare(a, b);
    case SortMode::Integer:
        return compareValues(integerValue(a), integerValue(b));
    case SortMode::Amount: {
        const auto x = amountValue(a);
        const auto y = amountValue(b);
        if (!x || !y)
            return std::nullopt;
        return compareValues(*x, *y);
    }
    }
    // Reached only for a value outside the three modes.
    return std::nullopt;
}

int countFilledRows(const TextGrid &grid, int countColumn)
{
    int count = 0;
    // Counts every non-empty cell below the headings, wherever it lies; the sort then takes that
    // many rows straight below the headings.
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        if (!grid.cell(countColumn, row).isEmpty())
            ++count;
    return count;
}

Status sortGridByColumn(TextGrid &grid, int sortColumn, SortMode mode, bool ascending, int countColumn)
{
    return sortGridRows(grid, sortColumn, mode, ascending, countFilledRows(grid, countColumn));
}

Status sortGridRows(TextGrid &grid, int sortColumn, SortMode mode, bool ascending, int rowsToSort)
{
    const int first = grid.fixedRows();
    // Clamped to the rows below the headings. Example: 40 rows, 1 heading row and rowsToSort 50
    // give 39; a negative value gives 0.
    const int n = qBound(0, rowsToSort, qMax(0, grid.rowCount() - first));

    Keys keys;
    switch (mode) {
    case SortMode::Text: {
        std::vector<QCollatorSortKey> k;
        k.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            k.push_back(collator().sortKey(grid.cell(sortColumn, first + i)));
        keys = std::move(k);
        break;
    }
    case SortMode::Integer: {
        std::vector<int> k(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            k[size_t(i)] = integerValue(grid.cell(sortColumn, first + i));
        keys = std::move(k);
        break;
    }
    case SortMode::Amount: {
        std::vector<double> k(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const QString text = grid.cell(sortColumn, first + i);
            const auto value = amountValue(text);
            if (!value)
                return Status::failure(QStringLiteral("Η ταξινόμηση δεν έγινε: %1").arg(notAnAmountMessage(text)));
            k[size_t(i)] = *value;
        }
        keys = std::move(k);
        break;
    }
    }

    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = i;
    std::vector<int> left;
    // No left half is longer than n/2+1, so the merges never reallocate.
    left.reserve(size_t(n / 2 + 1));
    // For n = 0 hi is -1, and mergeSort returns at once.
    mergeSort(order, left, 0, n - 1, KeyCompare { keys }, ascending);

    // Every row is copied first, because setRowTexts overwrites rows that later positions still
    // read from.
    std::vector<QStringList> rows;
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        rows.push_back(grid.rowTexts(first + i));
    for (int i = 0; i < n; ++i)
        if (order[size_t(i)] != i)
            grid.setRowTexts(first + i, rows[size_t(order[size_t(i)])]);
    grid.setSelectedRow(first);
    return Status::success();
}
