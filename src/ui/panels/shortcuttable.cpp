#include "ui/panels/shortcuttable.h"

#include "actions/shortcuttable.h"
#include "base/product.h"
#include "ui/closeonescape.h"
#include "ui/contrast.h"
#include "ui/windowadjustment.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kColumns = 4;
// The window's size at 96 dpi, in device-independent pixels.
constexpr QSize kDesignSize(516, 446);
const QColor kHeaderColor(240, 250, 255);

// A mode outside the four columns sorts by caption, as mode 0 does.
int columnOfMode(int32_t mode)
{
    return mode >= 0 && mode < kColumns ? mode : 0;
}

}  // namespace

ShortcutTable::ShortcutTable(ActionList &actions, int32_t &sortMode, QWidget *parent)
    : QWidget(parent, Qt::Window), actions_(actions), sortMode_(sortMode), table_(new QTableWidget(0, kColumns))
{
    setWindowTitle(QCoreApplication::translate("ShortcutTable", "The commands of %1 %2 %3")
                       .arg(kProductName, kProductVersion, kProductLanguage.toLower()));
    table_->setHorizontalHeaderLabels({shortcutHeader(0), shortcutHeader(1), shortcutHeader(2), shortcutHeader(3)});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Compact rows, as a reference list reads best: the text with a little air.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->viewport()->setCursor(Qt::PointingHandCursor);
    table_->setToolTip(QCoreApplication::translate("ShortcutTable",
                                                   "Double-click a command, or press Return on it, to run it; click "
                                                   "a header to sort by that column"));

    QHeaderView *header = table_->horizontalHeader();
    // The columns are fitted to their texts once per build (Rebuild), so no text is cut
    // off at any font; fitting them at every new cell would make a build take seconds.
    // The last column takes what room is left.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    // The pale header where its titles read on it; a dark palette keeps its own buttons.
    QPalette headerPalette = header->palette();
    if (contrastRatio(headerPalette.color(QPalette::ButtonText), kHeaderColor) >= kReadableContrast)
        headerPalette.setColor(QPalette::Button, kHeaderColor);
    header->setPalette(headerPalette);
    QPalette palette = table_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    palette.setColor(QPalette::AlternateBase, palette.color(QPalette::Button).darker(104));
    table_->setPalette(palette);
    table_->setAlternatingRowColors(true);

    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { sortBy(column); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row) { runRow(row); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    rebuild();
    closeOnEscape(this);
    // As wide as the columns need with the desktop's font, never narrower than designed.
    const int width = columnsWidth_ + table_->verticalScrollBar()->sizeHint().width() + 2 * table_->frameWidth();
    resize(kDesignSize.expandedTo(QSize(width, 0)));
}

void ShortcutTable::rebuild()
{
    const std::vector<ShortcutRow> rows = buildShortcutRows(actions_, sortMode_);
    table_->setUpdatesEnabled(false);
    table_->clearContents();
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const ShortcutRow &row = rows[static_cast<std::size_t>(i)];
        const QString texts[kColumns] = {row.caption, row.keys, row.switchText, row.token};
        for (int column = 0; column < kColumns; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            if (column == 0)
                item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(row.action)));
            table_->setItem(i, column, item);
        }
    }
    QHeaderView *header = table_->horizontalHeader();
    header->setStretchLastSection(false);
    columnsWidth_ = 0;
    for (int column = 0; column < kColumns; ++column) {
        table_->resizeColumnToContents(column);
        columnsWidth_ += header->sectionSize(column);
    }
    header->setStretchLastSection(true);
    header->setSortIndicator(columnOfMode(sortMode_), Qt::AscendingOrder);
    table_->setUpdatesEnabled(true);
}

void ShortcutTable::sortBy(int column)
{
    if (column < 0 || column >= kColumns)
        return;
    sortMode_ = column;
    rebuild();
}

Action *ShortcutTable::actionOfRow(int row) const
{
    const QTableWidgetItem *item = table_->item(row, 0);
    return item ? static_cast<Action *>(item->data(Qt::UserRole).value<void *>()) : nullptr;
}

void ShortcutTable::runRow(int row)
{
    if (Action *action = actionOfRow(row))
        action->execute();
}

void ShortcutTable::showEvent(QShowEvent *event)
{
    // Captions and shortcuts change while the program runs (the F3 and F4 programs, the
    // two-state actions): the table shows them as they are now.
    rebuild();
    QWidget::showEvent(event);
}

void ShortcutTable::closeEvent(QCloseEvent *event)
{
    // As "Hide the shortcuts", so that the action follows.
    Action &toggle = actions_.action(ActionId::ShowShortcuts);
    if (toggle.executionHandler())
        toggle.execute();
    else
        hide();
    event->accept();
}

void ShortcutTable::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && table_->currentRow() >= 0) {
        runRow(table_->currentRow());
        return;
    }
    QWidget::keyPressEvent(event);
}

void installShortcutTable(ActionList &actions, ShortcutTable &form)
{
    ToggleAction *toggle = &actions.toggle<ActionId::ShowShortcuts>();
    // The user may have closed the window meanwhile: the action starts from what is on screen.
    toggle->onPrepare = [toggle, &form] { toggle->setChecked(form.isVisible()); };
    toggle->onFalseExecute = [toggle, &form] {
        toggle->setChecked(true);
        if (form.x() < 0)
            form.move(0, form.y());
        adjustForm(&form);
        form.show();
        form.raise();
        form.activateWindow();
    };
    toggle->onTrueExecute = [toggle, &form] {
        form.hide();
        toggle->setChecked(false);
    };
}
