// The main window's layouts by view mode, and its side panels.
#include "ui/window/mainwindow.h"

#include "ui/filelist/fileinfopanel.h"
#include "ui/filelist/filelistview.h"
#include "ui/taggedtextview.h"
#include "ui/scenes/scenelistpanel.h"
#include "ui/scenes/scenepanel.h"
#include "ui/window/emptylistpanel.h"
#include "ui/window/videopanel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace {

// The sizes of the layouts, in device-independent pixels; a desktop font that needs
// more room widens them.
constexpr QSize kListModeMinimum(600, 546);
constexpr QSize kCompactSize(310, 586);
constexpr QSize kSidePanelSize(600, 546);
constexpr int kColumnWidth = 288;
// The frame, margins and spacing of the information panel around its texts.
constexpr int kColumnMargins = 36;
// Between two toolbars of a row.
constexpr int kToolBarGap = 4;

bool inNormalState(const QWidget &window)
{
    return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

}  // namespace

void MainWindow::rememberGeometry()
{
    if (!isVisible() || viewMode_ < 0)
        return;
    const bool normal = inNormalState(*this);
    if (viewMode_ == kViewList || (viewMode_ == kViewVideoOnly && normal))
        savedGeometry_.setSize(size());
    if (viewMode_ != kViewMaximised && normal)
        savedGeometry_.moveTopLeft(pos());
}

void MainWindow::setViewMode(int mode)
{
    rememberGeometry();
    const int current = viewMode_;
    switch (mode) {
    case kViewSidePanel:
        if (current != kViewSidePanel && current >= 0)
            previousMode_ = current;
        break;
    case kViewMaximised:
        if (current != kViewSidePanel && current != kViewMaximised && current >= 0)
            previousMode_ = current;
        closeSidePanels();
        break;
    default:
        closeSidePanels();
        break;
    }
    viewMode_ = mode;
    // Every mode but the maximised one is laid out in a normal window.
    if (mode != kViewMaximised && isMaximized())
        showNormal();
    arrangePanels();
    applySizeLimits();
    if (mode == kViewMaximised) {
        if (!isMaximized())
            showMaximized();
    } else if (isVisible() && (mode == kViewList || mode == kViewVideoOnly)) {
        resize(savedGeometry_.size());
        move(savedGeometry_.topLeft());
    }
    if (mode != kViewSidePanel && mode != kViewMaximised)
        app_->actions().find(QStringLiteral("taVideoSeule"))->setChecked(mode == kViewVideoOnly);
    refreshActions();
}

void MainWindow::arrangePanels()
{
    const int mode = viewMode_;
    if (mode == kViewSidePanel) {
        showPage(sidePage_);
        return;
    }
    if (mode == kViewCompact && app_->list().count() == 0) {
        const bool wasShown = emptyListPanelVisible();
        showPage(emptyPanel_);
        // The help takes the keyboard once the window is idle; it shows no caret.
        if (!wasShown)
            QTimer::singleShot(0, this, [this] {
                if (emptyListPanelVisible())
                    emptyPanel_->text().setFocus();
            });
        return;
    }
    showPage(mainPage_);
    column_->setVisible(mode != kViewVideoOnly);
    listPanel_->setVisible(mode != kViewCompact && mode != kViewVideoOnly && !scenesEditing_);
    info_->setVisible(!scenesEditing_);
    scenePanel_->setVisible(scenesEditing_);
    sceneListPanel_->setVisible(scenesEditing_);
    const bool compact = mode == kViewCompact;
    splitter_->setOrientation(compact ? Qt::Vertical : Qt::Horizontal);
    // The list at the left of the video, or at its right; above it when compact.
    splitter_->insertWidget(compact || app_->preferences.listAtRight ? 0 : 1, column_);
    splitter_->setStretchFactor(splitter_->indexOf(column_), 0);
    splitter_->setStretchFactor(splitter_->indexOf(video_), 1);
    columnSizePending_ = true;
    sizeColumn();
}

// The column of the list keeps its width (its height when compact) and the video takes
// the rest; done again once the splitter has its size when it has none yet.
void MainWindow::sizeColumn()
{
    const bool compact = splitter_->orientation() == Qt::Vertical;
    const int total = compact ? splitter_->height() : splitter_->width();
    const int along = compact ? (scenesEditing_ ? column_->minimumSizeHint().height() : info_->sizeHint().height())
                              : (columnWidth_ > 0 ? columnWidth_ : columnWidth());
    if (!splitter_->isVisible() || total <= along)
        return;
    const int rest = total - along - splitter_->handleWidth();
    const bool columnFirst = splitter_->indexOf(column_) == 0;
    splitter_->setSizes(columnFirst ? QList<int>{along, rest} : QList<int>{rest, along});
    columnSizePending_ = false;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == splitter_ && event->type() == QEvent::Resize && columnSizePending_)
        sizeColumn();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::applySizeLimits()
{
    // The layouts take the panels just shown, hidden or turned before they are measured.
    for (QWidget *changed : {static_cast<QWidget *>(splitter_), mainPage_, centralWidget()})
        changed->updateGeometry();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QSize needed = minimumSizeHint();
    // Where the list or the video has room, so have the toolbars.
    if (viewMode_ == kViewList || viewMode_ == kViewVideoOnly)
        needed.setWidth(std::max(needed.width(), toolBarRowWidth()));
    switch (viewMode_) {
    case kViewCompact:
        needed.setWidth(std::max(needed.width(), columnWidth() + kCompactSize.width() - kColumnWidth));
        setFixedSize(kCompactSize.expandedTo(needed));
        break;
    case kViewSidePanel:
        // Room for the larger of the side panels, so that going from one to the other
        // keeps the window as it is.
        if (const QWidget *open = openSidePanel()) {
            QSize panels = open->minimumSizeHint();
            for (const QWidget *panel : {optionsPanel_, aboutPanel_})
                if (panel)
                    panels = panels.expandedTo(panel->minimumSizeHint());
            needed = needed.expandedTo(needed - open->minimumSizeHint() + panels);
        }
        setFixedSize(kSidePanelSize.expandedTo(needed));
        break;
    case kViewMaximised:
        setMinimumSize(needed);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        break;
    default:
        setMinimumSize(kListModeMinimum.expandedTo(needed));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        break;
    }
    statusBar()->setSizeGripEnabled(minimumSize() != maximumSize());
}

int MainWindow::columnWidth() const
{
    // Room for a caption and a long value of the information panel in the desktop's font.
    const int text = info_->fontMetrics().horizontalAdvance(QStringLiteral("Timecode  48000Hz 12(16) bits  stereo"));
    return std::max(kColumnWidth, text + kColumnMargins);
}

int MainWindow::toolBarRowWidth() const
{
    int width = 0;
    for (const auto &[showAction, bar] : toolBars_)
        if (bar->isVisibleTo(this) && !bar->isFloating() && toolBarArea(bar) == Qt::TopToolBarArea)
            width += bar->sizeHint().width() + kToolBarGap;
    return width;
}

void MainWindow::bindSidePanel(const QString &actionName, QWidget *&panel, const WindowParts::PanelFactory &factory)
{
    if (!factory)
        return;
    panel = factory(*this, sidePage_);
    panel->hide();
    sidePage_->layout()->addWidget(panel);
    ToggleAction *action = app_->actions().findToggle(actionName);
    QWidget *const shown = panel;
    action->onFalseExecute = [this, action, shown] {
        closeSidePanels();
        shown->show();
        action->setChecked(true);
        setViewMode(kViewSidePanel);
        setDockVisible(false);
        refreshActions();
    };
    action->onTrueExecute = [this, action, shown] {
        shown->hide();
        action->setChecked(false);
        setDockVisible(true);
        setViewMode(previousMode_);
    };
}

void MainWindow::closeSidePanels()
{
    bool closed = false;
    for (const auto &[name, panel] : {std::pair{"taOptions", optionsPanel_}, std::pair{"taApropos", aboutPanel_}}) {
        if (panel && !panel->isHidden()) {
            panel->hide();
            app_->actions().find(QString::fromLatin1(name))->setChecked(false);
            closed = true;
        }
    }
    if (closed)
        setDockVisible(true);
}
