/*
 * Shows a file name above a single-selection list of scene captions, and turns the user's row
 * choices into calls of onSceneChosen. showList fills or renames the rows and sets the current row
 * with the list's signals blocked, so only changes the user makes reach the callback. The label
 * shows the name setFileName gives, and fileName reads it back.
 */
#include "ui/scenes/scenelistpanel.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Example: with a line spacing of 16 and a frame width of 1, the list is at least 4 * 16 + 2 = 66
// pixels high.
constexpr int kMinimumRows = 4;

}  // namespace

SceneListPanel::SceneListPanel(QWidget *parent)
    : QWidget(parent), labSelect_(new QLabel(this)), lb_(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    labSelect_->setTextFormat(Qt::PlainText);
    labSelect_->setContentsMargins(4, 2, 4, 0);
    // The Ignored horizontal policy keeps a long file name from widening the panel; the tooltip
    // holds the whole name.
    labSelect_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont bold = labSelect_->font();
    bold.setBold(true);
    labSelect_->setFont(bold);
    layout->addWidget(labSelect_);
    lb_->setSelectionMode(QAbstractItemView::SingleSelection);
    lb_->setUniformItemSizes(true);
    // Long titles scroll sideways rather than being cut.
    lb_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lb_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lb_->setTextElideMode(Qt::ElideNone);
    // A few rows at the least; the compact window gives the rest to the video.
    lb_->setMinimumHeight(kMinimumRows * lb_->fontMetrics().lineSpacing() + 2 * lb_->frameWidth());
    layout->addWidget(lb_, 1);
    connect(lb_, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1 (no current row) is not reported, and no row is reported while no callback
        // is set.
        if (row >= 0 && onSceneChosen)
            onSceneChosen(static_cast<size_t>(row));
    });
}

void SceneListPanel::showList(const SceneList &list, std::optional<size_t> selected)
{
    // Showing the list is not choosing a row.
    const QSignalBlocker blocker(lb_);
    // scrollToItem below can move the horizontal bar, so its position is saved here and put back
    // at the end.
    const int keep = lb_->horizontalScrollBar()->value();
    // When the row count differs, the list is rebuilt; with the same count, each item only gets
    // its new caption.
    if (lb_->count() != static_cast<int>(list.size())) {
        lb_->clear();
        for (const SceneEntry &entry : list)
            lb_->addItem(entry.caption);
    } else {
        for (size_t i = 0; i < list.size(); ++i)
            lb_->item(static_cast<int>(i))->setText(list[i].caption);
    }
    // An empty selection sets row -1, which leaves no row current and nothing scrolled to.
    lb_->setCurrentRow(selected ? static_cast<int>(*selected) : -1);
    if (selected)
        lb_->scrollToItem(lb_->item(static_cast<int>(*selected)));
    lb_->horizontalScrollBar()->setValue(keep);
}

void SceneListPanel::setFileName(const QString &name)
{
    labSelect_->setText(name);
    labSelect_->setToolTip(name);
}

QString SceneListPanel::fileName() const
{
    return labSelect_->text();
}
